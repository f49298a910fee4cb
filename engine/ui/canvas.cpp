/*
 * Converts points between the world and a canvas's own units, and puts a screen-space canvas where
 * the two agree. The transform's origin is the middle of a screen-space canvas, so the conversions
 * shift by half the reference size, in opposite directions.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/scene_object.h"

namespace sk {

void Describe(EnumSchema<RenderMode>& s) {
    s.Value("ScreenSpace", RenderMode::ScreenSpace).Value("WorldSpace", RenderMode::WorldSpace);
}

Canvas* Canvas::Of(const Component& widget) {
    return widget.object().GetComponentInParent<Canvas>();
}

Vector2 Canvas::CanvasPointOf(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    const Vector2 p{local.x, local.y};
    // Local (0, 0) becomes (540, 960) on a screen-space canvas.
    return renderMode == RenderMode::ScreenSpace ? p + kReferenceSize * 0.5f : p;
}

Vector3 Canvas::WorldPointOf(Vector2 canvasPoint) const {
    const Vector2 p =
        renderMode == RenderMode::ScreenSpace ? canvasPoint - kReferenceSize * 0.5f : canvasPoint;
    return transform().TransformPoint({p.x, p.y, 0});
}

void Canvas::StandOnScreen() {
    if (renderMode != RenderMode::ScreenSpace) {
        return;
    }
    const Vector2 centre = kReferenceSize * 0.5f;
    transform().setPosition({centre.x, centre.y, 0});
    transform().setRotation(Quaternion::identity());
    transform().setLocalScale(Vector3::one());
}

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("renderMode", &Canvas::renderMode);
    s.Field("sortingOrder", &Canvas::sortingOrder);
    // StandOnScreen tests renderMode, so that field must already be loaded when it runs.
    s.WhenBuilt(&Canvas::StandOnScreen);
}

}  // namespace sk
