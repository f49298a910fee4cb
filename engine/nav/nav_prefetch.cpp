#include "engine/nav/nav_prefetch.h"

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_scene_boxes.h"
#include "engine/nav/nav_world.h"

namespace sk {
namespace {

// Whether the scene coming to life will have a navigation world to build for.
bool WantsNavigation(const Engine& engine) {
    if (engine.FindService<NavWorld>()) {
        return true;
    }
    std::vector<NavAgent*> agents;
    for (Transform* root : engine.roots()) {
        root->object().GetComponentsInChildren<NavAgent>(agents);
        for (const NavAgent* agent : agents) {
            if (agent->enabled()) {
                return true;
            }
        }
        agents.clear();
    }
    return false;
}

}  // namespace

NavPrefetch::NavPrefetch(Engine& engine) : engine_(engine) {
    engine.scenePopulated().Subscribe(this, &NavPrefetch::OnScenePopulated);
}

NavPrefetch::~NavPrefetch() {
    engine_.scenePopulated().Unsubscribe(this, &NavPrefetch::OnScenePopulated);
}

void NavPrefetch::OnScenePopulated(int /*buildIndex*/) {
    pending_ = {};  // one left over from a load nobody built for ends first
    if (!WantsNavigation(engine_)) {
        return;
    }
    std::vector<NavBox> boxes = GatherNavBoxes(engine_, DormantColliders::kCounted);
    const NavWorld* world = engine_.FindService<NavWorld>();
    const NavBuildSettings settings = world ? world->buildSettings : NavBuildSettings{};
    if (boxes.empty() || (world && world->BuiltFrom(boxes))) {
        return;  // no mesh, or the one there is stays
    }
    boxes_ = std::move(boxes);
    settings_ = settings;
    pending_ = std::async(std::launch::async,
                          [boxes = boxes_, settings] { return NavMesh::Build(boxes, settings); });
}

std::optional<NavBuildResult> NavPrefetch::Take(const std::vector<NavBox>& boxes,
                                                const NavBuildSettings& settings) {
    if (!pending_.valid()) {
        return std::nullopt;
    }
    NavBuildResult result = pending_.get();
    if (!(settings == settings_ && SameBoxes(boxes, boxes_))) {
        return std::nullopt;
    }
    return result;
}

}  // namespace sk
