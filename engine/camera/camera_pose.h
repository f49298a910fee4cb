// Where a camera stands and which way it looks, in world space.
#pragma once

#include "engine/core/math.h"

namespace sk {

struct CameraPose {
    Vector3 position;
    Quaternion rotation;
};

}  // namespace sk
