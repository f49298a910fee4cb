// Whole character moves against the mover as it was with Bullet's convex sweep through the
// whole world: each scene is built both in the engine and in a Bullet world of the same shapes,
// the same walk is made in both, and after every move the two stand within 2 mm of each other
// (Bullet's cast stops up to 1 mm short of a touch) and agree on the ground.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace sk {
namespace {

constexpr float kSkin = 0.01f;
constexpr float kGroundNormalY = 0.7071f;
constexpr float kTolerance = 2e-3f;  // world units, after every move of a walk

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct Solid {
    Vector3 position;
    Vector3 size;      // a box's
    Vector3 euler;     // a box's turn, degrees
    float radius = 0;  // more than 0: a standing capsule of `height` instead of a box
    float height = 0;
};

Solid Box(Vector3 position, Vector3 size, float yaw = 0) {
    return {position, size, {0, yaw, 0}};
}

Solid Standing(Vector3 position, float radius, float height) {
    return {position, {}, {}, radius, height};
}

// The sweep the mover made before: the nearest hit of the whole world facing against the
// motion, up to 4 slides with a 1 cm skin.
class BulletMover {
  public:
    BulletMover(const std::vector<Solid>& solids, Vector3 at, float radius, float height)
        : shape_(radius, height - 2 * radius), at_(at) {
        for (const Solid& s : solids) {
            auto& object = objects_.emplace_back(std::make_unique<btCollisionObject>());
            btTransform place = btTransform::getIdentity();
            place.setOrigin(ToBt(s.position));
            if (s.radius > 0) {
                shapes_.push_back(
                    std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius));
            } else {
                auto box = std::make_unique<btBoxShape>(ToBt(s.size * 0.5f));
                box->setMargin(0);
                shapes_.push_back(std::move(box));
                const Quaternion q = Quaternion::Euler(s.euler);
                place.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
            }
            object->setCollisionShape(shapes_.back().get());
            object->setWorldTransform(place);
            world_.addCollisionObject(object.get());
        }
    }

    Vector3 position() const { return at_; }
    bool grounded() const { return grounded_; }

    void Move(Vector3 displacement) {
        Vector3 pos = at_;
        Vector3 target = at_ + displacement;
        grounded_ = false;
        for (int i = 0; i < 4; ++i) {
            const Vector3 delta = target - pos;
            const float length = delta.magnitude();
            if (length < 1e-5f) {
                break;
            }
            const Vector3 dir = delta / length;
            const float reach = length + kSkin;
            Facing sweep(dir);
            btTransform from = btTransform::getIdentity();
            btTransform to = btTransform::getIdentity();
            from.setOrigin(ToBt(pos));
            to.setOrigin(ToBt(pos + dir * reach));
            world_.convexSweepTest(&shape_, from, to, sweep);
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
            const Vector3 rest = target - pos;
            target = pos + rest - sweep.normal * Dot(rest, sweep.normal);
        }
        at_ = pos;
    }

  private:
    struct Facing final : btCollisionWorld::ConvexResultCallback {
        explicit Facing(Vector3 dir) : motion(ToBt(dir)) {}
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
            normal = FromBt(n);
            return result.m_hitFraction;
        }
        btVector3 motion;
        Vector3 normal;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btCapsuleShape shape_;
    Vector3 at_;
    bool grounded_ = false;
};

struct Walk {
    const char* name;
    std::vector<Solid> solids;
    Vector3 start;  // the mover's middle
    Vector3 step;   // displacement of each move
    int moves;
};

const Solid kFloor = Box({0, -0.5f, 0}, {40, 1, 40});
constexpr float kDown = -0.02f;  // pressed to the floor a little at every move

const Walk kWalks[] = {
    {"falling onto the floor", {kFloor}, {0, 2.5f, 0}, {0, -0.1f, 0}, 30},
    {"head on into a wall",
     {kFloor, Box({3.5f, 2, 0}, {1, 4, 40})},
     {0, 1.01f, 0},
     {0.05f, kDown, 0},
     80},
    {"along a wall, met at an angle",
     {kFloor, Box({3.5f, 2, 0}, {1, 4, 40})},
     {0, 1.01f, 0},
     {0.05f, kDown, 0.03f},
     120},
    {"along a wall turned 30 degrees",
     {kFloor, Box({3, 2, 0}, {1, 4, 12}, 30)},
     {0, 1.01f, -1},
     {0.06f, kDown, 0},
     100},
    {"onto the edge of a box turned 45 degrees",
     {kFloor, Box({3, 1, 0.1f}, {1.5f, 2, 1.5f}, 45)},
     {0, 1.01f, 0},
     {0.05f, kDown, 0},
     120},
    {"into the corner of two walls",
     {kFloor, Box({3.5f, 2, 0}, {1, 4, 10}), Box({0, 2, 3.5f}, {10, 4, 1})},
     {0, 1.01f, 0},
     {0.04f, kDown, 0.05f},
     120},
    {"onto a low step",
     {kFloor, Box({2, 0.1f, 0}, {1, 0.2f, 6})},
     {0, 1.01f, 0},
     {0.05f, kDown, 0},
     80},
    {"up a leaning slab, tilted 20 degrees",
     {kFloor, Solid{{3, 0, 0}, {4, 1, 4}, {0, 30, 20}}},
     {0, 1.01f, 0},
     {0.05f, kDown, 0.01f},
     100},
    {"round another mover in the way",
     {kFloor, Standing({2, 1, 0.3f}, 0.5f, 2)},
     {0, 1.01f, 0},
     {0.05f, kDown, 0},
     100},
    {"down onto another mover's head",
     {kFloor, Standing({0.2f, 1, 0}, 0.5f, 2)},
     {0, 4, 0},
     {0, -0.1f, 0},
     40},
};

TEST(MoverAgainstBullet, WalksEndWhereBulletsSweepEndedThem) {
    for (const Walk& walk : kWalks) {
        SCOPED_TRACE(walk.name);
        Engine engine;
        for (const Solid& s : walk.solids) {
            if (s.radius > 0) {
                physics_test::AddMover(engine, "standing", s.position, s.radius, s.height);
            } else {
                physics_test::AddBox(engine, "box",
                                     {.position = s.position, .size = s.size, .euler = s.euler});
            }
        }
        CharacterMover* mover = physics_test::AddMover(engine, "walker", walk.start);
        BulletMover reference(walk.solids, walk.start, mover->radius, mover->height);
        for (int i = 0; i < walk.moves; ++i) {
            mover->Move(walk.step);
            reference.Move(walk.step);
            const Vector3 ours = mover->transform().position();
            const Vector3 theirs = reference.position();
            ASSERT_LE(Distance(ours, theirs), kTolerance)
                << "move " << i << ": ours " << ours.x << " " << ours.y << " " << ours.z
                << ", Bullet's " << theirs.x << " " << theirs.y << " " << theirs.z;
            ASSERT_EQ(mover->isGrounded(), reference.grounded()) << "move " << i;
        }
        // Each walk goes somewhere: a wall, a slide or a fall, not a walk in the open.
        EXPECT_GT(Distance(mover->transform().position(), walk.start), 0.5f);
    }
}

}  // namespace
}  // namespace sk
