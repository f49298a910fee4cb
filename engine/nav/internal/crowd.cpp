#include "engine/nav/internal/crowd.h"

namespace sk::nav {
namespace {

// Placement searches reach twice this sideways and 1.5 times up and down.
constexpr float kMaxAgentRadius = 1.f;

// Adaptive velocity sampling refined to this depth (Detour's default is 5). Depth 2 keeps
// avoidance smooth at a fraction of the cost; see bench/engine_nav.cpp.
constexpr unsigned char kAvoidanceDepth = 2;

}  // namespace

bool Crowd::Reset(dtNavMesh& mesh, int capacity) {
    Clear();
    RecastPtr<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, &mesh)) {
        return false;
    }
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDepth = kAvoidanceDepth;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd_ = std::move(crowd);
    capacity_ = capacity;
    // Never shrinks: a slot's count must keep rising for old handles to stay stale.
    if (generations_.size() < static_cast<size_t>(capacity)) {
        generations_.resize(static_cast<size_t>(capacity));
    }
    return true;
}

void Crowd::Clear() {
    crowd_.reset();
    capacity_ = 0;
    for (uint32_t& g : generations_) {
        ++g;
    }
}

CrowdHandle Crowd::Add(const float* position, const dtCrowdAgentParams& params) {
    const int index = crowd_->addAgent(position, &params);
    if (index < 0) {
        return {};
    }
    return {index, generations_[static_cast<size_t>(index)]};
}

void Crowd::Remove(CrowdHandle handle) {
    if (Find(handle)) {
        crowd_->removeAgent(handle.index);
        ++generations_[static_cast<size_t>(handle.index)];
    }
}

dtCrowdAgent* Crowd::Find(CrowdHandle handle) const {
    if (!crowd_ || handle.index < 0 || handle.index >= capacity_ ||
        generations_[static_cast<size_t>(handle.index)] != handle.generation) {
        return nullptr;
    }
    dtCrowdAgent* agent = crowd_->getEditableAgent(handle.index);
    return agent && agent->active ? agent : nullptr;
}

}  // namespace sk::nav
