// Detour's crowd behind generation-checked handles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/crowd_handle.h"
#include "engine/nav/internal/recast_ptr.h"

namespace sk::nav {

class Crowd {
  public:
    // An empty crowd of `capacity` slots on `mesh` replaces the old one (which must go before
    // its mesh does); every handle given out before goes stale. False if Detour refuses.
    bool Reset(dtNavMesh& mesh, int capacity);
    void Clear();

    bool ready() const { return crowd_ != nullptr; }
    int capacity() const { return capacity_; }

    // The agent placed on the mesh point nearest `position`; an empty handle when full.
    CrowdHandle Add(const float* position, const dtCrowdAgentParams& params);
    void Remove(CrowdHandle handle);
    // Null for an empty or stale handle.
    dtCrowdAgent* Find(CrowdHandle handle) const;

    dtCrowd& detour() const { return *crowd_; }

  private:
    RecastPtr<dtCrowd> crowd_;
    std::vector<uint32_t> generations_;  // per slot; bumped whenever the slot is freed
    int capacity_ = 0;
};

}  // namespace sk::nav
