/*
 * Converts between a widget's anchors and its transform, which holds the actual position. Sizes
 * are resolved by climbing: localRect asks for parentRect, which calls FrameRectOf, which may ask
 * the parent's localRect in turn. Positions are read from and written to the transform relative to
 * AnchorPoint, so changing anchors, pivot or parent size alters the anchored position unless the
 * transform is moved too. canvasRect alone goes through the full transforms.
 */
#include "engine/ui/widget_rect.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace sk {
namespace {

constexpr Rect kCentredReference{Canvas::kReferenceSize * -0.5f, Canvas::kReferenceSize};

}  // namespace

Rect FrameRectOf(const Transform& t) {
    const SceneObject& object = t.object();
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->renderMode == RenderMode::ScreenSpace) {
            return kCentredReference;
        }
        const WidgetRect* own = object.GetComponent<WidgetRect>();
        // The canvas's own size serves here without its anchors, with the pivot on the origin;
        // without a WidgetRect the frame is empty.
        return own ? Rect{Vector2{} - Scale(own->sizeDelta, own->pivot), own->sizeDelta} : Rect{};
    }
    if (const WidgetRect* own = object.GetComponent<WidgetRect>()) {
        return own->localRect();
    }
    if (const Transform* parent = t.parent()) {
        // A plain object passes its parent's rect on, seen from where it stands.
        const Rect outer = FrameRectOf(*parent);
        // Moving the origin by the local position shifts the rect the other way: an object at x
        // 100 sees a left edge of -540 as -640.
        return {outer.min - XY(t.localPosition()), outer.size};
    }
    return kCentredReference;
}

// In the centred 1080 x 1920 frame, anchors (0, 1) and (1, 1) with pivot (0.5, 1) pick fractions
// (0.5, 1), which is the point (0, 960), the middle of the top edge.
Vector2 WidgetRect::AnchorPoint(const Rect& parent) const {
    const Vector2 span = anchorMax - anchorMin;
    return parent.min + Scale(anchorMin + Scale(span, pivot), parent.size);
}

Rect WidgetRect::LocalRectIn(const Rect& parent) const {
    const Vector2 size = sizeDelta + Scale(anchorMax - anchorMin, parent.size);
    return {Vector2{} - Scale(size, pivot), size};
}

Rect WidgetRect::RectIn(const Rect& parent, Vector2 offset) const {
    const Rect own = LocalRectIn(parent);
    return {own.min + AnchorPoint(parent) + offset, own.size};
}

Rect WidgetRect::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? FrameRectOf(*parent) : kCentredReference;
}

Vector2 WidgetRect::anchoredPosition() const {
    return XY(transform().localPosition()) - AnchorPoint(parentRect());
}

void WidgetRect::setAnchoredPosition(Vector2 offset) {
    const Vector2 at = AnchorPoint(parentRect()) + offset;
    const Vector3 now = transform().localPosition();
    if (XY(now) == at) {
        return;  // an unchanged pose keeps pose caches (the physics world's) valid
    }
    // Only x and y belong to the layout; z is carried over.
    transform().setLocalPosition({at.x, at.y, now.z});
}

void WidgetRect::SetAnchors(Vector2 min, Vector2 max) {
    // The offset must be read before the anchors change, since it is measured against them.
    const Vector2 offset = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    setAnchoredPosition(offset);
}

Rect WidgetRect::canvasRect() const {
    const Canvas* canvas = Canvas::Of(*this);
    if (canvas && &canvas->object() == &object()) {
        const Rect own = FrameRectOf(transform());
        return canvas->renderMode == RenderMode::ScreenSpace ? Rect{{0, 0}, own.size} : own;
    }
    const Rect r = localRect();
    // All four corners are needed because rotation can make any of them the extreme: a 100 x 100
    // square turned by 45 degrees needs an upright box about 141 wide.
    const Vector2 corners[] = {r.min, {r.max().x, r.min.y}, {r.min.x, r.max().y}, r.max()};
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (Vector2 c : corners) {
        const Vector3 world = transform().TransformPoint({c.x, c.y, 0});
        const Vector2 p = canvas ? canvas->CanvasPointOf(world) : XY(world);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

void WidgetRect::PlaceAtAuthoredPosition() {
    const Canvas* canvas = Canvas::Of(*this);
    if (!canvas || &canvas->object() == &object()) {
        return;  // a canvas, or a label standing in the world: its transform alone places it
    }
    // The anchor point depends on the parent's rect, so the parent's size and anchors must be in
    // place before this runs.
    const Vector2 at = AnchorPoint(parentRect()) + authoredPosition_;
    transform().setLocalPosition({at.x, at.y, transform().localPosition().z});
}

void WidgetRect::Describe(Schema<WidgetRect>& s) {
    s.Field("anchoredPosition", &WidgetRect::authoredPosition_);
    s.Field("sizeDelta", &WidgetRect::sizeDelta);
    s.Field("anchorMin", &WidgetRect::anchorMin).Range(0, 1);
    s.Field("anchorMax", &WidgetRect::anchorMax).Range(0, 1);
    s.Field("pivot", &WidgetRect::pivot);
    s.WhenBuilt(&WidgetRect::PlaceAtAuthoredPosition);
}

}  // namespace sk
