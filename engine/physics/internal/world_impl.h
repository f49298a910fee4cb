// The Bullet side of PhysicsWorld. Internal: includes Bullet.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/solid_grid.h"
#include "engine/physics/internal/trigger_pairs.h"

namespace sk::detail {

// Pairs are kept only where a trigger is involved, never within one object, and only between
// layers that meet: each proxy's group is its layer's bit, its mask the layers that layer meets.
struct TriggerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class WorldImpl {
  public:
    WorldImpl();
    ~WorldImpl();

    // `sibling`: a body of the same object already in the world, or null.
    void Add(Body& body, Body* sibling);
    void Remove(Body& body);
    // Rebuilds the body when its transform or fields changed since it was last built.
    void Sync(Body& body) { Sync(tracked[body.slot]); }
    // Every body. Skipped while no transform anywhere has changed since the last pass, unless
    // forced: field edits (size, centre, trigger flag) are only seen by a forced pass. Pair
    // filters follow layer and rule changes first.
    void SyncAll(bool force = false);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    TriggerPairFilter filter;
    TriggerPairs triggers;
    SolidGrid solids;              // every solid body, for the movers' sweeps
    std::vector<Tracked> tracked;  // one per body in the world, in no order
    std::vector<Body*> found;      // query scratch
    uint64_t nextJoin = 1;
    uint64_t syncedAt = UINT64_MAX;  // Transform::changeCount() at the last full pass
    uint64_t filtersAt = 0;          // layer and rule change counts at the last filter pass

  private:
    void Sync(Tracked& entry);
    // Each body's group and mask from its object's layer and the layers that one meets.
    void SyncFilters();
    void Enter(Body& body);
    // The pair filter only runs when pairs are made: a changed body enters the broadphase again.
    void Reenter(Body& body);
};

}  // namespace sk::detail
