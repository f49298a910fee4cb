/*
 * Keeps an image's fill amount in range, sizes its rect to its sprite and lists the names content
 * uses for its fields and enum values. Loaded and code-set fill amounts go through the same
 * setter.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widget_rect.h"

namespace sk {

void Describe(EnumSchema<ImageType>& s) {
    s.Value("Simple", ImageType::Simple).Value("Filled", ImageType::Filled);
}

void Describe(EnumSchema<FillMethod>& s) {
    s.Value("Vertical", FillMethod::Vertical);
}

void Describe(EnumSchema<FillOrigin>& s) {
    s.Value("Bottom", FillOrigin::Bottom).Value("Top", FillOrigin::Top);
}

void Image::setFillAmount(float amount) {
    // Tested before the clamp, since ordered comparisons with NaN are false and a clamp built on
    // them may let it through.
    if (std::isnan(amount)) {
        Log::Warning("fill amount NaN refused on " + object().name());
        return;
    }
    fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
    const SpriteAsset* picture = sprite.get();
    WidgetRect* rect = object().GetComponent<WidgetRect>();
    if (!picture || !rect) {
        Log::Warning("native size needs a sprite and a WidgetRect on " + object().name());
        return;
    }
    rect->sizeDelta = picture->nativeSize;
}

void Image::Describe(Schema<Image>& s) {
    s.Field("sprite", &Image::sprite);
    s.Field("color", &Image::color);
    s.Field("imageType", &Image::type);
    s.Field("fillMethod", &Image::fillMethod);
    s.Field("fillOrigin", &Image::fillOrigin);
    // Goes through the setter, so a written 1.4 is stored as 1.
    s.Field("fillAmount", &Image::fillAmount_).SetWith(&Image::setFillAmount);
    s.Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace sk
