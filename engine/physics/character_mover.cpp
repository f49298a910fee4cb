#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

constexpr int kMaxSweeps = 4;
constexpr float kSkin = 0.01f;             // world units kept between the capsule and what it hits
constexpr float kGroundNormalY = 0.7071f;  // cos 45 degrees
constexpr float kMinMove = 1e-5f;          // world units

// The nearest solid hit, on a layer the mover's meets, whose surface faces against the motion:
// a capsule already touching something may always slide along it or move away from it.
struct SolidSweep final : btCollisionWorld::ConvexResultCallback {
    SolidSweep(const detail::Body& self, Vector3 motionDir)
        : self(self),
          meets(Layers::MeetMask(self.object.layer())),
          motion(detail::ToBullet(motionDir)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const detail::Body& other = detail::BodyOf(proxy);
        return !other.trigger && &other.object != &self.object &&
               meets.Contains(other.object.layer());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
        if (n.dot(motion) > -1e-4f) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        normal = detail::FromBullet(n);
        return result.m_hitFraction;
    }

    const detail::Body& self;
    LayerMask meets;
    btVector3 motion;
    Vector3 normal;
};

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
    const auto& capsule = std::get<btCapsuleShape>(body.shape);
    const Vector3 start = detail::FromBullet(body.bullet.getWorldTransform().getOrigin());
    Vector3 pos = start;
    Vector3 target = start + displacement;
    grounded_ = false;
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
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
        SolidSweep sweep(body, dir);
        from.setOrigin(detail::ToBullet(pos));
        to.setOrigin(detail::ToBullet(pos + dir * reach));
        impl.world.convexSweepTest(&capsule, from, to, sweep);
        if (!sweep.hasHit()) {
            pos = target;
            break;
        }
        grounded_ = grounded_ || sweep.normal.y > kGroundNormalY;
        const float travel = reach * sweep.m_closestHitFraction - kSkin;
        if (travel >= length) {
            pos = target;
            break;
        }
        pos += dir * std::max(travel, 0.f);
        // What is left of the way to the target, flattened onto the surface that was hit.
        const Vector3 rest = target - pos;
        target = pos + rest - sweep.normal * Dot(rest, sweep.normal);
    }
    transform().setPosition(transform().position() + (pos - start));
    impl.Sync(body);
}

}  // namespace sk
