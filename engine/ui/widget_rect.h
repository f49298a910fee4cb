// The rectangle of a UI element, in canvas units (x right, y up). The element's transform says
// where it is: its local position is its pivot's place in its parent's frame, and rotation and
// scale turn and size it about that pivot. The rect adds the size and the resting place: the
// anchors mark fractions of the parent rect, sizeDelta adds to the span between them, and the
// anchored position is how far the pivot stands from the point the pivot picks between the
// anchors. docs/widgets.md has the whole model.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

class Transform;

struct Rect {
    Vector2 min;   // bottom-left corner
    Vector2 size;  // width, height [>= 0 when authored sensibly]
    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
};

class WidgetRect final : public Component {
  public:
    Vector2 sizeDelta{100, 100};    // canvas units; the size itself when both anchors meet
    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect
    Vector2 anchorMax{0.5f, 0.5f};  // fractions of the parent rect
    Vector2 pivot{0.5f, 0.5f};      // fraction of this rect its transform's origin stands on

    // Where the pivot rests in `parent` (a rect in the parent's frame) at anchored position 0.
    Vector2 AnchorPoint(const Rect& parent) const;
    // This rect in its own frame (origin on the pivot), sized in `parent`.
    Rect LocalRectIn(const Rect& parent) const;
    // This rect at rest in `parent` with the pivot `offset` from the anchor point, in the
    // parent's frame: how layouts that place their children see it.
    Rect RectIn(const Rect& parent, Vector2 offset) const;

    // The parent's rect in the parent's own frame (see docs/widgets.md for canvases and
    // parents without a rect).
    Rect parentRect() const;
    // This rect in its own frame.
    Rect localRect() const { return LocalRectIn(parentRect()); }
    // The pivot's distance from its anchor point: the transform's local position read
    // against the anchors. Setting it moves the transform.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 offset);
    // New anchors with the anchored position kept: the transform follows the anchor point (a
    // slider's fill growing from its left edge).
    void SetAnchors(Vector2 min, Vector2 max);
    // The smallest upright rect around this one in its canvas's space (screen space: the
    // 1080 x 1920 reference from its bottom-left corner), after every transform down from the
    // canvas. Outside a canvas: in world x and y.
    Rect canvasRect() const;

    // A widget built from a file starts at its authored anchored position.
    void PlaceAtAuthoredPosition();

    static void Describe(Schema<WidgetRect>& s);

  private:
    Vector2 authoredPosition_;  // the file's anchoredPosition; read once, when built
};

// The rect a transform's children are laid out in, in its own frame: a canvas's, a widget's,
// or, for an object with neither, its parent's carried into it. A root that is no canvas gets
// the reference rect centred on its origin.
Rect FrameRectOf(const Transform& transform);

}  // namespace sk
