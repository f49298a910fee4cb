// One-line setters of a transform's position, rotation, scale and active flag, written as
// operations on the target. One-component setters keep the other two components as they read
// now (Euler angles as the engine reports them, each in [0, 360)); the SetOnly ones zero them.
#pragma once

#include "engine/scene/transform.h"

namespace skirmish {

class TransformExtension {
  public:
    static void SetActive(sk::Transform& target, bool value);

    static void ResetGlobalPos(sk::Transform& target);
    static void SetGlobalPosX(sk::Transform& target, float x);
    static void SetGlobalPosY(sk::Transform& target, float y);
    static void SetGlobalPosZ(sk::Transform& target, float z);

    static void ResetLocalPos(sk::Transform& target);
    static void SetLocalPosX(sk::Transform& target, float x);
    static void SetLocalPosY(sk::Transform& target, float y);
    static void SetLocalPosZ(sk::Transform& target, float z);
    static void SetOnlyLocalPosX(sk::Transform& Target, float PosX);
    static void SetOnlyLocalPosY(sk::Transform& Target, float PosY);
    static void SetOnlyLocalPosZ(sk::Transform& Target, float PosZ);

    // Degrees.
    static void ResetGlobalRot(sk::Transform& target);
    static void SetGlobalEulerX(sk::Transform& target, float x);
    static void SetGlobalEulerY(sk::Transform& target, float y);
    static void SetGlobalEulerZ(sk::Transform& target, float z);
    static void SetOnlyGlobalEulerX(sk::Transform& target, float x);
    static void SetOnlyGlobalEulerY(sk::Transform& target, float y);
    static void SetOnlyGlobalEulerZ(sk::Transform& target, float z);

    static void ResetLocalRot(sk::Transform& target);
    static void SetLocalEulerX(sk::Transform& target, float x);
    static void SetLocalEulerY(sk::Transform& target, float y);
    static void SetLocalEulerZ(sk::Transform& target, float z);
    static void SetOnlyLocalEulerX(sk::Transform& target, float x);
    static void SetOnlyLocalEulerY(sk::Transform& target, float y);
    static void SetOnlyLocalEulerZ(sk::Transform& target, float z);

    static void ResetScale(sk::Transform& target);
    static void SetScale(sk::Transform& target, float x, float y, float z);
    static void SetLocalScaleX(sk::Transform& target, float x);
    static void SetLocalScaleY(sk::Transform& target, float y);
    static void SetLocalScaleZ(sk::Transform& target, float z);
};

}  // namespace skirmish
