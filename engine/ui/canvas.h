// Root of a UI tree. Widgets are components on the canvas's object or its descendants; a
// widget belongs to the nearest canvas above it (its own object included).
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

enum class RenderMode {
    ScreenSpace,  // drawn over the screen, in canvas units of the portrait reference
    WorldSpace,   // a plane in the scene, placed by its object's transform
};
void Describe(EnumSchema<RenderMode>& s);

class Canvas : public Component {
  public:
    // The screen-space canvas is this size in canvas units whatever the window's size; the
    // window letterboxes it.
    static constexpr Vector2 kReferenceSize{1080, 1920};

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;  // higher draws later, on top

    // The nearest canvas on `widget`'s object or its ancestors; nullptr outside any canvas.
    static Canvas* Of(const Component& widget);

    static void Describe(Schema<Canvas>& s);
};

}  // namespace sk
