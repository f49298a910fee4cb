/*
 * Joins a component to its object and engine: enabling goes through the engine, while routines and
 * timed calls go to the engine's scheduler. All of it needs object_ to be set first.
 */
#include "engine/scene/component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace sk {

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy() && object_->live();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Engine& e = engine();
    // Before creation, or under an inactive object, only the flag is stored. Testing live_ keeps
    // the engine from being told of the same state twice.
    if (enabled && created_ && !live_ && !destroying_ && object_->activeInHierarchy()) {
        e.Enable(*this);
    } else if (!enabled && live_) {
        e.Disable(*this);
    }
}

RoutineId Component::StartRoutine(TimedRoutine routine) {
    if (!object_->activeInHierarchy() || destroying_) {
        Log::Warning("a routine cannot start on an inactive object: " + object_->name());
        // The refused routine has not run; its coroutine frame is destroyed with the parameter.
        return 0;
    }
    return engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    engine().scheduler().Stop(id);
}

void Component::StopAllRoutines() {
    // Nothing is searched: the scheduler sees that the stored epoch differs and drops those
    // routines in its next pass.
    ++routineEpoch_;
}

void Component::CallAfter(std::string_view method, float delay) {
    // A negative period makes the timer fire once.
    CallEvery(method, delay, -1);
}

void Component::CallEvery(std::string_view method, float delay, float period) {
    const MethodEntry* entry = MethodTable::Find(*this, method);
    // Timers call with an empty argument, so a method that expects one is refused.
    if (!entry || entry->arg != ArgKind::None) {
        Log::Warning("no method without arguments named " + std::string(method) + " on " +
                     object_->name());
        return;
    }
    engine().scheduler().Schedule(*this, *entry, delay, period);
}

void Component::CancelCalls() {
    engine().scheduler().Cancel(*this, nullptr);
}

// A name this type has no method of has no call to cancel.
void Component::CancelCalls(std::string_view method) {
    if (const MethodEntry* entry = MethodTable::Find(*this, method)) {
        engine().scheduler().Cancel(*this, entry);
    }
}

bool Component::IsCallPending(std::string_view method) const {
    const MethodEntry* entry = MethodTable::Find(*this, method);
    return entry && engine().scheduler().IsScheduled(*this, entry);
}

}  // namespace sk
