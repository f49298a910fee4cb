#include "bench/arena/arena_fighter.h"

#include <cmath>
#include <limits>

#include "bench/arena/arena_layers.h"
#include "bench/arena/arena_tally.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace sk::arena {
namespace {

constexpr float kGravity = 9.81f;     // world units per second squared
constexpr float kGroundPush = 1.f;    // keeps a grounded mover pressed to the floor, units/s
constexpr float kPointMargin = 1.5f;  // random points stay this far inside the walls
constexpr int kPointTries = 32;       // random points that may miss the mesh before giving up

float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void ArenaFighter::OnCreate() {
    nav_ = &engine().Service<NavWorld>();
    tally_ = &engine().Service<ArenaTally>();
    mover_ = object().GetComponent<CharacterMover>();
    nearby_.reserve(64);
}

void ArenaFighter::OnFixedStep() {
    if (next_ >= corners_.size()) {
        NewDestination();
    }
    Walk(Time::deltaTime());
    // Read here, not when created: the scene sets the phase after adding the component.
    if (step_++ % lookPeriod == lookPhase) {
        Look();
    }
}

void ArenaFighter::OnVolumeEnter(Collider&) {
    ++tally_->counts.notices;
}

void ArenaFighter::OnVolumeExit(Collider&) {
    ++tally_->counts.notices;
}

void ArenaFighter::NewDestination() {
    corners_.clear();
    next_ = 0;
    const NavMesh* mesh = nav_->mesh();
    if (!mesh) {
        return;
    }
    const float reach = kArenaHalf - kPointMargin;
    for (int i = 0; i < kPointTries; ++i) {
        const Vector3 guess{Random::Range(-reach, reach), 0, Random::Range(-reach, reach)};
        const std::optional<Vector3> point = mesh->ClosestPoint(guess, {0.5f, 1, 0.5f});
        if (!point) {
            continue;  // inside an obstacle
        }
        if (std::optional<NavPath> path = mesh->FindPath(transform().position(), *point)) {
            ++tally_->counts.paths;
            corners_.assign(path->corners.begin(), path->corners.end());
            next_ = 1;  // the first corner is where it stands
        }
        return;
    }
}

void ArenaFighter::Walk(float dt) {
    CharacterMover* mover = mover_.get();
    if (!mover) {
        return;
    }
    const Vector3 at = transform().position();
    Vector3 step;
    float budget = speed * dt;
    // Corners closer than a step are passed within it, so the pace stays even along the path.
    Vector3 from = at;
    while (next_ < corners_.size() && budget > 0) {
        const Vector3 corner = corners_[next_];
        const float gap = HorizontalDistance(from, corner);
        // A corner within reach is walked to; one that a push has left just out of the way
        // counts as reached, and the walk heads on from where it is.
        if (gap <= budget || gap <= arriveDistance) {
            if (gap <= budget) {
                step += Vector3{corner.x - from.x, 0, corner.z - from.z};
                budget -= gap;
                from = corner;
            }
            if (++next_ == corners_.size()) {
                ++tally_->counts.arrivals;
            }
            continue;
        }
        step += Vector3{corner.x - from.x, 0, corner.z - from.z} * (budget / gap);
        budget = 0;
    }
    fallSpeed_ = mover->isGrounded() ? kGroundPush : fallSpeed_ + kGravity * dt;
    step.y = -fallSpeed_ * dt;
    mover->Move(step);
}

void ArenaFighter::Look() {
    const Vector3 eye = transform().position() + Vector3{0, eyeHeight, 0};
    Physics::OverlapSphere(transform().position(), lookRadius, LayerMask::Of(kFighterLayer),
                           nearby_);
    ++tally_->counts.queries;
    const SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : nearby_) {
        const SceneObject& other = c->object();
        if (&other == &object()) {
            continue;
        }
        ++tally_->counts.hits;
        const float d = (other.transform().position() - transform().position()).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = &other;
        }
    }
    if (!nearest) {
        return;
    }
    const Vector3 target = nearest->transform().position() + Vector3{0, eyeHeight, 0};
    const Vector3 toward = target - eye;
    ++tally_->counts.rays;
    if (Physics::Raycast(eye, toward, toward.magnitude(), LayerMask::Of(kObstacleLayer))) {
        ++tally_->counts.blocked;
    }
}

}  // namespace sk::arena
