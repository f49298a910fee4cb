/*
 * Builds the camera and model matrices with glm, from the engine's transforms. Products apply
 * right to left to a point.
 */
#include "app/render/camera_matrices.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sk {

glm::mat4 ViewProjection(const Camera& camera) {
    const Transform& t = camera.transform();
    // The world is moved first, to put the camera at the origin, and then turned by the inverse of
    // its rotation.
    const glm::mat4 view = glm::mat4_cast(glm::inverse(ToGlm(t.rotation()))) *
                           glm::translate(glm::mat4(1), -ToGlm(t.position()));
    // Left-handed: depth grows along +z, as the engine's view space has it.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect(),
                              camera.nearClipPlane, camera.farClipPlane);
    return projection * view;
}

glm::mat4 ModelMatrix(const Transform& transform) {
    // Scale comes first, so it acts along the object's own axes and leaves its position alone.
    return glm::translate(glm::mat4(1), ToGlm(transform.position())) *
           glm::mat4_cast(ToGlm(transform.rotation())) *
           glm::scale(glm::mat4(1), ToGlm(transform.worldScale()));
}

}  // namespace sk
