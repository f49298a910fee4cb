/*
 * Changes single components of a transform's position, rotation or scale in one call. Setters for
 * one axis read the current vector, replace that component through With and write the whole vector
 * back. The SetOnly variants build the vector with Only instead, which drops the other two
 * components. Nothing is stored here; all state lives in the transform passed in.
 */
#include "game/presentation/transform_extension.h"

#include "engine/scene/scene_object.h"

namespace skirmish {
namespace {

using sk::Transform;
using sk::Vector3;

// `v` is a copy, so the caller's vector stays as it was. Axis 0 is x, 1 is y and any other value
// is z: With({1,2,3}, 1, 9) gives {1,9,3}.
Vector3 With(Vector3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

Vector3 Only(int axis, float value) {
    return With(Vector3{}, axis, value);
}

void GlobalPos(Transform& t, int axis, float v) {
    t.setPosition(With(t.position(), axis, v));
}
void LocalPos(Transform& t, int axis, float v) {
    t.setLocalPosition(With(t.localPosition(), axis, v));
}
// The two untouched angles are written back as eulerAngles() reports them.
void GlobalEuler(Transform& t, int axis, float v) {
    t.setEulerAngles(With(t.eulerAngles(), axis, v));
}
void LocalEuler(Transform& t, int axis, float v) {
    t.setLocalEulerAngles(With(t.localEulerAngles(), axis, v));
}
void LocalScale(Transform& t, int axis, float v) {
    t.setLocalScale(With(t.localScale(), axis, v));
}

}  // namespace

// Switches the whole object that owns the transform, not just the transform.
void TransformExtension::SetActive(Transform& target, bool value) {
    target.object().SetActive(value);
}

void TransformExtension::ResetGlobalPos(Transform& target) {
    target.setPosition({});
}
void TransformExtension::SetGlobalPosX(Transform& target, float x) {
    GlobalPos(target, 0, x);
}
void TransformExtension::SetGlobalPosY(Transform& target, float y) {
    GlobalPos(target, 1, y);
}
void TransformExtension::SetGlobalPosZ(Transform& target, float z) {
    GlobalPos(target, 2, z);
}

// Puts the object on its parent's origin, which is the world origin only if the parent stands
// there.
void TransformExtension::ResetLocalPos(Transform& target) {
    target.setLocalPosition({});
}
void TransformExtension::SetLocalPosX(Transform& target, float x) {
    LocalPos(target, 0, x);
}
void TransformExtension::SetLocalPosY(Transform& target, float y) {
    LocalPos(target, 1, y);
}
void TransformExtension::SetLocalPosZ(Transform& target, float z) {
    LocalPos(target, 2, z);
}
// From (1,2,3), a PosX of 9 gives (9,0,0), where SetLocalPosX would give (9,2,3).
void TransformExtension::SetOnlyLocalPosX(Transform& Target, float PosX) {
    Target.setLocalPosition(Only(0, PosX));
}
void TransformExtension::SetOnlyLocalPosY(Transform& Target, float PosY) {
    Target.setLocalPosition(Only(1, PosY));
}
void TransformExtension::SetOnlyLocalPosZ(Transform& Target, float PosZ) {
    Target.setLocalPosition(Only(2, PosZ));
}

void TransformExtension::ResetGlobalRot(Transform& target) {
    target.setEulerAngles({});
}
void TransformExtension::SetGlobalEulerX(Transform& target, float x) {
    GlobalEuler(target, 0, x);
}
void TransformExtension::SetGlobalEulerY(Transform& target, float y) {
    GlobalEuler(target, 1, y);
}
void TransformExtension::SetGlobalEulerZ(Transform& target, float z) {
    GlobalEuler(target, 2, z);
}
// Clears the other two world angles: (30,40,50) with x = 10 becomes (10,0,0), while
// SetGlobalEulerX would keep 40 and 50.
void TransformExtension::SetOnlyGlobalEulerX(Transform& target, float x) {
    target.setEulerAngles(Only(0, x));
}
void TransformExtension::SetOnlyGlobalEulerY(Transform& target, float y) {
    target.setEulerAngles(Only(1, y));
}
void TransformExtension::SetOnlyGlobalEulerZ(Transform& target, float z) {
    target.setEulerAngles(Only(2, z));
}

void TransformExtension::ResetLocalRot(Transform& target) {
    target.setLocalEulerAngles({});
}
void TransformExtension::SetLocalEulerX(Transform& target, float x) {
    LocalEuler(target, 0, x);
}
void TransformExtension::SetLocalEulerY(Transform& target, float y) {
    LocalEuler(target, 1, y);
}
void TransformExtension::SetLocalEulerZ(Transform& target, float z) {
    LocalEuler(target, 2, z);
}
// Works like SetOnlyGlobalEulerX but relative to the parent, so a turned parent still shows in the
// object's world rotation.
void TransformExtension::SetOnlyLocalEulerX(Transform& target, float x) {
    target.setLocalEulerAngles(Only(0, x));
}
void TransformExtension::SetOnlyLocalEulerY(Transform& target, float y) {
    target.setLocalEulerAngles(Only(1, y));
}
void TransformExtension::SetOnlyLocalEulerZ(Transform& target, float z) {
    target.setLocalEulerAngles(Only(2, z));
}

// The neutral scale is one, not zero as in the other resets; zero would collapse the object to a
// point.
void TransformExtension::ResetScale(Transform& target) {
    target.setLocalScale(Vector3::one());
}
// Writes the local scale although the name does not say so; a scaled parent still multiplies the
// size seen in the world.
void TransformExtension::SetScale(Transform& target, float x, float y, float z) {
    target.setLocalScale({x, y, z});
}
void TransformExtension::SetLocalScaleX(Transform& target, float x) {
    LocalScale(target, 0, x);
}
void TransformExtension::SetLocalScaleY(Transform& target, float y) {
    LocalScale(target, 1, y);
}
void TransformExtension::SetLocalScaleZ(Transform& target, float z) {
    LocalScale(target, 2, z);
}

}  // namespace skirmish
