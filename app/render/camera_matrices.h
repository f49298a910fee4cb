// The matrices that put the engine's left-handed world (y up, +z forward) on screen, built to
// agree with Camera::WorldToViewportPoint: what the 3D pass draws lines up with the labels
// projected over it.
#pragma once

#include "engine/camera/camera.h"
#include "engine/core/internal/glm_convert.h"
#include "engine/scene/transform.h"

namespace sk {

// World to clip space; clip x and y over w run -1..1 across the camera's canvas.
glm::mat4 ViewProjection(const Camera& camera);
// Local to world as the engine composes it: position, rotation, world scale.
glm::mat4 ModelMatrix(const Transform& transform);

}  // namespace sk
