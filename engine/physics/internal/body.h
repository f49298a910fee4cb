// A collider's presence in the Bullet world, and the cache of what it was last built from.
// Internal: includes Bullet.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/physics/internal/geometry.h"

namespace sk {
class Collider;
class SceneObject;
class Transform;
}  // namespace sk

namespace sk::detail {

// A transform's world pose, composed from its parent chain the way Transform composes it.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The collider's authored shape fields. Box: extent = size. Capsule: extent = (radius,
// height, 0).
struct ShapeFields {
    Vector3 center;
    Vector3 extent;
    bool trigger = false;
};

Pose ReadPose(const Transform& t);
Vector3 WorldPoint(const Pose& pose, Vector3 local);
// Half the size, scaled by the pose, signs dropped.
Vector3 WorldHalfExtents(const Pose& pose, Vector3 size);

// The columns of the solid grid a body stands in (see SolidGrid).
struct GridPlace {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cell range, both ends included
    bool wide = false;                     // kept in the grid's list of wide bodies instead
    bool placed = false;                   // in the grid at all
};

struct Body {
    explicit Body(Collider& owner);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // The world volume and the Bullet object for this pose and these fields.
    void Build(const Pose& pose, const ShapeFields& fields);
    bool isBox() const { return std::holds_alternative<btBoxShape>(shape); }

    Collider& collider;
    const SceneObject& object;
    std::variant<btBoxShape, btCapsuleShape> shape;
    btCollisionObject bullet;
    geom::Obb box;                            // the world volume of a box
    Quaternion axesFrom{NAN, NAN, NAN, NAN};  // the rotation box.axis was made from
    geom::Capsule capsule;                    // the world volume of a capsule
    geom::Aabb bounds;                        // of the world volume
    GridPlace place;                          // while solid and in the world
    uint64_t seen = 0;                        // the last grid query that met it
    uint64_t join = 0;                        // join order while in the world, else 0
    uint32_t slot = 0;                        // index of its Tracked entry while in the world
    Body* sibling = this;  // the next body of its object in the world, round a ring
    bool trigger = false;
};

// What a body was last built from, kept densely so that checking every collider against its
// transform and fields touches little memory.
struct Tracked {
    explicit Tracked(Body& body);
    // Rebuilds the body when the transform or the fields changed; true when it did. The pose
    // is only composed again when the transform's chain changed since it was last read.
    bool Refresh();

    const Transform* transform;
    const Collider* collider;
    Body* body;
    Pose pose;
    ShapeFields fields;
    uint64_t poseReadAt;  // Transform::changeCount() when `pose` was read
    bool isBox;
};

inline Body& BodyOf(const btBroadphaseProxy* proxy) {
    return *static_cast<Body*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace sk::detail
