#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/capsule_sweep.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace sk {
namespace {

constexpr int kMaxSweeps = 4;
constexpr float kSkin = 0.01f;             // world units kept between the capsule and what it hits
constexpr float kGroundNormalY = 0.7071f;  // cos 45 degrees
constexpr float kMinMove = 1e-5f;          // world units

// A hit whose surface faces along the motion, or across it within this, is passed: a capsule
// already touching something may always slide along it or move away from it.
constexpr float kFacingAgainst = -1e-4f;

// Bullet's convex cast, for a box that leans: the closed-form sweeps take upright boxes only.
struct LeaningBoxSweep final : btCollisionWorld::ConvexResultCallback {
    explicit LeaningBoxSweep(Vector3 motionDir) : motion(detail::ToBullet(motionDir)) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
        if (n.dot(motion) > kFacingAgainst) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        normal = detail::FromBullet(n);
        return result.m_hitFraction;
    }

    btVector3 motion;
    Vector3 normal;
};

bool SweepLeaningBox(const detail::Body& self, Vector3 from, Vector3 dir, float reach,
                     detail::Body& box, geom::SweepHit& hit) {
    LeaningBoxSweep sweep(dir);
    btTransform start = btTransform::getIdentity();
    btTransform end = btTransform::getIdentity();
    start.setOrigin(detail::ToBullet(from));
    end.setOrigin(detail::ToBullet(from + dir * reach));
    btCollisionWorld::objectQuerySingle(&std::get<btCapsuleShape>(self.shape), start, end,
                                        &box.bullet, box.bullet.getCollisionShape(),
                                        box.bullet.getWorldTransform(), sweep, 0);
    if (!sweep.hasHit()) {
        return false;
    }
    hit = {reach * sweep.m_closestHitFraction, sweep.normal};
    return true;
}

Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The nearest solid that the capsule, `offset` away from where its body stands, meets within
// `reach` along `dir`, on a layer its own meets, whose surface faces against the motion.
// Triggers and the mover's own object are passed through; of equal hits the earlier joiner wins.
bool FirstHit(detail::WorldImpl& impl, const detail::Body& self, Vector3 offset, Vector3 dir,
              float reach, geom::SweepHit& first) {
    geom::Capsule moving = self.capsule;
    moving.a += offset;
    moving.b += offset;
    const geom::Aabb here = geom::Bounds(moving);
    const Vector3 way = dir * reach;
    const Vector3 slop{geom::kTouchSlop, geom::kTouchSlop, geom::kTouchSlop};
    const geom::Aabb area{Min(here.min, here.min + way) - slop,
                          Max(here.max, here.max + way) + slop};
    const LayerMask meets = Layers::MeetMask(self.object.layer());
    const detail::Body* best = nullptr;
    impl.solids.Query(area, [&](detail::Body& other) {
        if (&other.object == &self.object || !meets.Contains(other.object.layer())) {
            return;
        }
        geom::SweepHit hit;
        const bool touched =
            !other.isBox() ? geom::Sweep(moving, dir, reach, other.capsule, hit)
            : geom::IsUpright(other.box)
                ? geom::Sweep(moving, dir, reach, other.box, hit)
                : SweepLeaningBox(self, (moving.a + moving.b) * 0.5f, dir, reach, other, hit);
        if (!touched || Dot(hit.normal, dir) > kFacingAgainst) {
            return;
        }
        if (!best || hit.distance < first.distance ||
            (hit.distance == first.distance && other.join < best->join)) {
            best = &other;
            first = hit;
        }
    });
    return best != nullptr;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void CharacterMover::Describe(Schema<CharacterMover>& s) {
    s.Field("radius", &CharacterMover::radius).Min(0);
    s.Field("height", &CharacterMover::height);
    s.Field("center", &CharacterMover::center);
}

void CharacterMover::Move(Vector3 displacement) {
    PhysicsWorld* world = engine().FindService<PhysicsWorld>();
    if (!world || joinOrder() == 0) {
        Log::Warning("CharacterMover.Move: the mover on " + object().name() + " is switched off");
        return;
    }
    if (!Finite(displacement)) {
        Log::Warning("CharacterMover.Move: the displacement is not a number");
        return;
    }
    detail::WorldImpl& impl = *world->impl_;
    impl.SyncAll();
    detail::Body& body = *body_;
    const Vector3 start = detail::FromBullet(body.bullet.getWorldTransform().getOrigin());
    Vector3 pos = start;
    Vector3 target = start + displacement;
    grounded_ = false;
    for (int i = 0; i < kMaxSweeps; ++i) {
        const Vector3 delta = target - pos;
        const float length = delta.magnitude();
        if (length < kMinMove) {
            break;
        }
        // Swept a skin further than asked, so that a move ending just short of a surface
        // still keeps the skin from it.
        const Vector3 dir = delta / length;
        const float reach = length + kSkin;
        geom::SweepHit hit;
        if (!FirstHit(impl, body, pos - start, dir, reach, hit)) {
            pos = target;
            break;
        }
        grounded_ = grounded_ || hit.normal.y > kGroundNormalY;
        const float travel = hit.distance - kSkin;
        if (travel >= length) {
            pos = target;
            break;
        }
        pos += dir * std::max(travel, 0.f);
        // What is left of the way to the target, flattened onto the surface that was hit.
        const Vector3 rest = target - pos;
        target = pos + rest - hit.normal * Dot(rest, hit.normal);
    }
    transform().setPosition(transform().position() + (pos - start));
    // The world was in step with every transform before this move, and this move is the only
    // change since: bringing this object's own bodies up to date keeps it in step, and spares
    // the next query a pass over every collider. A child's bodies would move too: leave those
    // to that pass.
    detail::Body* other = &body;
    do {
        impl.Sync(*other);
        other = other->sibling;
    } while (other != &body);
    if (transform().childCount() == 0) {
        impl.syncedAt = Transform::changeCount();
    }
}

}  // namespace sk
