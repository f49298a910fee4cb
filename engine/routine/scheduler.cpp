/*
 * Resumes waiting coroutines and fires timed method calls, routines before timers in each Run. A
 * routine waits by leaving a wait kind, a frame number and an end time in its promise, which later
 * passes compare with the clock. Stopping and cancelling only set flags, and entries are erased
 * after the walk, because the code being run may itself stop, cancel or add entries. A changed
 * owner epoch ends routines but leaves timers alone.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace sk {
namespace {
// Waits end on accumulated float frame times; this slack keeps a wait of 0.1 s from missing
// the frame at which ten 0.1 s frames have passed.
constexpr double kSlack = 1e-6;
}  // namespace

void detail::BeginWait(TimedRoutine::promise_type& p, WaitKind kind, double seconds) {
    const Clock& c = Time::clock();
    p.wait = kind;
    p.queuedFrame = c.frameCount;
    // Seconds(0.5) begun at time 2 ends at 2.5. NextFrame gets an end time as well, but Ready does
    // not look at it.
    p.until = kind == WaitKind::Real ? c.realtime + seconds : c.time + seconds;
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (Routine& r : routines_) {
        r.handle.destroy();
    }
    routines_.clear();
    timers_.clear();
}

RoutineId Scheduler::Start(Component& owner, TimedRoutine routine) {
    if (!routine.valid()) {
        return 0;
    }
    // From here the coroutine frame is no longer owned by `routine`: it must be destroyed here or
    // by the list.
    TimedRoutine::Handle h = routine.Release();
    const RoutineId id = nextId_++;
    // Read before the first step, so that a StopAllRoutines inside that step ends this routine
    // too.
    const uint32_t epoch = owner.routineEpoch();
    Ref<Component> ref(&owner);
    h.resume();
    // The first step may have ended the routine, or killed its own owner.
    if (h.done() || !ref || ref->routineEpoch() != epoch) {
        h.destroy();
        return id;
    }
    routines_.push_back({h, ref, epoch, id});
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (Routine& r : routines_) {
        if (r.id == id) {
            r.stopped = true;
        }
    }
}

bool Scheduler::Ready(const TimedRoutine::promise_type& p) const {
    // Even Seconds(0) begun in frame 10 is not ready before frame 11.
    if (clock_.frameCount <= p.queuedFrame) {
        return false;
    }
    switch (p.wait) {
        case WaitKind::Scaled:
            return clock_.time + kSlack >= p.until;
        case WaitKind::Real:
            return clock_.realtime + kSlack >= p.until;
        default:
            return true;
    }
}

bool Scheduler::Alive(const Routine& r) const {
    return !r.stopped && r.owner && r.owner->routineEpoch() == r.epoch;
}

void Scheduler::Run() {
    RunRoutines();
    RunTimers();
}

void Scheduler::RunRoutines() {
    // Routines started during this walk are appended and wait for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!Alive(routines_[i]) || !Ready(routines_[i].handle.promise())) {
            continue;
        }
        // Copied out, since the resumed routine may start others and make the vector move its
        // entries.
        TimedRoutine::Handle h = routines_[i].handle;
        h.resume();
        if (h.done()) {
            // Alive does not ask whether a coroutine is done, so the flag is what gets it erased
            // below.
            routines_[i].stopped = true;
        }
    }
    std::erase_if(routines_, [this](Routine& r) {
        if (Alive(r)) {
            return false;
        }
        r.handle.destroy();
        return true;
    });
}

void Scheduler::Schedule(Component& owner, const MethodEntry& method, float delay, float period) {
    // The entry's address is kept, so it must outlive the timer. A negative delay counts as 0.
    timers_.push_back(
        {Ref<Component>(&owner), &method, clock_.time + std::max(delay, 0.f), period});
}

void Scheduler::Cancel(const Component& owner, const MethodEntry* method) {
    for (Timer& t : timers_) {
        if (t.owner.get() == &owner && (!method || t.method == method)) {
            t.cancelled = true;
        }
    }
}

bool Scheduler::IsScheduled(const Component& owner, const MethodEntry* method) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.owner.get() == &owner && (!method || t.method == method);
    });
}

void Scheduler::RunTimers() {
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || !t.owner || clock_.time + kSlack < t.due) {
            continue;
        }
        if (t.period < 0) {
            // Marked before the call: inside the method the timer no longer counts as scheduled,
            // and a new one it adds for itself survives the erase.
            t.cancelled = true;
        } else {
            // Counted from the due time, not from now, so late frames cause no drift: due at 2.0
            // with period 0.5 and fired at 2.1, it is next due at 2.5. A timer fires at most once
            // per pass. Period 0 still moves forward by 0.0001 s.
            t.due += std::max(t.period, 1e-4f);
        }
        Component* owner = t.owner.get();
        const MethodEntry* method = t.method;
        method->call(*owner, MethodArg{});  // may schedule more timers: `t` may move
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.owner; });
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [this](const Routine& r) { return Alive(r); }));
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled && t.owner; }));
}

}  // namespace sk
