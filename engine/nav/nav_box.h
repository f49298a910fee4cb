// One solid box of the level as the navigation mesh sees it: floors and obstacles alike. Its
// walkable top becomes floor; its volume blocks whatever stands under or beside it.
#pragma once

#include "engine/core/math.h"

namespace sk {

struct NavBox {
    Vector3 centre;       // world position
    Quaternion rotation;  // world orientation
    Vector3 halfExtents;  // half sizes along the box's own axes, world units [>= 0]
};

}  // namespace sk
