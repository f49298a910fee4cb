#include "engine/ui/widget_rect.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace sk {
namespace {

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Rect WidgetRect::RectIn(const Rect& parent) const {
    const Vector2 anchorLow = parent.min + Times(anchorMin, parent.size);
    const Vector2 anchorHigh = parent.min + Times(anchorMax, parent.size);
    const Vector2 span = anchorHigh - anchorLow;
    const Vector2 size = sizeDelta + span;
    const Vector2 pivotAt = anchorLow + Times(span, pivot) + anchoredPosition;
    return {pivotAt - Times(size, pivot), size};
}

Rect WidgetRect::canvasRect() const {
    if (const Canvas* canvas = object().GetComponent<Canvas>()) {
        if (canvas->renderMode == RenderMode::ScreenSpace) {
            return {{0, 0}, Canvas::kReferenceSize};
        }
        return {Vector2{} - Times(sizeDelta, pivot), sizeDelta};
    }
    const Transform* parent = transform().parent();
    const WidgetRect* parentRect = parent ? parent->object().GetComponent<WidgetRect>() : nullptr;
    return RectIn(parentRect ? parentRect->canvasRect() : Rect{{0, 0}, Canvas::kReferenceSize});
}

Vector2 WidgetRect::canvasPosition() const {
    const Rect r = canvasRect();
    return r.min + Times(r.size, pivot);
}

void WidgetRect::setCanvasPosition(Vector2 point) {
    anchoredPosition = anchoredPosition + (point - canvasPosition());
}

void WidgetRect::Describe(Schema<WidgetRect>& s) {
    s.Field("anchoredPosition", &WidgetRect::anchoredPosition);
    s.Field("sizeDelta", &WidgetRect::sizeDelta);
    s.Field("anchorMin", &WidgetRect::anchorMin).Range(0, 1);
    s.Field("anchorMax", &WidgetRect::anchorMax).Range(0, 1);
    s.Field("pivot", &WidgetRect::pivot);
}

}  // namespace sk
