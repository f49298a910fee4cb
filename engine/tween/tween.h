// Tweens: a transform's position, scale or rotation, or any float through a setter, carried
// from its value at the tween's first update to an end value over a duration in scaled seconds.
//
//   Tween::Move(transform, end, 0.4f).SetEase(Ease::InOutFlash).OnComplete([] { ... });
//
// A tween starts at once: its first update is the next tween phase, in the same frame when it is
// made in OnFrame or a routine (that frame's whole delta counts), and that update reads its start
// value. Tweens made by tween callbacks begin in the next frame. The end value lands exactly in
// the frame whose time reaches the end. A tween bound to a target (the transform, or SetTarget)
// dies silently, without callbacks, once the target is destroyed. Tweens update in the order
// they were made.
// A Tween is a handle: copies refer to the same tween, and every call on one that has ended or
// was killed does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace sk {

class Object;
class Transform;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backward, end to start
};

enum class RotateMode {
    Fast,           // each Euler angle turns by (end - start) wrapped into -180..180
    FastBeyond360,  // each Euler angle turns by the plain difference: 0 -> 360 is a full turn
};

enum class LogBehaviour {
    Default,     // errors in tween calls
    Verbose,     // also each tween that dies with its target
    ErrorsOnly,  // errors in tween calls
};

class Tween {
  public:
    Tween() = default;  // refers to no tween

    // World position.
    static Tween Move(Transform& target, Vector3 end, float duration, bool snapping = false);
    // Local scale.
    static Tween Scale(Transform& target, Vector3 end, float duration);
    // World rotation as Euler angles in degrees.
    static Tween Rotate(Transform& target, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    // World position: a straight line to `end` with `numJumps` hops of `jumpPower` world units
    // above it; lands exactly on `end`. `numJumps` [>= 1].
    static Tween Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration,
                      bool snapping = false);
    // Any float: `setter` receives each value, `to` exactly at the end. Unbound until SetTarget.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // The same, starting from what `getter` reads at the first update.
    static Tween Value(std::function<float()> getter, float to, float duration,
                       std::function<void(float)> setter);

    // The start-up call. Tween records are always pooled and every tween is safe (it dies with
    // its target), so the first two switches change nothing; the capacities are reserved up
    // front and never limit how many tweens run. There are no sequences to reserve.
    static void Init(bool recycleAllByDefault = false, bool useSafeMode = true,
                     LogBehaviour logBehaviour = LogBehaviour::ErrorsOnly, int tweensCapacity = 200,
                     int sequencesCapacity = 50);
    static void SetCapacity(int tweensCapacity, int sequencesCapacity);
    // Kills every tween bound to `target`; with `complete` each first jumps to its end value and
    // runs OnComplete. Returns how many were killed.
    static int Kill(const Object& target, bool complete = false);
    // Live tweens of the current engine.
    static int ActiveCount();

    // Unset names kDefaultEase. The shape matters only to the Flash curves.
    Tween& SetEase(Ease ease, EaseShape shape = {});
    // `loops` plays in all [>= 1], or -1 for no end; 0 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Binds the tween to an object: it dies silently when that object is destroyed.
    Tween& SetTarget(Object& target);
    // After each update's value has been applied, the last one included (not on a Kill).
    Tween& OnUpdate(std::function<void()> callback);
    // Once, after the last update; not when killed (unless killed with `complete`).
    Tween& OnComplete(std::function<void()> callback);

    // With `complete`: the end value (of the last play), then OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;

  private:
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    friend class TweenSystem;

    uint32_t slot_ = 0;
    uint64_t id_ = 0;  // never reused, in any engine; 0 is no tween
};

}  // namespace sk
