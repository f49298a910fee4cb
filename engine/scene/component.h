// Base of every behaviour attached to a scene object. The engine calls its hooks, in the order
// a component meets them:
//   OnCreate       once, when its object is first active (an inactive object's components wait)
//   OnEnabled      each time it becomes active and enabled
//   OnFirstFrame   once, at the start of the first frame after it was first enabled
//   OnFixedStep    every fixed physics step (0.02 s of game time), before the physics step
//   OnVolumeEnter  a collider entered its object's trigger volume (after that physics step)
//   OnVolumeExit   a collider left it; exits of a step come before its enters
//   OnFrame        every frame, after the fixed steps
//   OnLateFrame    every frame, after routines, tweens, animation and navigation
//   OnDisabled     each time it stops being active and enabled (and before destruction)
//   OnDestroyed    once, when it is destroyed at the end of a frame, if it was ever created
// The per-frame hooks run only while active and enabled and after OnFirstFrame. Hooks a type
// does not override are never called: the engine keeps lists of the components that have them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/object.h"

namespace sk {

class SceneObject;
class Transform;
class Collider;
class TimedRoutine;
class Engine;

using RoutineId = uint64_t;

enum CallbackBits : uint8_t {
    kHasFrame = 1,
    kHasLateFrame = 2,
    kHasFixedStep = 4,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnVolumeEnter(Collider& /*other*/) {}
    virtual void OnVolumeExit(Collider& /*other*/) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines run on this component: the first step runs inside this call. They end by
    // themselves, or when this component is destroyed or its object deactivated; disabling
    // the component alone does not stop them.
    RoutineId StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Timed calls of a method registered for this component's type, by name, in scaled time.
    // The name is resolved when the call is made and the timer holds the method itself; a name
    // the type has no method without arguments of is refused then, with a warning.
    // They end when the component is destroyed or the call is cancelled; they keep running while
    // the component is disabled or its object inactive (a broken box schedules its own respawn).
    void CallAfter(std::string_view method, float delay);
    void CallEvery(std::string_view method, float delay, float period);
    void CancelCalls();
    void CancelCalls(std::string_view method);
    bool IsCallPending(std::string_view method) const;

    uint64_t creationOrder() const { return order_; }
    uint32_t routineEpoch() const { return routineEpoch_; }

  private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    uint32_t routineEpoch_ = 0;  // bumped to end every routine started before
    uint8_t callbacks_ = 0;      // CallbackBits this type overrides: the lists it joins
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // active and enabled, as last told through OnEnabled / OnDisabled
    bool destroying_ = false;
};

// The order the engine calls components in, whatever their enable history (a SafeList Order).
struct ByCreationOrder {
    template <class C>
    static uint64_t Key(const C* c) {
        return c->creationOrder();
    }
};

template <class T>
constexpr uint8_t CallbacksOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) {
        bits |= kHasFrame;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Component::OnLateFrame)>) {
        bits |= kHasLateFrame;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), decltype(&Component::OnFixedStep)>) {
        bits |= kHasFixedStep;
    }
    return bits;
}

}  // namespace sk
