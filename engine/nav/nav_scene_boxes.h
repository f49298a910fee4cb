// The navigation boxes of the scene.
#pragma once

#include <vector>

#include "engine/nav/nav_box.h"

namespace sk {

class Engine;

enum class DormantColliders { kLeftOut, kCounted };

// One box per active and enabled, solid BoxCollider marked navigationStatic, in hierarchy
// order, where its transform puts it now. Colliders of objects still being built (a loading
// scene's) count only when asked: as they will be once alive, unless they move first.
std::vector<NavBox> GatherNavBoxes(const Engine& engine,
                                   DormantColliders dormant = DormantColliders::kLeftOut);

// Exactly equal, not within a tolerance: a mesh is only reused for the very same input.
bool SameBoxes(const std::vector<NavBox>& a, const std::vector<NavBox>& b);

}  // namespace sk
