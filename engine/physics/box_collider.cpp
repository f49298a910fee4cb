/*
 * Composes a box's world volume from its object's transform at the moment of the call, not from
 * the physics body's cached pose, and lists the fields its schema describes.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/internal/body.h"
#include "engine/scene/scene_object.h"

namespace sk {

OrientedBox BoxCollider::worldBox() const {
    const detail::Pose pose = detail::ReadPose(transform());
    return {detail::WorldPoint(pose, center), pose.rotation, detail::WorldHalfExtents(pose, size)};
}

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    s.Field("center", &BoxCollider::center);
    s.Field("size", &BoxCollider::size);
    s.Field("isTrigger", &BoxCollider::isTrigger);
    s.Field("navigationStatic", &BoxCollider::navigationStatic);
}

}  // namespace sk
