/*
 * Each frame finds the pointer in the canvas's local plane, adds the offset there and converts the
 * sum to a world position for this object. When no point can be found, the element keeps its last
 * position.
 */
#include "game/presentation/cursor_follower.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/scene/transform.h"

namespace skirmish {
namespace {

// The pointer as a point of the canvas's own rectangle, its origin at the canvas's object.
std::optional<sk::Vector2> PointerInRect(const sk::Canvas& canvas) {
    const sk::Vector2 pointer = sk::Pointer::canvasPosition();
    if (canvas.renderMode == sk::RenderMode::ScreenSpace) {
        // Moves the origin from the corner to the centre: a pointer at half the reference size
        // gives (0, 0).
        return pointer - sk::Canvas::kReferenceSize * 0.5f;
    }
    const sk::Camera* camera = sk::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    // The view ray through the pointer, met with the canvas's plane.
    const sk::Vector2 viewport{pointer.x / sk::Canvas::kReferenceSize.x,
                               pointer.y / sk::Canvas::kReferenceSize.y};
    // Dividing by 360 halves the angle and, with pi, converts degrees to radians: a field of view
    // of 90 gives tan(45 degrees) = 1.
    const float halfHeight = std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
    const sk::Transform& eye = camera->transform();
    const sk::Vector3 ray =
        eye.rotation() * sk::Vector3{(2 * viewport.x - 1) * halfHeight * camera->aspect(),
                                     (2 * viewport.y - 1) * halfHeight, 1};
    const sk::Transform& plane = canvas.transform();
    const sk::Vector3 normal = plane.forward();
    // Near zero the ray runs parallel to the canvas, and the division below would give a huge or
    // undefined distance.
    const float facing = sk::Dot(ray, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    const float along = sk::Dot(plane.position() - eye.position(), normal) / facing;
    // A plane behind the eye, or through it, has no point in view.
    if (along <= 0) {
        return std::nullopt;
    }
    const sk::Vector3 local = plane.InverseTransformPoint(eye.position() + ray * along);
    return sk::Vector2{local.x, local.y};
}

}  // namespace

void CursorFollower::OnFrame() {
    const sk::Canvas* canvas = parentCanvas.get();
    if (!canvas) {
        return;
    }
    if (const std::optional<sk::Vector2> at = PointerInRect(*canvas)) {
        const sk::Vector2 p = *at + kOffset;
        // The offset is already included, so it follows the canvas's scale and rotation.
        transform().setPosition(canvas->transform().TransformPoint({p.x, p.y, 0}));
    }
}

void CursorFollower::Describe(sk::Schema<CursorFollower>& s) {
    s.Field("parentCanvas", &CursorFollower::parentCanvas);
}

}  // namespace skirmish
