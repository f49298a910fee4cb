#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace sk {
namespace {

using Log = std::vector<std::string>;

TEST_F(TweenTest, ATweenWhoseTargetDiesStopsWithoutCallbacks) {
    Transform& t = NewTransform();
    int updates = 0, completions = 0;
    Tween move =
        Tween::Move(t, {5, 0, 0}, 1).OnUpdate([&updates] { ++updates; }).OnComplete([&completions] {
            ++completions;
        });
    Frames(10);
    engine.Destroy(&t.object());
    Frames(1);  // the object goes at the end of this frame: its tween still ran in it
    const int updatesBefore = updates;
    Frames(60);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    move.SetEase(Ease::Linear).Kill(true);  // a handle of a dead tween is inert
    EXPECT_EQ(completions, 0);
}

// Holds a value that a value tween bound to it writes.
class Gauge : public Component {
  public:
    float value = 0;
};

TEST_F(TweenTest, AValueTweenBoundWithSetTargetDiesWithItsTarget) {
    Gauge* gauge = engine.CreateObject("gauge")->AddComponent<Gauge>();
    int completions = 0;
    Tween::Value(0, 1, 1, [gauge](float v) { gauge->value = v; })
        .SetTarget(*gauge)
        .OnComplete([&completions] { ++completions; });
    Frames(5);
    engine.Destroy(gauge);
    Frames(100);  // the setter would write through a dead pointer: ASan watches
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AMoveBoundElsewhereStillDiesWithTheTransformItMoves) {
    Gauge* owner = engine.CreateObject("owner")->AddComponent<Gauge>();
    Transform& t = NewTransform();
    int updates = 0;
    Tween::Move(t, {1, 0, 0}, 1).SetTarget(*owner).OnUpdate([&updates] { ++updates; });
    engine.Destroy(&t.object());
    Frames(1);
    Frames(5);  // ASan watches the dead transform
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ASetterThatKillsItsTweenStopsItBeforeItsCallbacks) {
    int updates = 0, completions = 0;
    Tween self;
    self = Tween::Value(0, 1, 0.1f,
                        [&self](float v) {
                            if (v > 0.5f) {
                                self.Kill();
                            }
                        })
               .SetEase(Ease::Linear)
               .OnUpdate([&updates] { ++updates; })
               .OnComplete([&completions] { ++completions; });
    Frames(10);
    EXPECT_EQ(updates, 2);  // 0.2 and 0.4; the update at 0.6 killed it first
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksRunValueThenUpdateThenCompleteAndTweensFinishInCreationOrder) {
    Log log;
    for (const char* name : {"a", "b"}) {
        Tween::Value(
            0, 1, 0.04f,
            [&log, name](float v) {
                log.push_back(std::string(name) + ".value " + std::to_string(v).substr(0, 3));
            })
            .SetEase(Ease::Linear)
            .OnUpdate([&log, name] { log.push_back(std::string(name) + ".update"); })
            .OnComplete([&log, name] { log.push_back(std::string(name) + ".complete"); });
    }
    Frames(2);
    EXPECT_EQ(log, (Log{"a.value 0.5", "a.update", "b.value 0.5", "b.update", "a.value 1.0",
                        "a.update", "a.complete", "b.value 1.0", "b.update", "b.complete"}));
}

TEST_F(TweenTest, ATweenStartedByACallbackBeginsNextFrame) {
    float second = -1;
    Tween::Value(0, 1, 0, [](float) {}).OnComplete([&second] {
        Tween::Value(0, 1, 1, [&second](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(second, -1);
    Frames(1);
    EXPECT_NEAR(second, kDt, 1e-6);
}

// What the spawning callback below works on, behind one pointer: a capture that small lives
// inside the callback's own storage, so a record that moved would take it along.
struct Spawning {
    std::vector<Transform*> targets;
    Tween spawner;
    int spawns = 0;
    int started = 0;
};

TEST_F(TweenTest, CallbacksMayStartAndKillTweensFreely) {
    Spawning s;
    for (int i = 0; i < 8; ++i) {
        s.targets.push_back(&NewTransform());
    }
    // On its first update it grows the pool far past its spare records, then reads its
    // capture, completes itself and kills others; ASan watches for a moved record.
    s.spawner = Tween::Move(*s.targets[0], {1, 0, 0}, 1).OnUpdate([state = &s] {
        for (int i = 0; i < 300; ++i) {
            Tween::Move(*state->targets[1 + i % 7], {0, 1, 0}, 1).OnUpdate([state] {
                ++state->started;
            });
        }
        ++state->spawns;
        state->spawner.Kill(true);
        Tween::Kill(*state->targets[1]);
    });
    Frames(2);
    EXPECT_EQ(s.spawns, 1);
    EXPECT_EQ(s.targets[0]->position().x, 1);  // completed by its own callback
    EXPECT_EQ(s.started, 300 - 43);            // the 43 on targets[1] were killed before they ran
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletesOnRequest) {
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    int completions = 0;
    auto count = [&completions] { ++completions; };
    Tween first = Tween::Move(a, {4, 0, 0}, 1).OnComplete(count);
    Tween::Scale(a, {2, 2, 2}, 1).OnComplete(count);
    Tween other = Tween::Move(b, {4, 0, 0}, 1).OnComplete(count);
    Frames(10);

    first.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(completions, 0);

    EXPECT_EQ(Tween::Kill(a, /*complete=*/true), 1);  // the scale: the move is gone already
    EXPECT_TRUE(a.localScale() == Vector3(2, 2, 2));
    EXPECT_EQ(completions, 1);

    other.Kill(/*complete=*/true);
    EXPECT_EQ(b.position().x, 4);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tween::Kill(b), 0);
}

TEST_F(TweenTest, InitReservesButNeverLimits) {
    Tween::Init(true, true, LogBehaviour::Verbose, 200, 125);
    Transform& t = NewTransform();
    for (int i = 0; i < 300; ++i) {
        Tween::Move(t, {1, 0, 0}, 1);
    }
    Frames(1);
    EXPECT_EQ(Tween::ActiveCount(), 300);
}

TEST(TweenHandleTest, AHandleFromAnEarlierEngineFindsNothingInTheNext) {
    Tween old;
    {
        Engine first;
        old = Tween::Move(first.CreateObject("o")->transform(), {1, 0, 0}, 5);
        EXPECT_TRUE(old.IsActive());
    }
    Engine second;
    Tween::Move(second.CreateObject("o")->transform(), {1, 0, 0}, 5);  // same slot
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenTest, BadArgumentsAreReportedAndFallBackToSafeValues) {
    Transform& t = NewTransform();
    struct Case {
        std::function<Tween()> start;
        std::string message;
        bool startsATween;
    } cases[] = {
        {[&] {
             return Tween::Move(t, {1, 0, 0}, -1);
         },
         "Tween.Move: duration", true},
        {[&] {
             return Tween::Move(t, {1, 0, 0}, NAN);
         },
         "Tween.Move: duration", true},
        {[&] {
             return Tween::Jump(t, {1, 0, 0}, 1, 0, 1);
         },
         "Tween.Jump: numJumps", true},
        {[&] { return Tween::Value(0, 1, 1, nullptr); }, "Tween.Value: a value tween needs", false},
        {[&] { return Tween::Move(t, {}, 1).SetLoops(-4); }, "Tween.SetLoops", true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Tween tween = c.start();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(tween.IsActive(), c.startsATween) << c.message;
    }
    // A negative duration is no duration: the move lands in the next frame.
    Tween::Kill(t);
    testing::internal::CaptureStderr();
    Tween::Move(t, {3, 0, 0}, -1);
    testing::internal::GetCapturedStderr();
    Frames(1);
    EXPECT_EQ(t.position().x, 3);
}

}  // namespace
}  // namespace sk
