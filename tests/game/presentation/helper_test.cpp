/*
 * Tests the timed transitions that scale, turn and move scene objects, and the lookup of colours
 * by name. A transition is a routine handed to a Starter component, which starts it inside an
 * engine frame, and each later frame advances it by the scaled frame time. A table of transitions
 * lets the rules common to them, such as zero duration, long frames, stopped time and destroyed
 * objects, be checked in loops, while separate tests trace the values particular to one
 * transition. The frame that writes the end value leaves the routine running, and the next frame
 * ends it, which is why many tests run one frame more than the duration needs.
 */
#include "game/presentation/helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/engine.h"

namespace skirmish {
namespace {

using sk::Quaternion;
using sk::Ref;
using sk::SceneObject;
using sk::TimedRoutine;
using sk::Transform;
using sk::Vector3;

// Starts a routine from its OnFrame, the way game components do, so the first step sees the
// frame's delta time.
class Starter : public sk::Component {
  public:
    TimedRoutine pending;
    void OnFrame() override {
        // Relies on a moved-from routine no longer being valid, so each pending routine is started
        // once and later frames find nothing to start.
        if (pending.valid()) {
            StartRoutine(std::move(pending));
        }
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Routines are started by a component on runner, which no test destroys. When subject or target is
// destroyed, the routine therefore has to notice that by itself rather than stop along with its
// owner.
class HelperTest : public ::testing::Test {
  protected:
    sk::Engine engine;
    SceneObject* runner = engine.CreateObject("runner");
    Starter* starter = runner->AddComponent<Starter>();
    SceneObject* subject = engine.CreateObject("subject");
    SceneObject* target = engine.CreateObject("target");

    // The same point that the fixed-point entries in AllTransitions use, so one end value serves
    // for moves to a point and moves to an object.
    void SetUp() override { target->transform().setPosition({4, 0, 0}); }

    // On return the routine has already taken its first step of dt: with dt 0.25 and a duration of
    // 1, a transition stands a quarter of the way along.
    void StartInFrame(TimedRoutine routine, float dt) {
        starter->pending = std::move(routine);
        engine.Frame(dt);
    }
    size_t running() { return engine.scheduler().routineCount(); }
};

// One entry per transition: how to make it, which property it drives and where that ends.
struct Transition {
    std::string name;
    // Takes the object to change and a target to follow. Transitions towards fixed values ignore
    // the target.
    std::function<TimedRoutine(SceneObject&, Transform& target, float duration)> make;
    std::function<Vector3(const Transform&)> probe;
    Vector3 end;
};

Vector3 ScaleOf(const Transform& t) {
    return t.localScale();
}
Vector3 PositionOf(const Transform& t) {
    return t.position();
}
Vector3 EulerOf(const Transform& t) {
    return t.eulerAngles();
}

// The fixed starting values, scale one and rotation zero, match the pose the loop tests reset the
// subject to. If they differed, a routine at time scale zero would move the subject by writing its
// own start. The uneven scale {2, 3, 4} would reveal swapped axes.
std::vector<Transition> AllTransitions() {
    return {
        {"ScaleChanger",
         [](SceneObject& o, Transform&, float d) {
             return Helper::ScaleChanger(&o, Vector3::one(), {2, 3, 4}, d);
         },
         ScaleOf, Vector3{2, 3, 4}},
        {"RotationChanger",
         [](SceneObject& o, Transform&, float d) {
             return Helper::RotationChanger(&o, Vector3::zero(), {0, 90, 0}, d);
         },
         EulerOf, Vector3{0, 90, 0}},
        {"MovetoPoint",
         [](SceneObject& o, Transform&, float d) {
             return Helper::MovetoPoint(&o, {4, 0, 0}, d);
         },
         PositionOf, Vector3{4, 0, 0}},
        {"MovetoMovingObject",
         [](SceneObject& o, Transform& t, float d) {
             return Helper::MovetoMovingObject(&o.transform(), &t, d);
         },
         PositionOf, Vector3{4, 0, 0}},
        {"MovetoMovingObjectWithRising",
         [](SceneObject& o, Transform& t, float d) {
             return Helper::MovetoMovingObjectWithRising(&o, &t, d);
         },
         PositionOf, Vector3{4, 0, 0}},
        {"MovetoPointWithRising",
         [](SceneObject& o, Transform&, float d) {
             return Helper::MovetoPointWithRising(&o, {4, 0, 0}, d);
         },
         PositionOf, Vector3{4, 0, 0}},
    };
}

// The name has to be one from the table, because the search result is dereferenced directly. The
// table is static so that the returned reference stays valid after the call.
const Transition& TransitionNamed(std::string_view name) {
    static const std::vector<Transition> all = AllTransitions();
    return *std::find_if(all.begin(), all.end(),
                         [&](const Transition& t) { return t.name == name; });
}

TEST_F(HelperTest, ScaleChangerWritesFromTheStartingFrameAndEndsTheFrameAfterReachingTheEnd) {
    StartInFrame(Helper::ScaleChanger(subject, Vector3::zero(), Vector3::one(), 1), 0.25f);
    // Each pass checks the value first and then runs a frame. The fourth value, 1, is seen with
    // the routine still running, and the frame after it ends the routine.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.f}) {
        SCOPED_TRACE(expected);
        ExpectNear(subject->transform().localScale(), {expected, expected, expected}, 1e-6f);
        EXPECT_EQ(running(), 1u);
        engine.Frame(0.25f);
    }
    EXPECT_EQ(running(), 0u);
    ExpectNear(subject->transform().localScale(), Vector3::one(), 1e-6f);
}

TEST_F(HelperTest, ADurationOfZeroOrLessWritesNothingAndEndsAtOnce) {
    // None of these values is a start or end value of a transition, so any write at all would show
    // up.
    subject->transform().setPosition({1, 2, 3});
    subject->transform().setLocalScale({5, 5, 5});
    subject->transform().setRotation(Quaternion::Euler(0, 30, 0));
    for (const Transition& transition : AllTransitions()) {
        for (float duration : {0.f, -1.f}) {
            SCOPED_TRACE(transition.name + " " + std::to_string(duration));
            const Vector3 before = transition.probe(subject->transform());
            StartInFrame(transition.make(*subject, target->transform(), duration), 0.25f);
            EXPECT_EQ(running(), 0u);
            ExpectNear(transition.probe(subject->transform()), before);
        }
    }
}

TEST_F(HelperTest, AFrameLongerThanTheDurationWritesTheEndValueAtOnce) {
    for (const Transition& transition : AllTransitions()) {
        SCOPED_TRACE(transition.name);
        subject->transform().setPosition(Vector3::zero());
        subject->transform().setLocalScale(Vector3::one());
        subject->transform().setRotation(Quaternion::identity());
        // A step of 0.25 s is two and a half times the duration, so progress has to be capped at
        // the end; uncapped, the moves would overshoot to x = 10.
        StartInFrame(transition.make(*subject, target->transform(), 0.1f), 0.25f);
        ExpectNear(transition.probe(subject->transform()), transition.end);
        engine.Frame(0.25f);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(HelperTest, AtTimeScaleZeroEveryTransitionStandsStillUntilTimeRunsAgain) {
    for (const Transition& transition : AllTransitions()) {
        SCOPED_TRACE(transition.name);
        subject->transform().setPosition(Vector3::zero());
        subject->transform().setLocalScale(Vector3::one());
        subject->transform().setRotation(Quaternion::identity());
        const Vector3 start = transition.probe(subject->transform());
        // Set before the start, so even the first step has a delta of zero and progress stays at
        // 0.
        sk::Time::setTimeScale(0);
        StartInFrame(transition.make(*subject, target->transform(), 1), 0.25f);
        for (int frame = 0; frame < 10; ++frame) {
            engine.Frame(0.25f);
        }
        ExpectNear(transition.probe(subject->transform()), start);
        EXPECT_EQ(running(), 1u);

        // Restores normal speed for the rest of this pass and for the next transition. Four frames
        // of 0.25 s then make up the full duration of 1, which shows that the stopped frames
        // counted for nothing.
        sk::Time::setTimeScale(1);
        for (int frame = 0; frame < 4; ++frame) {
            engine.Frame(0.25f);
        }
        ExpectNear(transition.probe(subject->transform()), transition.end);
        engine.Frame(0.25f);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(HelperTest, DestroyingTheMovedObjectEndsEveryTransition) {
    for (const Transition& transition : AllTransitions()) {
        SCOPED_TRACE(transition.name);
        SceneObject* doomed = engine.CreateObject("doomed");
        StartInFrame(transition.make(*doomed, target->transform(), 1), 0.25f);
        engine.Destroy(doomed);
        // Two frames are needed: the object still exists while routines run in the first, and the
        // second finds it gone.
        engine.Frame(0.25f);
        engine.Frame(0.25f);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(HelperTest, DestroyingTheTargetEndsTheMoveWhereItWas) {
    for (const char* name : {"MovetoMovingObject", "MovetoMovingObjectWithRising"}) {
        SCOPED_TRACE(name);
        const Transition& transition = TransitionNamed(name);
        subject->transform().setPosition(Vector3::zero());
        SceneObject* doomed = engine.CreateObject("doomed");
        doomed->transform().setPosition({4, 0, 0});
        StartInFrame(transition.make(*subject, doomed->transform(), 1), 0.25f);
        engine.Destroy(doomed);
        engine.Frame(0.25f);  // the target still exists during this frame's routines
        // Taken after the second step, half way along at t = 0.5. The next frame must end the
        // routine without another write.
        const Vector3 last = subject->transform().position();
        engine.Frame(0.25f);
        EXPECT_EQ(running(), 0u);
        ExpectNear(subject->transform().position(), last);
        // Rules out a jump to the target's last position when the target disappears.
        EXPECT_LT(last.x, 4.f);
    }
}

TEST_F(HelperTest, ArcMovesRiseAboveTheLineAndLandOnTheEnd) {
    for (const char* name : {"MovetoPointWithRising", "MovetoMovingObjectWithRising"}) {
        SCOPED_TRACE(name);
        const Transition& transition = TransitionNamed(name);
        subject->transform().setPosition(Vector3::zero());
        StartInFrame(transition.make(*subject, target->transform(), 1), 0.25f);
        // The points lie on a circle about (2, -1), one unit below the middle of the line, with
        // radius √5 = 2.236. Half way the height is 2.236 - 1 = 1.236. The quarter points divide
        // the arc into equal angles, so x is 0.824 there and not 1.
        for (Vector3 expected : {Vector3{0.824f, 0.902f, 0}, Vector3{2, 1.236f, 0},
                                 Vector3{3.176f, 0.902f, 0}, Vector3{4, 0, 0}}) {
            ExpectNear(subject->transform().position(), expected, 2e-3f);
            engine.Frame(0.25f);
        }
        EXPECT_EQ(running(), 0u);
    }
}

// Start and end coincide, so the arc has no length to divide by. A NaN position would fail these
// checks too, since EXPECT_NEAR does not accept it.
TEST_F(HelperTest, ArcToTheStartingPointKeepsTheObjectInPlace) {
    const Vector3 here{1, 2, 3};
    subject->transform().setPosition(here);
    StartInFrame(Helper::MovetoPointWithRising(subject, here, 1), 0.25f);
    for (int frame = 0; frame < 4; ++frame) {
        ExpectNear(subject->transform().position(), here, 1e-5f);
        engine.Frame(0.25f);
    }
    EXPECT_EQ(running(), 0u);
    ExpectNear(subject->transform().position(), here, 1e-5f);
}

TEST_F(HelperTest, MoveToMovingObjectEndsOnTheTargetAsReadInTheLastStep) {
    StartInFrame(Helper::MovetoMovingObject(&subject->transform(), &target->transform(), 1), 0.25f);
    struct Step {
        float targetX;    // where the target is during the step
        float expectedX;  // lerp(0, target, t) for this step's t
    };
    // The start stays fixed at 0 while the target is read anew in each step: 8 · 0.5 = 4, 12 ·
    // 0.75 = 9, 16 · 1 = 16. By the fourth entry the routine is over, so moving the target to 20
    // changes nothing.
    const Step steps[] = {{8, 4}, {12, 9}, {16, 16}, {20, 16}};
    ExpectNear(subject->transform().position(), {1, 0, 0});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.targetX);
        target->transform().setPosition({step.targetX, 0, 0});
        engine.Frame(0.25f);
        ExpectNear(subject->transform().position(), {step.expectedX, 0, 0});
    }
    EXPECT_EQ(running(), 0u);
}

TEST_F(HelperTest, RotationChangerInterpolatesEachAngleWithoutWrapping) {
    StartInFrame(Helper::RotationChanger(subject, {0, 350, 0}, {0, 10, 0}, 1), 0.25f);
    // Yaw goes from 350 down to 10 by 85 degrees a step: 350 - 85 = 265, then 180, 95 and 10. The
    // shorter way, 20 degrees through 0, is not taken.
    for (float yaw : {265.f, 180.f, 95.f, 10.f}) {
        SCOPED_TRACE(yaw);
        EXPECT_EQ(subject->transform().rotation(), Quaternion::Euler(0, yaw, 0));
        engine.Frame(0.25f);
    }
    EXPECT_EQ(running(), 0u);
}

class FadeInTest : public HelperTest {
  protected:
    // Creation order sets the child order, which FadeIn walks from the back, so last changes
    // before first.
    SceneObject* first = engine.CreateObject("first", &subject->transform());
    SceneObject* last = engine.CreateObject("last", &subject->transform());

    // Reading x is enough, because these tests scale from one to zero evenly on all axes.
    float firstScale() const { return first->transform().localScale().x; }
    float lastScale() const { return last->transform().localScale().x; }
};

TEST_F(FadeInTest, ScalesTheLastChildFirstAfterTheOpeningPause) {
    StartInFrame(Helper::FadeIn(Vector3::zero(), subject, 0.2f), 0.1f);
    struct Expected {
        float first, last;
        bool running;
    };
    // Frames 2..10 of 0.1 s: 0.3 s pause, then per child 0.2 s of scaling and a 0.1 s pause.
    const Expected frames[] = {
        {1, 1, true},    {1, 1, true}, {1, 0.5f, true}, {1, 0, true},  {1, 0, true},
        {0.5f, 0, true}, {0, 0, true}, {0, 0, true},    {0, 0, false},
    };
    // Frame 1 was spent in StartInFrame. The pause is over in frame 4, which already scales the
    // last child by 0.1/0.2, to half; frame 5 brings it to 0. Frame 6 falls in the pause between
    // children, and frame 7 starts on the first child.
    int frame = 2;
    for (const Expected& e : frames) {
        SCOPED_TRACE(frame++);
        engine.Frame(0.1f);
        EXPECT_NEAR(firstScale(), e.first, 1e-5f);
        EXPECT_NEAR(lastScale(), e.last, 1e-5f);
        EXPECT_EQ(running() == 1, e.running);
    }
}

TEST_F(FadeInTest, WaitsTheSameWithNothingToScale) {
    struct Case {
        const char* name;
        bool removeChildren;
        float duration;
        int endFrame;  // frame (0.1 s each, started in frame 1) in which the routine ends
    };
    // Without children only the opening pause of 0.3 s remains, ending in frame 4. With two
    // children and no duration, each child still costs its 0.1 s pause, so the end moves to frame
    // 6.
    const Case cases[] = {{"no children", true, 0.2f, 4}, {"zero duration", false, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = engine.CreateObject("parent");
        if (!c.removeChildren) {
            engine.CreateObject("a", &parent->transform());
            engine.CreateObject("b", &parent->transform());
        }
        StartInFrame(Helper::FadeIn(Vector3::zero(), parent, c.duration), 0.1f);
        for (int frame = 2; frame < c.endFrame; ++frame) {
            engine.Frame(0.1f);
            EXPECT_EQ(running(), 1u) << "frame " << frame;
        }
        engine.Frame(0.1f);
        EXPECT_EQ(running(), 0u);
        // A zero duration must leave the children at their original scale rather than jump to the
        // end scale.
        for (const Transform* child : parent->transform().children()) {
            ExpectNear(child->localScale(), Vector3::one());
        }
    }
}

TEST_F(FadeInTest, StandsStillAtTimeScaleZeroPausesIncluded) {
    StartInFrame(Helper::FadeIn(Vector3::zero(), subject, 0.2f), 0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);  // first write: last child at half size
    // Time stops in the middle of scaling the last child, so both its half size and the untouched
    // first child have to hold for all 20 frames.
    sk::Time::setTimeScale(0);
    for (int frame = 0; frame < 20; ++frame) {
        engine.Frame(0.1f);
    }
    EXPECT_NEAR(lastScale(), 0.5f, 1e-5f);
    EXPECT_NEAR(firstScale(), 1, 1e-5f);
    EXPECT_EQ(running(), 1u);
    sk::Time::setTimeScale(1);
    // One frame of 0.1 s supplies the missing half of the 0.2 s, so progress resumed from where it
    // stood.
    engine.Frame(0.1f);
    EXPECT_NEAR(lastScale(), 0, 1e-5f);
}

TEST_F(FadeInTest, EndsWhenTheParentIsDestroyed) {
    StartInFrame(Helper::FadeIn(Vector3::zero(), subject, 0.2f), 0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // By now the last child is half scaled, so the routine loses the parent in the middle of its
    // work. As with the other transitions, two frames pass before it has to be gone.
    engine.Destroy(subject);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(running(), 0u);
}

// An unknown name gives the same all-zero colour as "clear", so a caller cannot tell the two apart
// from the result. Names are compared whole apart from case: "red " with a trailing space does not
// match. Both spellings of gray are accepted.
TEST(HelperToColor, NamesMatchInAnyCaseAndUnknownNamesGiveClear) {
    struct Case {
        const char* name;
        sk::Color expected;
    };
    const Case cases[] = {
        {"red", {1, 0, 0, 1}},
        {"Green", {0, 1, 0, 1}},
        {"BLUE", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"YeLLow", {1, 235.f / 255, 4.f / 255, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"Grey", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
        {"purple", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"red ", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sk::Color got = Helper::ToColor(c.name);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

}  // namespace
}  // namespace skirmish
