#include "engine/physics/internal/world_impl.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace sk::detail {
namespace {

// Bullet keeps a proxy's group and mask as ints: the same 32 bits.
int GroupOf(int layer) {
    return static_cast<int>(LayerMask::Of(layer).bits);
}

int MaskOf(int layer) {
    return static_cast<int>(Layers::MeetMask(layer).bits);
}

}  // namespace

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body& x = BodyOf(a);
    const Body& y = BodyOf(b);
    return (x.trigger || y.trigger) && &x.object != &y.object &&
           (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

WorldImpl::WorldImpl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // A moved body's box is fattened ahead of its motion by half its size, so that a walking
    // character leaves it (and the tree looks for its new pairs) every several steps rather
    // than every other one. More would propose more candidates to the exact tests for little.
    broadphase.setVelocityPrediction(0.5f);
}

WorldImpl::~WorldImpl() {
    // Colliders leave in OnDisabled, and the engine disables every object before its services go.
    assert(tracked.empty() && "a collider outlived its physics world");
}

void WorldImpl::Add(Body& body, Body* sibling) {
    if (sibling) {
        body.sibling = sibling->sibling;
        sibling->sibling = &body;
    }
    body.join = nextJoin++;
    body.slot = static_cast<uint32_t>(tracked.size());
    tracked.emplace_back(body);
    Enter(body);
    if (!body.trigger) {
        solids.Insert(body);
    }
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
    Body* before = &body;
    while (before->sibling != &body) {
        before = before->sibling;
    }
    before->sibling = body.sibling;
    body.sibling = &body;
    if (body.place.placed) {
        solids.Remove(body);
    }
    body.join = 0;
}

void WorldImpl::Enter(Body& body) {
    const int layer = body.object.layer();
    world.addCollisionObject(&body.bullet, GroupOf(layer), MaskOf(layer));
}

void WorldImpl::Reenter(Body& body) {
    world.removeCollisionObject(&body.bullet);
    Enter(body);
}

void WorldImpl::Sync(Tracked& entry) {
    const bool wasTrigger = entry.fields.trigger;
    if (!entry.Refresh()) {
        return;
    }
    Body& body = *entry.body;
    if (body.trigger != wasTrigger) {
        Reenter(body);
        if (body.trigger) {
            solids.Remove(body);
        } else {
            solids.Insert(body);
        }
    } else {
        world.updateSingleAabb(&body.bullet);
        if (!body.trigger) {
            solids.Update(body);
        }
    }
}

void WorldImpl::SyncFilters() {
    const uint64_t now = SceneObject::layerChangeCount() + Layers::meetChangeCount();
    if (now == filtersAt) {
        return;
    }
    for (const Tracked& entry : tracked) {
        Body& body = *entry.body;
        const btBroadphaseProxy& proxy = *body.bullet.getBroadphaseHandle();
        const int layer = body.object.layer();
        if (proxy.m_collisionFilterGroup != GroupOf(layer) ||
            proxy.m_collisionFilterMask != MaskOf(layer)) {
            Reenter(body);
        }
    }
    filtersAt = now;
}

void WorldImpl::SyncAll(bool force) {
    SyncFilters();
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
