/*
 * Keeps a number inside a range and mirrors it in a fill widget. The setters pass through Apply,
 * which rounds, clamps, stores and then redraws the fill, so the fill is computed from the value
 * already corrected. Changing a bound re-applies the stored value, which may move it; widening the
 * range later does not bring the earlier value back.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace sk {

float Slider::normalizedValue() const {
    // Equal bounds would make the division below 0 / 0.
    if (min_ == max_) {
        return 0;
    }
    // Reversed bounds work because both differences change sign: min 10, max 0 and value 7 give -3
    // / -10 = 0.3.
    return Clamp01((value_ - min_) / (max_ - min_));
}

bool Slider::Refuse(float v, const char* what) const {
    if (!std::isnan(v)) {
        return false;
    }
    Log::Warning(std::string("slider ") + what + " NaN refused on " + object().name());
    return true;
}

void Slider::setMinValue(float min) {
    if (!Refuse(min, "minValue")) {
        min_ = min;
        Apply(value_);
    }
}

void Slider::setMaxValue(float max) {
    if (!Refuse(max, "maxValue")) {
        max_ = max;
        Apply(value_);
    }
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Apply(value_);
}

void Slider::setValue(float value) {
    if (!Refuse(value, "value")) {
        Apply(value);
    }
}

void Slider::Apply(float value) {
    // Rounding comes first: in the range 0.5 to 2.5, 2.6 rounds to 3 and is clamped to 2.5.
    if (wholeNumbers_) {
        value = static_cast<float>(RoundToEven(value));
    }
    // The bounds are sorted here because min_ may be above max_.
    value_ = Clamp(value, std::min(min_, max_), std::max(min_, max_));
    UpdateFill();
}

Image* Slider::fillImage() const {
    const WidgetRect* rect = fillRect.get();
    return rect ? rect->object().GetComponent<Image>() : nullptr;
}

void Slider::UpdateFill() {
    WidgetRect* rect = fillRect.get();
    if (!rect) {
        return;
    }
    Image* image = fillImage();
    if (image && image->type == ImageType::Filled) {
        image->setFillAmount(normalizedValue());
        // The image shows the value itself, so the rect must stay at full width or the fill would
        // be shortened twice.
        rect->SetAnchors(rect->anchorMin, {1, rect->anchorMax.y});
    } else {
        rect->SetAnchors(rect->anchorMin, {normalizedValue(), rect->anchorMax.y});
    }
}

void Slider::Describe(Schema<Slider>& s) {
    s.Field("fillRect", &Slider::fillRect);
    s.Field("minValue", &Slider::min_).SetWith(&Slider::setMinValue);
    s.Field("maxValue", &Slider::max_).SetWith(&Slider::setMaxValue);
    s.Field("wholeNumbers", &Slider::wholeNumbers_).SetWith(&Slider::setWholeNumbers);
    s.Field("value", &Slider::value_).SetWith(&Slider::setValue);
}

}  // namespace sk
