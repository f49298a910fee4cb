// PhysicsWorld's sphere overlap and ray cast: Bullet's broadphase proposes candidates by their
// bounding boxes, our exact tests decide.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

// Longer rays are cut here: the broadphase needs a finite end.
constexpr float kMaxRayLength = 1e5f;

// One NaN or infinite component is enough to fail, and the queries turn such vectors away before
// the broadphase sees them.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Gets the proxies whose bounding boxes meet the query box and keeps a body only if its layer is
// on the mask and its exact shape touches the sphere. Bodies land in `found` in the tree's order,
// so the caller has to sort them.
struct SphereCandidates final : btBroadphaseAabbCallback {
    SphereCandidates(Vector3 c, float r, LayerMask m, std::vector<detail::Body*>& out)
        : center(c), radius(r), mask(m), found(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        detail::Body& b = detail::BodyOf(proxy);
        if (mask.Contains(b.object.layer()) &&
            (b.isBox() ? geom::SphereTouches(center, radius, b.box)
                       : geom::SphereTouches(center, radius, b.capsule))) {
            found.push_back(&b);
        }
        return true;
    }

    Vector3 center;
    float radius;
    LayerMask mask;
    std::vector<detail::Body*>& found;
};

// Keeps the nearest exact hit over all proposed bodies. Every candidate is tested against the full
// ray length, so the result does not rest on near bodies being visited first.
struct RayCandidates final : btBroadphaseRayCallback {
    RayCandidates(Vector3 o, Vector3 d, float length, LayerMask m) : origin(o), dir(d), mask(m) {
        const float inv[3] = {d.x, d.y, d.z};
        for (int i = 0; i < 3; ++i) {
            // Bullet's box test multiplies by the inverse direction, so a zero component gets a
            // huge number in place of a division by zero. For (0.6, -0.8, 0) the inverses are
            // about 1.67, -1.25 and BT_LARGE_FLOAT, and the signs 0, 1, 0.
            m_rayDirectionInverse[i] = inv[i] == 0 ? BT_LARGE_FLOAT : 1 / inv[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is unit length, so this limit is a plain distance.
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        detail::Body& b = detail::BodyOf(proxy);
        if (!mask.Contains(b.object.layer())) {
            return true;
        }
        geom::RayHit h;
        const bool hit = b.isBox() ? geom::Raycast(origin, dir, m_lambda_max, b.box, h)
                                   : geom::Raycast(origin, dir, m_lambda_max, b.capsule, h);
        // Equal distances go to the earlier joiner, whatever order the tree visits them in.
        if (hit && (!best || h.distance < first.distance ||
                    (h.distance == first.distance && b.join < best->join))) {
            best = &b;
            first = h;
        }
        return true;
    }

    Vector3 origin, dir;
    LayerMask mask;
    detail::Body* best = nullptr;
    geom::RayHit first;
};

}  // namespace

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    // Written as !(radius >= 0) so that NaN is refused too. Radius 0 passes and tests a single
    // point. `out` is already empty here, so refused input yields no colliders.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log::Warning("OverlapSphere: needs a finite centre and a radius >= 0, got radius " +
                     std::to_string(radius));
        return;
    }
    impl_->SyncAll();
    std::vector<detail::Body*>& found = impl_->found;
    found.clear();
    // The box is slightly larger than the sphere, so that rounding at its rim does not keep a
    // touching volume from the exact test, which gets the plain radius.
    const float reach = radius + geom::kTouchSlop;
    const btVector3 c = detail::ToBullet(center);
    SphereCandidates candidates(center, radius, mask, found);
    impl_->broadphase.aabbTest(c - btVector3(reach, reach, reach),
                               c + btVector3(reach, reach, reach), candidates);
    // Join order makes the result independent of how the tree happens to be arranged.
    std::sort(found.begin(), found.end(),
              [](const detail::Body* a, const detail::Body* b) { return a->join < b->join; });
    for (detail::Body* body : found) {
        out.push_back(&body->collider);
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    // An infinite maxDistance is allowed, as the length is cut below; only NaN is refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Warning("Raycast: the origin, direction and distance must be numbers");
        return false;
    }
    if (!(maxDistance > 0)) {
        return false;  // nothing lies within no distance
    }
    // With a unit direction, distances along the ray are world units: (0, 0, 5) with maxDistance
    // 10 reaches 10 units, not 50.
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) {
        Log::Warning("Raycast: the direction has no length");
        return false;
    }
    impl_->SyncAll();
    const float length = std::min(maxDistance, kMaxRayLength);
    RayCandidates candidates(origin, dir, length, mask);
    impl_->broadphase.rayTest(detail::ToBullet(origin), detail::ToBullet(origin + dir * length),
                              candidates);
    if (!candidates.best) {
        return false;
    }
    // Written only on success: after a miss the caller's struct still holds what it held before.
    if (hit) {
        hit->distance = candidates.first.distance;
        hit->point = origin + dir * candidates.first.distance;
        hit->normal = candidates.first.normal;
        hit->collider = &candidates.best->collider;
    }
    return true;
}

}  // namespace sk
