// The engine's physics world: every active and enabled collider, the queries, and the trigger
// notices. One per engine (Engine::Service<PhysicsWorld>()), stepped after each fixed step's
// OnFixedStep. Bullet's broadphase finds the candidates of queries and trigger pairs; whether
// two volumes touch is decided by our own exact tests (touching counts), and movers sweep in
// closed form among the solid bodies alone (Bullet's cast only for a box that leans; see
// docs/performance.md). Transforms do not tell physics when they change, so every query and
// step first compares each collider's transform and fields with what its body was built from:
// a cost of some nanoseconds per collider.
//
// Rules of the trigger notices, checked each Step:
// - A pair is two colliders of different objects that touch, at least one of them a trigger:
//   trigger-trigger pairs count, solid-solid ones do not. Their layers must meet (Layers::Meet,
//   from the build's content); a pair whose layers stop meeting exits at the next step.
// - Each step the touching pairs are compared with the previous step's: exits first, then
//   enters, each in the pairs' order (by the earlier joiner's join order, then the later's).
// - For each pair, every active and enabled component of the earlier joiner's object hears
//   OnVolumeEnter/Exit with the other collider, then the later joiner's object likewise.
// - A collider that leaves the world (switched off, object deactivated, destroyed) while in a
//   pair sends no exit, for either side; pending notices of this step that name it are dropped.
//   Back in the world it is a newcomer: a collider switched on inside a trigger enters it on
//   the next step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

namespace sk {

class Collider;

namespace detail {
class WorldImpl;
}

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray's origin
    float distance = 0;
    Collider* collider = nullptr;  // valid for the current call only
};

class PhysicsWorld final : public EngineService, public FrameService {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Syncs poses, then sends this step's trigger exits and enters.
    void Step() override;

    // Brings every collider's pose and shape up to date with its transform and fields.
    // Queries and Step do it themselves.
    void SyncPoses();

    // Every collider on `mask` whose volume touches the sphere (distance <= radius), trigger
    // volumes included, in join order. `out` is cleared first. Queries take only their mask:
    // which layers meet does not matter to them.
    void OverlapSphere(Vector3 center, float radius, LayerMask mask, std::vector<Collider*>& out);
    // The first collider on `mask` along the ray within maxDistance (triggers on the mask
    // included). A ray that starts inside a volume does not hit that volume; of hits at equal
    // distance the earlier joiner wins. `direction` need not be unit length; rays longer than
    // 100 km are cut there.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit);

    size_t colliderCount() const;

  private:
    friend class Collider;
    friend class CharacterMover;

    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace sk
