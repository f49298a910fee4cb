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

class Canvas final : public Component {
  public:
    // The screen-space canvas is this size in canvas units whatever the window's size; the
    // window letterboxes it.
    static constexpr Vector2 kReferenceSize{1080, 1920};

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;  // higher draws later, on top

    // The nearest canvas on `widget`'s object or its ancestors; nullptr outside any canvas.
    static Canvas* Of(const Component& widget);

    // Canvas space: a screen-space canvas's is the reference from its bottom-left corner (the
    // units pointer events and the window use); a world-space canvas's has its origin at the
    // canvas's object. A world point is carried into it through the canvas's transform (its z
    // is dropped), and back out with z 0.
    Vector2 CanvasPointOf(Vector3 world) const;
    Vector3 WorldPointOf(Vector2 canvasPoint) const;

    // A screen-space canvas covers the screen whatever its transform says, so it stands its
    // object on the reference's centre, upright and unscaled: its widgets' world positions are
    // then canvas units from the screen's bottom-left corner. A canvas built from a file does
    // it then; one made in code is stood by its maker. A world-space canvas stays put.
    void StandOnScreen();

    static void Describe(Schema<Canvas>& s);
};

}  // namespace sk
