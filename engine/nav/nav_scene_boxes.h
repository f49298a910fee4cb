// The navigation boxes of the live scene.
#pragma once

#include <vector>

#include "engine/nav/nav_box.h"

namespace sk {

class Engine;

// One box per active and enabled, solid BoxCollider marked navigationStatic, in hierarchy
// order, where its transform puts it now.
std::vector<NavBox> GatherNavBoxes(const Engine& engine);

}  // namespace sk
