// Runs the routines and timed calls of one engine, once per frame after OnFrame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/method_table.h"

namespace sk {

struct Clock;

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId Start(Component& owner, TimedRoutine routine);
    void Stop(RoutineId id);

    // period < 0: once. Calls `method` on `owner` at scaled time now + delay, then every period.
    // The timer holds the entry itself: nothing is looked up by name when it fires.
    void Schedule(Component& owner, const MethodEntry& method, float delay, float period);
    // A null method: every timer of owner's.
    void Cancel(const Component& owner, const MethodEntry* method);
    bool IsScheduled(const Component& owner, const MethodEntry* method) const;

    // The frame's routine phase: resumes every routine and fires every call whose wait is over.
    void Run();
    // Ends everything at once (engine teardown).
    void Clear();

    size_t routineCount() const;
    size_t timerCount() const;

  private:
    struct Routine {
        TimedRoutine::Handle handle;
        Ref<Component> owner;
        uint32_t epoch;
        RoutineId id;
        bool stopped = false;
    };
    struct Timer {
        Ref<Component> owner;
        const MethodEntry* method;
        double due;
        float period;
        bool cancelled = false;
    };

    bool Ready(const TimedRoutine::promise_type& p) const;
    bool Alive(const Routine& r) const;
    void RunRoutines();
    void RunTimers();

    const Clock& clock_;
    std::vector<Routine> routines_;
    std::vector<Timer> timers_;
    RoutineId nextId_ = 1;
};

}  // namespace sk
