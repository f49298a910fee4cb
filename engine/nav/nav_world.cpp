#include "engine/nav/nav_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/internal/crowd.h"
#include "engine/nav/internal/nav_mesh_detail.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_prefetch.h"
#include "engine/nav/nav_scene_boxes.h"

namespace sk {
namespace {

constexpr int kInitialCapacity = 64;

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine), crowd_(std::make_unique<nav::Crowd>()) {
    engine.SetService(ServiceSlot::Navigation, this);
    engine.sceneLoaded().Subscribe(this, &NavWorld::OnSceneLoaded);
    // Made by an agent of a scene already loaded (or still coming to life): build once it
    // has, at the first step, unless a load or a rebuild comes first.
    sceneBuildDue_ = engine.activeSceneIndex() >= 0;
}

NavWorld::~NavWorld() {
    engine_.sceneLoaded().Unsubscribe(this, &NavWorld::OnSceneLoaded);
    engine_.SetService(ServiceSlot::Navigation, nullptr);
}

bool NavWorld::BuiltFrom(const std::vector<NavBox>& boxes) const {
    return mesh_ && buildSettings == builtWith_ && SameBoxes(boxes, builtFrom_);
}

std::optional<NavBuildResult> NavWorld::TakeBuiltAhead(const std::vector<NavBox>& boxes) {
    NavPrefetch* ahead = engine_.FindService<NavPrefetch>();
    return ahead ? ahead->Take(boxes, buildSettings) : std::nullopt;
}

bool NavWorld::Rebuild(const std::vector<NavBox>& boxes, std::string* error) {
    sceneBuildDue_ = false;
    std::optional<NavBuildResult> builtAhead = TakeBuiltAhead(boxes);
    if (BuiltFrom(boxes)) {
        // A level loaded again (a retry) has the same boxes: the build would give the same
        // mesh. The crowd still starts again on it, as on a new one.
        ResetCrowd(std::max(crowd_->capacity(), kInitialCapacity));
        return true;
    }
    NavBuildResult result =
        builtAhead ? std::move(*builtAhead) : NavMesh::Build(boxes, buildSettings);
    if (!result) {
        if (error) {
            *error = std::move(result.error);
        }
        return false;
    }
    ReplaceMesh(std::move(result.mesh));
    builtFrom_ = boxes;
    builtWith_ = buildSettings;
    return true;
}

bool NavWorld::RebuildFromScene(std::string* error) {
    const std::vector<NavBox> boxes = GatherNavBoxes(engine_);
    if (boxes.empty()) {
        TakeBuiltAhead(boxes);
        sceneBuildDue_ = false;
        ReplaceMesh(nullptr);
        return true;
    }
    return Rebuild(boxes, error);
}

void NavWorld::OnSceneLoaded(int /*buildIndex*/) {
    std::string error;
    if (!RebuildFromScene(&error)) {
        // The old mesh is another level's: drop it.
        ReplaceMesh(nullptr);
        Log::Warning("navigation: scene \"" + engine_.activeSceneName() + "\": " + error);
    }
}

void NavWorld::ReplaceMesh(std::unique_ptr<NavMesh> mesh) {
    // The old crowd goes, in ResetCrowd, before the mesh it walks on.
    const std::unique_ptr<NavMesh> old = std::exchange(mesh_, std::move(mesh));
    ResetCrowd(std::max(crowd_->capacity(), kInitialCapacity));
}

void NavWorld::ResetCrowd(int capacity) {
    agents_.ForEach([this](const Ref<NavAgent>& ref) { LeaveCrowd(*ref); });
    if (!mesh_) {
        crowd_->Clear();
    } else if (!crowd_->Reset(*mesh_->detail().mesh, capacity)) {
        Log::Warning("navigation: Detour could not make a crowd of " + std::to_string(capacity) +
                     " agents");
    }
}

void NavWorld::Register(NavAgent& agent) {
    agent.slot_ = {};
    agents_.Add(Ref<NavAgent>(&agent));
}

void NavWorld::Unregister(NavAgent& agent) {
    LeaveCrowd(agent);
    agents_.RemoveAll([&agent](const Ref<NavAgent>& ref) { return ref.get() == &agent; });
}

void NavWorld::LeaveCrowd(NavAgent& agent) {
    crowd_->Remove(agent.slot_);
    agent.slot_ = {};
    agent.velocity_ = Vector3::zero();
    if (agent.state_ == NavAgent::State::kMoving) {
        agent.state_ = NavAgent::State::kPending;  // asks again when it joins
    }
}

float NavWorld::surfaceOffset() const {
    return mesh_->detail().surfaceOffset;
}

}  // namespace sk
