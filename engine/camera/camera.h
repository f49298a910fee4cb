// The camera that views the scene: a perspective projection onto the canvas.
//
// Canvas coordinates: origin at the bottom-left corner, x to the right, y up, in canvas units
// (0..canvasSize.x, 0..canvasSize.y: the canvas's 1080 x 1920 portrait reference by default).
// Viewport coordinates are the same with the canvas scaled to 0..1. In both, z is the depth of
// the point along the camera's forward axis in world units: > 0 in front of the camera; a point
// at or behind the camera (z <= 0) has no meaningful x and y.
#pragma once

#include <string_view>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace sk {

class Camera : public Component {
  public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60;                       // vertical, degrees
    float nearClipPlane = 0.3f;                   // world units, below farClipPlane
    float farClipPlane = 1000;                    // world units
    Vector2 canvasSize = Canvas::kReferenceSize;  // canvas units the view fills; sets the aspect

    float aspect() const { return canvasSize.x / canvasSize.y; }  // width / height

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToCanvasPoint(Vector3 world) const;

    // The first enabled camera (active object, enabled component) tagged kMainCameraTag, in
    // creation order; nullptr when there is none.
    static Camera* main();

    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(Schema<Camera>& s);
};

}  // namespace sk
