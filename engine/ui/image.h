// A picture widget: a sprite tinted by a colour, whole or partly filled.
#pragma once

#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

enum class ImageType {
    Simple,  // the whole sprite
    Filled,  // only fillAmount of it, cut along the fill method from the fill origin
};
void Describe(EnumSchema<ImageType>& s);

enum class FillMethod { Vertical };  // the only cut the game's pictures use
void Describe(EnumSchema<FillMethod>& s);

enum class FillOrigin { Bottom, Top };  // where a vertical fill starts growing
void Describe(EnumSchema<FillOrigin>& s);

class Image final : public Component {
  public:
    Ref<SpriteAsset> sprite;
    Color color{1, 1, 1, 1};  // multiplies the sprite's own colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Vertical;
    FillOrigin fillOrigin = FillOrigin::Bottom;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is refused with a warning and keeps the old amount.
    void setFillAmount(float amount);

    // Sizes the WidgetRect on this object to the sprite's native size. Without a sprite or a
    // WidgetRect it warns and changes nothing.
    void SetNativeSize();

    // A loaded or cloned fill amount is clamped here, as a set one would be.
    void OnCreate() override { setFillAmount(fillAmount_); }

    // Content names the picture type "imageType": "type" is a component entry's own key.
    static void Describe(Schema<Image>& s);

  private:
    float fillAmount_ = 1;  // fraction shown when Filled [0, 1]
};

}  // namespace sk
