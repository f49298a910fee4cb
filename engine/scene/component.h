// Base of every behaviour attached to a scene object. The engine calls the lifecycle hooks:
//   Awake      once, when the object is first active (an inactive object's components wait)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, at the start of the first frame after it was first enabled
//   FixedUpdate, Update, LateUpdate   while active and enabled, after Start
//   OnTriggerEnter / OnTriggerExit    physics notices with the other collider
//   OnDisable  each time it stops being active and enabled (and before destruction)
//   OnDestroy  once, when it is destroyed, if it was ever awake
// Per-frame hooks a type does not override are never called: the engine keeps lists of the
// components that have them.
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
    kHasUpdate = 1,
    kHasLateUpdate = 2,
    kHasFixedUpdate = 4,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject& gameObject() const { return *object_; }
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
    // They end when the component is destroyed or the call is cancelled; they keep running while
    // the component is disabled or its object inactive (a broken box schedules its own respawn).
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    uint64_t creationOrder() const { return order_; }
    uint32_t routineEpoch() const { return routineEpoch_; }

  private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    uint32_t routineEpoch_ = 0;  // bumped to end every routine started before
    uint8_t callbacks_ = 0;      // CallbackBits this type overrides
    uint8_t listed_ = 0;         // CallbackBits of the lists that hold it
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // active and enabled, as last told through OnEnable / OnDisable
    bool destroying_ = false;
};

template <class T>
constexpr uint8_t CallbacksOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) {
        bits |= kHasUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) {
        bits |= kHasLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) {
        bits |= kHasFixedUpdate;
    }
    return bits;
}

}  // namespace sk
