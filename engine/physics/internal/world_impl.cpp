#include "engine/physics/internal/world_impl.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace sk::detail {

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body& x = BodyOf(a);
    const Body& y = BodyOf(b);
    return (x.trigger || y.trigger) && &x.object != &y.object;
}

WorldImpl::WorldImpl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

WorldImpl::~WorldImpl() {
    // Colliders leave in OnDisabled, and the engine disables every object before its services go.
    assert(tracked.empty() && "a collider outlived its physics world");
}

void WorldImpl::Add(Body& body) {
    body.join = nextJoin++;
    body.slot = static_cast<uint32_t>(tracked.size());
    tracked.emplace_back(body);
    world.addCollisionObject(&body.bullet);
    syncedAt = UINT64_MAX;  // the newcomer has not been placed yet
}

void WorldImpl::Remove(Body& body) {
    world.removeCollisionObject(&body.bullet);
    assert(tracked[body.slot].body == &body);
    if (body.slot + 1 != tracked.size()) {
        tracked[body.slot] = tracked.back();
        tracked[body.slot].body->slot = body.slot;
    }
    tracked.pop_back();
    triggers.Forget(body);
    body.join = 0;
}

void WorldImpl::Sync(Tracked& entry) {
    const bool wasTrigger = entry.fields.trigger;
    if (!entry.Refresh()) {
        return;
    }
    btCollisionObject& bullet = entry.body->bullet;
    if (entry.fields.trigger != wasTrigger) {
        // The pair filter only runs when pairs are made: enter the broadphase again.
        world.removeCollisionObject(&bullet);
        world.addCollisionObject(&bullet);
    } else {
        world.updateSingleAabb(&bullet);
    }
}

void WorldImpl::SyncAll(bool force) {
    const uint64_t now = Transform::changeCount();
    if (!force && now == syncedAt) {
        return;
    }
    for (Tracked& entry : tracked) {
        Sync(entry);
    }
    syncedAt = now;
}

}  // namespace sk::detail
