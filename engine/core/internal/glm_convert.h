// Our math types to GLM's and back, for engine sources and the window's drawing code. Internal:
// the game sees only math.h, which includes no library.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"

namespace sk {

constexpr glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

constexpr Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace sk
