/*
 * Resolves a rectangle given by anchors, pivot and offset into canvas units. canvasRect climbs
 * through the parents until a canvas or a parent without a rect ends the climb, then RectIn lays
 * out each level on the way back.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace sk {
namespace {

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// With both anchors and the pivot at 0.5, sizeDelta 100 x 100 and no offset in a 1080 x 1920
// parent, the pivot lands on (540, 960) and min on (490, 910).
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 anchorLow = parent.min + Times(anchorMin, parent.size);
    const Vector2 anchorHigh = parent.min + Times(anchorMax, parent.size);
    const Vector2 span = anchorHigh - anchorLow;
    const Vector2 size = sizeDelta + span;
    const Vector2 pivotAt = anchorLow + Times(span, pivot) + anchoredPosition;
    return {pivotAt - Times(size, pivot), size};
}

Rect RectTransform::canvasRect() const {
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        if (canvas->renderMode == RenderMode::ScreenSpace) {
            return {{0, 0}, Canvas::kReferenceSize};
        }
        // A world-space canvas has its pivot at the origin.
        return {Vector2{} - Times(sizeDelta, pivot), sizeDelta};
    }
    const Transform* parent = transform().parent();
    const RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    return RectIn(parentRect ? parentRect->canvasRect() : Rect{{0, 0}, Canvas::kReferenceSize});
}

Vector2 RectTransform::canvasPosition() const {
    const Rect r = canvasRect();
    return r.min + Times(r.size, pivot);
}

// Below a canvas the pivot moves one for one with anchoredPosition, so adding the remaining
// distance is enough.
void RectTransform::setCanvasPosition(Vector2 point) {
    anchoredPosition = anchoredPosition + (point - canvasPosition());
}

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.Field("anchoredPosition", &RectTransform::anchoredPosition);
    s.Field("sizeDelta", &RectTransform::sizeDelta);
    s.Field("anchorMin", &RectTransform::anchorMin);
    s.Field("anchorMax", &RectTransform::anchorMax);
    s.Field("pivot", &RectTransform::pivot);
}

}  // namespace sk
