// Builds a loading scene's navigation mesh on a worker thread while the scene's objects come to
// life, from the boxes they stand with before any of them has run (a start-up scene fills its
// pools meanwhile). NavWorld takes the mesh once the scene has loaded, if the boxes it gathers
// then and its settings are exactly those; otherwise it builds again and this one is dropped.
// Made by the host before its first load (engine.Service<NavPrefetch>()); without it every
// build happens at the load's end.
#pragma once

#include <future>
#include <optional>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/engine.h"

namespace sk {

class NavPrefetch final : public EngineService {
  public:
    explicit NavPrefetch(Engine& engine);
    ~NavPrefetch() override;

    // The mesh built ahead from exactly `boxes` and `settings`, waiting for it if need be; nullopt
    // when none was. The build ahead is over after this, taken or not.
    std::optional<NavBuildResult> Take(const std::vector<NavBox>& boxes,
                                       const NavBuildSettings& settings);
    bool building() const { return pending_.valid(); }

  private:
    void OnScenePopulated(int buildIndex);

    Engine& engine_;
    std::vector<NavBox> boxes_;  // the input of the build under way
    NavBuildSettings settings_;
    std::future<NavBuildResult> pending_;
};

}  // namespace sk
