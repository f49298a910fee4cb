// The engine's navigation: the level's mesh and the crowd of agents walking on it. Made by
// engine.Service<NavWorld>() (the first enabled NavAgent does it) and stepped in the
// Navigation slot of the frame.
//
// The mesh is built from the solid, navigation-static box colliders of the scene whenever a
// scene has loaded, and when the world is made after a load. A scene without any has no mesh;
// one whose boxes fail to build has none either, and the reason goes to the log. Exactly the
// same boxes and settings as the current mesh's keep it rather than build it again. With a
// NavPrefetch, a load's build starts while the scene comes to life (see nav_prefetch.h).
// Agents wait, with their requests, until there is a mesh; a rebuild moves them onto the new
// one, still heading where they were.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/safe_list.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/engine.h"

namespace sk {

class NavAgent;
namespace nav {
class Crowd;
}

class NavWorld final : public EngineService, public FrameService {
  public:
    explicit NavWorld(Engine& engine);
    ~NavWorld() override;

    NavBuildSettings buildSettings;  // used by the next build

    // Builds from `boxes` and replaces the mesh. On failure the old mesh and its agents stay
    // as they were, and the reason goes to `error` when given.
    bool Rebuild(const std::vector<NavBox>& boxes, std::string* error = nullptr);
    // Rebuild from the scene's solid, navigation-static box colliders; a scene without any
    // drops the mesh (and succeeds).
    bool RebuildFromScene(std::string* error = nullptr);
    const NavMesh* mesh() const { return mesh_.get(); }
    // Whether the mesh there is was built from exactly these boxes, with the current settings.
    bool BuiltFrom(const std::vector<NavBox>& boxes) const;

    void Step() override;

  private:
    friend class NavAgent;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void RequestPath(NavAgent& agent);
    float PathRemaining(const NavAgent& agent) const;

    // nav_world.cpp: the mesh and the agents' membership
    void OnSceneLoaded(int buildIndex);
    // The mesh the NavPrefetch built from exactly these boxes, if it did; its build ends.
    std::optional<NavBuildResult> TakeBuiltAhead(const std::vector<NavBox>& boxes);
    void ReplaceMesh(std::unique_ptr<NavMesh> mesh);
    void ResetCrowd(int capacity);
    void LeaveCrowd(NavAgent& agent);

    // nav_world_crowd.cpp: agents in the crowd
    void JoinCrowd(NavAgent& agent);
    bool SettingsUsable(NavAgent& agent);
    void SyncSettings(NavAgent& agent);
    void Follow(NavAgent& agent, float dt);
    void UpdateState(NavAgent& agent);
    void StopInCrowd(const NavAgent& agent);
    void Rest(NavAgent& agent, float remaining);
    float surfaceOffset() const;

    Engine& engine_;
    std::unique_ptr<NavMesh> mesh_;
    std::vector<NavBox> builtFrom_;  // the input of mesh_, when there is one
    NavBuildSettings builtWith_;
    std::unique_ptr<nav::Crowd> crowd_;  // after the mesh: it goes first
    SafeList<Ref<NavAgent>> agents_;     // enabled agents, in the order they were enabled
    bool sceneBuildDue_ = false;         // made after a load: build at the first step
};

}  // namespace sk
