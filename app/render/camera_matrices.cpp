#include "app/render/camera_matrices.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sk {

glm::mat4 ViewProjection(const Camera& camera) {
    const Transform& t = camera.transform();
    const glm::mat4 view = glm::mat4_cast(glm::inverse(t.rotation().glm())) *
                           glm::translate(glm::mat4(1), -t.position().glm());
    // Left-handed: depth grows along +z, as the engine's view space has it.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect(),
                              camera.nearClipPlane, camera.farClipPlane);
    return projection * view;
}

glm::mat4 ModelMatrix(const Transform& transform) {
    return glm::translate(glm::mat4(1), transform.position().glm()) *
           glm::mat4_cast(transform.rotation().glm()) *
           glm::scale(glm::mat4(1), transform.worldScale().glm());
}

}  // namespace sk
