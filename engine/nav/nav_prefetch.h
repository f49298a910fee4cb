// Builds a loading scene's navigation mesh on a worker thread while the scene's objects come to
// life, from the boxes they stand with before any of them has run (a start-up scene fills its
// pools meanwhile). NavWorld takes the mesh once the scene has loaded, if the boxes it gathers
// then and its settings are exactly those; otherwise it builds again and this one is dropped.
// A build the worker has not begun by then is dropped too: the load builds at once rather than
// wait for a thread to be scheduled. Made by the host before its first load
// (engine.Service<NavPrefetch>()), which starts the worker; without it every build happens at
// the load's end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/engine.h"

namespace sk {

class NavPrefetch final : public EngineService {
  public:
    explicit NavPrefetch(Engine& engine);
    ~NavPrefetch() override;

    // The mesh built ahead from exactly `boxes` and `settings`, waiting for the worker to finish
    // it; nullopt when there is none, it was for other boxes, or the worker had not begun it.
    // The build ahead is over after this, taken or not.
    std::optional<NavBuildResult> Take(const std::vector<NavBox>& boxes,
                                       const NavBuildSettings& settings);
    // A build ahead waits to be taken; the worker has begun it (or finished).
    bool pending();
    bool begun();

  private:
    struct Job {
        uint64_t id = 0;
        std::vector<NavBox> boxes;
        NavBuildSettings settings;
        bool begun = false;
        std::optional<NavBuildResult> result;  // once the worker is done
    };

    void OnScenePopulated(int buildIndex);
    void Work();

    Engine& engine_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> job_;  // from the scene's population until the load takes it
    uint64_t nextId_ = 1;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is ready
};

}  // namespace sk
