/*
 * Projects world points into the camera's viewport and canvas, and finds the main camera. Enabled
 * cameras enter themselves in the engine's CameraRegistry and leave it when disabled, so main()
 * looks through that list alone.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <numbers>

#include "engine/camera/camera_registry.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

// Depths closer to the camera plane than this project as if at this depth, keeping the
// division finite.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Undoing the camera's position and then its rotation gives the point along the camera's own
    // axes, with z as depth.
    const Vector3 view = t.rotation().inverse() * (world - t.position());
    // copysign keeps the side of the plane, so a tiny negative depth becomes -1e-6. The returned z
    // is still the unclamped depth.
    const float depth = std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
    // Dividing by 360 halves the angle while converting to radians: 60 degrees gives tan(30°),
    // about 0.577, so at depth 10 the view reaches 5.77 up, and a point there gets y = 1.
    const float halfHeight = std::tan(fieldOfView * std::numbers::pi_v<float> / 360) * depth;
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vector3 Camera::WorldToCanvasPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * canvasSize.x, v.y * canvasSize.y, v.z};
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    const CameraRegistry* registry = Engine::Current().FindService<CameraRegistry>();
    if (!registry) {
        return nullptr;
    }
    static const TagId mainTag = Tags::Id(kMainCameraTag);
    for (const Ref<Camera>& c : registry->cameras()) {
        if (c && c->object().CompareTag(mainTag)) {
            return c.get();
        }
    }
    return nullptr;
}

void Camera::OnEnabled() {
    engine().Service<CameraRegistry>().Add(*this);
}

void Camera::OnDisabled() {
    if (CameraRegistry* registry = engine().FindService<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

void Camera::Describe(Schema<Camera>& s) {
    s.Field("fieldOfView", &Camera::fieldOfView).Above(0).Below(180);
    s.Field("nearClipPlane", &Camera::nearClipPlane).Above(0);
    s.Field("farClipPlane", &Camera::farClipPlane);
    s.Field("canvasSize", &Camera::canvasSize);
}

}  // namespace sk
