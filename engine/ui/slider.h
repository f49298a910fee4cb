// A value within a range, shown by a fill. Every set clamps the value to the range, so the
// value is always inside it, whatever order the range and the value were set in.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_rect.h"

namespace sk {

class Slider : public Component {
  public:
    // The fill's rect. Its anchorMax.x follows the normalised value; when the Image on the
    // fill's object is Filled, that image's fillAmount follows instead and the rect spans the
    // whole width (anchorMax.x 1), so a vertical picture fill grows with the value.
    Ref<WidgetRect> fillRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    // 0 at minValue, 1 at maxValue (a reversed range runs backwards); 0 when they are equal.
    float normalizedValue() const;

    // Each setter re-clamps the value and updates the fill. NaN is refused with a warning and
    // changes nothing.
    void setMinValue(float min);
    void setMaxValue(float max);
    // Whole numbers round the value to the nearest whole one (halves to even) before it is
    // clamped, so the value stays inside a range whose ends are not whole.
    void setWholeNumbers(bool whole);
    void setValue(float value);

    // The Image on the fill's object, nullptr when there is none.
    Image* fillImage() const;

    // Content fills the fields before the slider comes to life: clamp and show them then.
    void OnEnabled() override { Apply(value_); }

    static void Describe(Schema<Slider>& s);

  private:
    bool Refuse(float v, const char* what) const;
    void Apply(float value);
    void UpdateFill();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace sk
