// Frame-by-frame transitions for presentation code. Each factory returns a routine that has not
// run yet; the caller starts it on one of its own components. From then on it rewrites one
// property of one object every frame until its time is up. The first write happens in the frame
// it is started, with that frame's delta time, and the last one lands exactly on the end value.
// A routine whose object or target is gone ends at its next step without writing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace sk {
class Collider;
}

namespace skirmish {

class Helper {
  public:
    Helper() = delete;

    // Local scale from startScale to finishScale.
    static sk::TimedRoutine ScaleChanger(sk::Ref<sk::SceneObject> changeScaleObject,
                                         sk::Vector3 startScale, sk::Vector3 finishScale,
                                         float duration);
    // World rotation through the Euler angles (degrees); each angle moves as a plain number, so
    // 350 to 10 turns the long way round.
    static sk::TimedRoutine RotationChanger(sk::Ref<sk::SceneObject> changeRotationObject,
                                            sk::Vector3 startRotation, sk::Vector3 finishRotation,
                                            float duration);
    // Straight line from where the object is when started to a fixed world point.
    static sk::TimedRoutine MovetoPoint(sk::Ref<sk::SceneObject> changePositionObject,
                                        sk::Vector3 stopPos, float duration);
    // Straight line toward a target that may move; the target is read again in every step.
    static sk::TimedRoutine MovetoMovingObject(sk::Ref<sk::Transform> changePositionObject,
                                               sk::Ref<sk::Transform> stopPos, float duration);
    // Arc that rises above the line to a target that may move. The start offset is fixed when
    // started while the arc's centre follows the target.
    static sk::TimedRoutine MovetoMovingObjectWithRising(
        sk::Ref<sk::SceneObject> changePositionObject, sk::Ref<sk::Transform> stopPos,
        float duration);
    // Arc around a centre one unit below the middle of the line, so the object rises and comes
    // down onto jumpPoint.
    static sk::TimedRoutine MovetoPointWithRising(sk::Ref<sk::SceneObject> changePositionObject,
                                                  sk::Vector3 jumpPoint, float duration);
    // Scales the children of transformObject one after another, last child first, to
    // targetSize: 0.3 s pause first, then fadeInOutDuration per child plus 0.1 s after each.
    static sk::TimedRoutine FadeIn(sk::Vector3 targetSize, sk::Ref<sk::SceneObject> transformObject,
                                   float fadeInOutDuration);

    // The object owning the collider closest to `position` (straight-line distance from each
    // collider's own object), passing over `skip`; ties keep the earlier collider. nullptr for an
    // empty list.
    static sk::Transform* GetClosestTarget(const std::vector<sk::Collider*>& colliders,
                                           sk::Vector3 position,
                                           const sk::Collider* skip = nullptr);

    // Colour by name in any letter case ("Red", "grey"); an unknown name gives clear (0,0,0,0).
    static sk::Color ToColor(std::string_view color);
};

}  // namespace skirmish
