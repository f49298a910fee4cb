// The rectangle of a UI element, in canvas units (x right, y up), placed relative to its
// parent's rectangle the usual way: the anchors mark fractions of the parent rect, sizeDelta
// adds to the span between them, and anchoredPosition moves the pivot away from the point the
// pivot picks between the anchors.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

struct Rect {
    Vector2 min;   // bottom-left corner
    Vector2 size;  // width, height [>= 0 when authored sensibly]
    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
};

class WidgetRect : public Component {
  public:
    Vector2 anchoredPosition;       // canvas units
    Vector2 sizeDelta{100, 100};    // canvas units; the size itself when both anchors meet
    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect
    Vector2 anchorMax{0.5f, 0.5f};  // fractions of the parent rect
    Vector2 pivot{0.5f, 0.5f};      // fraction of this rect that anchoredPosition places

    // This rect inside `parent` (both in the same space).
    Rect RectIn(const Rect& parent) const;
    // This rect in its canvas's space: a screen-space canvas fills the reference rect from
    // (0, 0); a world-space canvas's own rect is centred on its pivot at its object's origin.
    // An element without a parent rect sits in the reference rect.
    Rect canvasRect() const;
    // Where the pivot stands in canvas space: a widget's position as game code sees it.
    Vector2 canvasPosition() const;
    // Moves the element (through anchoredPosition) so its pivot stands at `point`.
    void setCanvasPosition(Vector2 point);

    static void Describe(Schema<WidgetRect>& s);
};

}  // namespace sk
