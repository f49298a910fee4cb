/*
 * Checks coroutines and named timers that belong to a component, driven by engine frames of chosen
 * length. Starting a routine runs it to its first wait, and later frames resume it; a timer looks
 * its method up by name when made and calls it from a frame's timer phase. The two differ in
 * lifetime: deactivating the object ends its routines but leaves its timers running, while
 * destroying it ends both. The counters on Host and in the tests' locals show how often each ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/engine.h"
#include "engine/scene/method_table.h"

namespace sk {
namespace {

// Check and Tick take no argument and can be called by a timer; SetTicks takes one and is there to
// be refused.
class Host : public Component {
  public:
    int ticks = 0;
    int checks = 0;
    void Check() { ++checks; }
    void Tick() { ++ticks; }
    void SetTicks(int n) { ticks = n; }
};

// Gives the method table names of its own, registered while timers wait.
class Bystander : public Component {
  public:
    void Noop() {}
};

// Counts before it waits, so the count is one at the start and grows by one each frame. The
// coroutine keeps the pointer, so the counter must live as long as the routine is resumed.
TimedRoutine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

TimedRoutine WaitThenMark(float seconds, bool real, bool* done) {
    if (real) {
        co_await RealSeconds(seconds);
    } else {
        co_await Seconds(seconds);
    }
    *done = true;
}

class RoutineTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* object = engine.CreateObject("host");
    Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, FactoryReturnsItUnstartedAndStartingRunsTheFirstStep) {
    int steps = 0;
    TimedRoutine r = CountFrames(&steps);
    // Calling the factory has not run any of the body yet; the first count comes from
    // StartRoutine.
    EXPECT_EQ(steps, 0);
    host->StartRoutine(std::move(r));
    EXPECT_EQ(steps, 1);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesWhileDisablingDoesNot) {
    int steps = 0;
    host->StartRoutine(CountFrames(&steps));
    host->setEnabled(false);
    engine.Frame(0.1f);
    EXPECT_EQ(steps, 2);
    host->setEnabled(true);
    object->SetActive(false);
    engine.Frame(0.1f);
    // Coming back does not revive the routine: the count stays at 2.
    object->SetActive(true);
    engine.Frame(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    int steps = 0;
    host->StartRoutine(CountFrames(&steps));
    engine.Destroy(object);
    engine.Frame(0.1f);  // still alive during this frame's routine phase
    engine.Frame(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    int a = 0, b = 0;
    RoutineId id = host->StartRoutine(CountFrames(&a));
    host->StartRoutine(CountFrames(&b));
    // The id ends only the first routine; the second, on the same component, goes on to 2.
    host->StopRoutine(id);
    engine.Frame(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllRoutines();
    engine.Frame(0.1f);
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
    bool scaled = false, real = false;
    host->StartRoutine(WaitThenMark(0.5f, false, &scaled));
    host->StartRoutine(WaitThenMark(0.5f, true, &real));
    // Ten frames of 0.1 s make one real second, well past both waits, but the scaled clock has not
    // moved. Afterwards the scaled wait still needs its full 0.5 s.
    engine.clock().timeScale = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    engine.clock().timeScale = 1;
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_FALSE(scaled);
    engine.Frame(0.1f);
    EXPECT_TRUE(scaled);  // exactly when five 0.1 s frames have passed
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastUntilTheNextFrame) {
    bool done = false;
    // A wait of zero seconds still suspends, so the mark is not set within StartRoutine.
    host->StartRoutine(WaitThenMark(0, false, &done));
    EXPECT_FALSE(done);
    engine.Frame(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    int steps = 0;
    object->SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(host->StartRoutine(CountFrames(&steps)), 0u);
    EXPECT_EQ(steps, 0);
}

TimedRoutine SwitchOffOwnObject(Ref<SceneObject> self, int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    // The routine is running while it switches its object off, so it goes on to the next co_await
    // and can be ended only there. The third count is never reached.
    self->SetActive(false);
    co_await NextFrame();
    ++*steps;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsThere) {
    int steps = 0;
    host->StartRoutine(SwitchOffOwnObject(Ref<SceneObject>(object), &steps));
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsByName) {
    static bool registered = [] {
        MethodTable::Register<Host>("Check", &Host::Check);
        return true;
    }();
    ASSERT_TRUE(registered);

    // Two frames reach 0.2 s, short of 0.25; the third reaches 0.3 and makes the call, after which
    // a one-time call is no longer pending.
    host->CallAfter("Check", 0.25f);
    EXPECT_TRUE(host->IsCallPending("Check"));
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(host->checks, 0);
    engine.Frame(0.1f);
    EXPECT_EQ(host->checks, 1);
    EXPECT_FALSE(host->IsCallPending("Check"));

    // At once (in this frame's timer phase), then every 0.5 s; inactive objects keep theirs.
    host->checks = 0;
    host->CallEvery("Check", 0, 0.5f);
    engine.Frame(0.1f);
    EXPECT_EQ(host->checks, 1);
    object->SetActive(false);
    // One second covers two more periods of 0.5 s, which with the first call makes three.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_EQ(host->checks, 3);
    host->CancelCalls("Check");
    engine.Frame(1.f);
    EXPECT_EQ(host->checks, 3);
}

TEST_F(RoutineTest, UnknownMethodNameSchedulesNothing) {
    // SetTicks is in the table, so it is refused for its parameter and not for an unknown name.
    MethodTable::Register<Host>("SetTicks", &Host::SetTicks);
    host->CallAfter("NoSuchMethod", 0);
    host->CallEvery("SetTicks", 0, 1);  // a timer passes no argument
    EXPECT_FALSE(host->IsCallPending("NoSuchMethod"));
    EXPECT_FALSE(host->IsCallPending("SetTicks"));
    EXPECT_EQ(engine.scheduler().timerCount(), 0u);
}

TEST_F(RoutineTest, ATimerKeepsCallingTheMethodItWasMadeFor) {
    MethodTable::Register<Host>("Check", &Host::Check);
    MethodTable::Register<Host>("Tick", &Host::Tick);
    host->CallEvery("Check", 0, 0.5f);
    host->CallEvery("Tick", 0.25f, 0.5f);
    // The table grows under the waiting timers, which hold their entries, not names.
    for (int i = 0; i < 300; ++i) {
        // If growth moved the entries, the waiting timers would be left pointing at the wrong
        // place.
        MethodTable::Register<Bystander>("Later" + std::to_string(i), &Bystander::Noop);
    }
    // One long frame covers both first calls, Check at 0 and Tick at 0.25.
    engine.Frame(0.3f);
    EXPECT_EQ(host->checks, 1);
    EXPECT_EQ(host->ticks, 1);
    // Cancelling goes by name: Tick loses its call at 0.75, while Check on the same component
    // keeps its timer.
    host->CancelCalls("Tick");
    EXPECT_TRUE(host->IsCallPending("Check"));
    EXPECT_FALSE(host->IsCallPending("Tick"));
    for (int i = 0; i < 7; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_EQ(host->checks, 3);  // at 0, 0.5 and 1.0
    EXPECT_EQ(host->ticks, 1);
}

TEST_F(RoutineTest, TimersEndWithTheirOwner) {
    MethodTable::Register<Host>("Check", &Host::Check);
    host->CallEvery("Check", 0, 0.1f);
    engine.Destroy(object);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(engine.scheduler().timerCount(), 0u);
}

}  // namespace
}  // namespace sk
