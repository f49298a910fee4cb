// What the arena workload did, counted as it happens: the figures that show two engines ran
// the same work.
#pragma once

#include <cstdint>

#include "engine/scene/engine.h"

namespace sk::arena {

struct ArenaCounts {
    uint64_t paths = 0;     // paths found on the navigation mesh
    uint64_t arrivals = 0;  // fighters that reached the end of their path
    uint64_t queries = 0;   // sphere overlaps made
    uint64_t hits = 0;      // other fighters' colliders those overlaps found
    uint64_t rays = 0;      // rays toward the nearest fighter found
    uint64_t blocked = 0;   // of those, rays an obstacle stopped
    uint64_t notices = 0;   // trigger enters and exits heard, by either side
};

// The counts of one engine's run (engine.Service<ArenaTally>()).
struct ArenaTally final : EngineService {
    explicit ArenaTally(Engine&) {}
    ArenaCounts counts;
};

}  // namespace sk::arena
