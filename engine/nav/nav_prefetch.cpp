/*
 * Runs navigation builds on a worker thread, ahead of the load that will want them. A populated
 * scene puts a job in the single slot; the worker copies its input, builds with the mutex
 * released, and stores the result only if that job is still there. Take empties the slot and waits
 * only for a matching job already begun. One condition variable signals a new job, a finished one
 * and the stop.
 */
#include "engine/nav/nav_prefetch.h"

#include <exception>
#include <string>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_scene_boxes.h"
#include "engine/nav/nav_world.h"

namespace sk {
namespace {

// Whether the scene coming to life will have a navigation world to build for.
bool WantsNavigation(const Engine& engine) {
    // An existing world builds after each load, agents or not; otherwise an enabled agent is the
    // sign that one will be made.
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

NavPrefetch::NavPrefetch(Engine& engine) : engine_(engine), worker_([this] { Work(); }) {
    engine.scenePopulated().Subscribe(this, &NavPrefetch::OnScenePopulated);
}

NavPrefetch::~NavPrefetch() {
    // Unsubscribing first keeps new jobs out. The flag is set under the mutex so the worker cannot
    // miss it between its test and its sleep; join then waits out a build under way.
    engine_.scenePopulated().Unsubscribe(this, &NavPrefetch::OnScenePopulated);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void NavPrefetch::OnScenePopulated(int /*buildIndex*/) {
    std::lock_guard lock(mutex_);
    job_.reset();  // one left over from a load nobody built for
    if (!WantsNavigation(engine_)) {
        return;
    }
    std::vector<NavBox> boxes = GatherNavBoxes(engine_, DormantColliders::kCounted);
    const NavWorld* world = engine_.FindService<NavWorld>();
    if (boxes.empty() || (world && world->BuiltFrom(boxes))) {
        return;  // no mesh, or the one there is stays
    }
    Job job;
    job.id = nextId_++;
    job.boxes = std::move(boxes);
    // A world made later starts with these same defaults, so the job still matches unless its
    // settings are changed.
    job.settings = world ? world->buildSettings : NavBuildSettings{};
    job_ = std::move(job);
    changed_.notify_all();
}

void NavPrefetch::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || (job_ && !job_->begun); });
        if (stopping_) {
            return;
        }
        job_->begun = true;
        const uint64_t id = job_->id;
        // Copies, because the slot may be emptied or refilled while the mutex is released.
        const std::vector<NavBox> boxes = job_->boxes;
        const NavBuildSettings settings = job_->settings;
        lock.unlock();
        NavBuildResult result;
        // An exception leaving the thread's function would end the process.
        try {
            result = NavMesh::Build(boxes, settings);
        } catch (const std::exception& e) {
            // Out of memory, most likely: the load reports it as it would its own build's.
            result.error = std::string("navigation mesh: the build failed: ") + e.what();
        }
        lock.lock();
        // If job 2 replaced job 1 during the build, the ids differ and this result is dropped; the
        // next turn finds job 2 without needing a signal.
        if (job_ && job_->id == id) {
            job_->result = std::move(result);
            changed_.notify_all();
        }
    }
}

bool NavPrefetch::pending() {
    std::lock_guard lock(mutex_);
    return job_.has_value();
}

bool NavPrefetch::begun() {
    std::lock_guard lock(mutex_);
    return job_ && job_->begun;
}

std::optional<NavBuildResult> NavPrefetch::Take(const std::vector<NavBox>& boxes,
                                                const NavBuildSettings& settings) {
    std::unique_lock lock(mutex_);
    std::optional<Job> job = std::exchange(job_, std::nullopt);
    if (!job || !job->begun || !(settings == job->settings && SameBoxes(boxes, job->boxes))) {
        return std::nullopt;  // a build under way for other boxes is dropped when it ends
    }
    // Goes back into the slot so the worker can find it by id. Nothing else may empty the slot
    // during the wait, as the condition reads it unchecked.
    job_ = std::move(job);
    changed_.wait(lock, [this] { return job_->result.has_value(); });
    std::optional<NavBuildResult> result = std::move(job_->result);
    job_.reset();
    return result;
}

}  // namespace sk
