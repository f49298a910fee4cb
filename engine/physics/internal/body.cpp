/*
 * Turns a collider's transform and authored fields into a world-space box or capsule, its bounds
 * and the matching Bullet object. A Tracked entry keeps the pose and fields last used: its
 * constructor reads both and runs the first Build, and later Refresh calls run Build again only
 * when either differs. Build updates the Body in place, so the pointers Bullet holds into it stay
 * valid.
 */
#include "engine/physics/internal/body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/scene_object.h"

namespace sk::detail {
namespace {

Vector3 Mul(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

std::variant<btBoxShape, btCapsuleShape> InitialShape(const Collider& c) {
    if (c.shape() == Collider::Shape::Box) {
        return std::variant<btBoxShape, btCapsuleShape>(std::in_place_type<btBoxShape>,
                                                        btVector3(0.5f, 0.5f, 0.5f));
    }
    // Placeholder dimensions, replaced by the first Build. The alternative chosen here is final,
    // since Build only resizes the one it finds.
    return std::variant<btBoxShape, btCapsuleShape>(std::in_place_type<btCapsuleShape>, 0.5f, 1.f);
}

ShapeFields ReadFields(const Collider& c, bool isBox) {
    if (isBox) {
        const auto& box = static_cast<const BoxCollider&>(c);
        return {box.center, box.size, box.isTrigger};
    }
    const auto& mover = static_cast<const CharacterMover&>(c);
    return {mover.center, {mover.radius, mover.height, 0}, false};
}

bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameRotation(Quaternion p, Quaternion q) {
    return p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w;
}

bool Same(const Pose& a, const Pose& b) {
    return Same(a.position, b.position) && Same(a.scale, b.scale) &&
           SameRotation(a.rotation, b.rotation);
}

bool Same(const ShapeFields& a, const ShapeFields& b) {
    return Same(a.center, b.center) && Same(a.extent, b.extent) && a.trigger == b.trigger;
}

}  // namespace

Pose ReadPose(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    const Pose p = ReadPose(*parent);
    // The parent's scale applies before its rotation: an unrotated parent at x = 10 with scale 2
    // puts a child at local x = 3 at 16. Scales multiply per component, so no shear is
    // represented.
    return {p.position + p.rotation * Mul(p.scale, t.localPosition()),
            p.rotation * t.localRotation(), Mul(p.scale, t.localScale())};
}

Vector3 WorldPoint(const Pose& pose, Vector3 local) {
    return pose.position + pose.rotation * Mul(pose.scale, local);
}

Vector3 WorldHalfExtents(const Pose& pose, Vector3 size) {
    return Abs(Mul(pose.scale, size)) * 0.5f;
}

Body::Body(Collider& owner) : collider(owner), object(owner.object()), shape(InitialShape(owner)) {
    bullet.setUserPointer(this);
    // Bullet keeps this raw pointer into the variant, so the body must stay at its address and the
    // shape must never switch alternatives.
    std::visit([this](auto& s) { bullet.setCollisionShape(&s); }, shape);
}

Tracked::Tracked(Body& b)
    : transform(&b.collider.transform()),
      collider(&b.collider),
      body(&b),
      pose(ReadPose(*transform)),
      fields(ReadFields(b.collider, b.isBox())),
      poseReadAt(Transform::changeCount()),
      isBox(b.isBox()) {
    b.Build(pose, fields);
}

bool Tracked::Refresh() {
    const ShapeFields nowFields = ReadFields(*collider, isBox);
    // Compares change counts instead of poses, so an unmoved collider costs no walk up its parent
    // chain. The fields have no such counter and are compared by value each time.
    const bool poseKept = transform->lastWorldChange() <= poseReadAt;
    if (poseKept && Same(nowFields, fields)) {
        return false;
    }
    const Pose now = poseKept ? pose : ReadPose(*transform);
    poseReadAt = Transform::changeCount();
    // A transform can change and return to its old value between calls. Nothing is rebuilt then,
    // and poseReadAt has already advanced, so the next call need not compose the pose again.
    if (Same(now, pose) && Same(nowFields, fields)) {
        return false;
    }
    pose = now;
    fields = nowFields;
    body->Build(pose, fields);
    return true;
}

void Body::Build(const Pose& pose, const ShapeFields& fields) {
    trigger = fields.trigger;
    const Vector3 center = WorldPoint(pose, fields.center);
    btTransform world;
    world.setIdentity();
    world.setOrigin(ToBullet(center));
    if (auto* boxShape = std::get_if<btBoxShape>(&shape)) {
        const Quaternion q = pose.rotation;
        box.center = center;
        // Most changes are moves: a box that has not turned keeps its axes and Bullet's basis,
        // made from this very rotation.
        const bool turned = !SameRotation(q, axesFrom);
        // axesFrom starts as NaN, which equals nothing, so the first Build always sets the axes
        // and the basis.
        if (turned) {
            box.axis[0] = q * Vector3::right();
            box.axis[1] = q * Vector3::up();
            box.axis[2] = q * Vector3::forward();
            axesFrom = q;
        }
        box.half = WorldHalfExtents(pose, fields.extent);
        // Margin 0: the Bullet box is exactly the volume, however thin. Most changes are moves,
        // which keep the shape.
        if (boxShape->getMargin() != 0 ||
            boxShape->getHalfExtentsWithoutMargin() != ToBullet(box.half)) {
            *boxShape = btBoxShape(ToBullet(box.half));
            boxShape->setMargin(0);
        }
        if (turned) {
            world.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        } else {
            world.setBasis(bullet.getWorldTransform().getBasis());
        }
        bounds = geom::Bounds(box);
    } else {
        const Vector3 s = Abs(pose.scale);
        const float radius = std::abs(fields.extent.x) * std::max(s.x, s.z);
        // Height includes the caps, so the radius comes off each half: radius 0.5, height 2 and
        // scale 1 leave 0.5. A height under twice the radius clamps to 0, which leaves a sphere.
        const float halfSegment = std::max(std::abs(fields.extent.y) * s.y * 0.5f - radius, 0.f);
        capsule.a = center - Vector3::up() * halfSegment;
        capsule.b = center + Vector3::up() * halfSegment;
        capsule.radius = radius;
        auto& capsuleShape = std::get<btCapsuleShape>(shape);
        if (capsuleShape.getRadius() != radius || capsuleShape.getHalfHeight() != halfSegment) {
            // Bullet's height is the distance between the cap centres, without the caps.
            capsuleShape = btCapsuleShape(radius, 2 * halfSegment);
        }
        bounds = geom::Bounds(capsule);
    }
    bullet.setWorldTransform(world);
}

}  // namespace sk::detail
