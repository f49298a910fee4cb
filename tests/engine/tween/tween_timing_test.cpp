/*
 * Drives tweens frame by frame and checks when they start, where they land and when they end. A
 * table of tween kinds is crossed with a table of timings, so a new kind needs just one more row
 * to get the whole landing check. The tests after it take one rule each: rotation, zero duration,
 * the default curve, starting order, time scale and snapping. Where a test names no step, Frames
 * uses the default one, and fifty of those make one second.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace sk {
namespace {

// One kind of tween: how to start it toward its end, and what its target reads meanwhile.
struct Kind {
    std::string name;
    // Takes both possible targets so that all kinds share one signature; the Transform kinds
    // ignore the float, and Value ignores the Transform.
    std::function<Tween(Transform&, float& value, float duration)> start;
    std::function<Vector3(Transform&, float value)> read;
    // Compared bit for bit with what read returns, so it has to repeat the literals given in
    // start.
    Vector3 end;
};

const Kind kKinds[] = {
    {"Move",
     [](Transform& t, float&, float d) {
         return Tween::Move(t, {1.1f, -2.3f, 7.7f}, d);
     },
     [](Transform& t, float) { return t.position(); },
     {1.1f, -2.3f, 7.7f}},
    {"Scale",
     [](Transform& t, float&, float d) {
         return Tween::Scale(t, {0.3f, 1.7f, 2.9f}, d);
     },
     [](Transform& t, float) { return t.localScale(); },
     {0.3f, 1.7f, 2.9f}},
    {"Jump",
     [](Transform& t, float&, float d) {
         return Tween::Jump(t, {-4.1f, 0.7f, 3.3f}, 1.5f, 3, d);
     },
     [](Transform& t, float) { return t.position(); },
     {-4.1f, 0.7f, 3.3f}},
    {"Value",
     [](Transform&, float& v, float d) {
         // Holds a reference to the caller's float, so that float must live until the tween has
         // ended.
         return Tween::Value(0.1f, 0.7f, d, [&v](float x) { v = x; });
     },
     [](Transform&, float v) { return Vector3(v, 0, 0); },
     {0.7f, 0, 0}},
};

// Exact, not within a tolerance: the last update sets the end value itself.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndInTheFrameThatReachesTheEndTime) {
    struct Timing {
        float duration, dt;
        // For example 0.1 / 0.03 is 3.33, so the fourth frame, and 0.4 s at sixty frames a second
        // is the 24th. The first row expects frame 50 even when the summed steps fall slightly
        // short.
        int frames;  // the frame in which time first reaches the duration
        Ease ease;
    } timings[] = {
        {1.0f, 0.02f, 50, Ease::Linear},  // fifty float steps fall just short of 1 s
        {0.1f, 0.03f, 4, Ease::OutBack},  // overshooting curve, uneven step
        {0.4f, 1.f / 60, 24, Ease::InOutFlash},
        {0.5f, 0.02f, 25, Ease::Unset},
    };
    for (const Kind& kind : kKinds) {
        for (const Timing& timing : timings) {
            SCOPED_TRACE(kind.name + " over " + std::to_string(timing.duration));
            // A fresh target for each pass, so an end value left by the previous tween cannot
            // satisfy the checks.
            Transform& t = NewTransform({0.2f, 0.4f, 0.6f});
            float value = 0;
            int completed = 0;
            Tween tween =
                kind.start(t, value, timing.duration).SetEase(timing.ease).OnComplete([&completed] {
                    ++completed;
                });
            // Stops one frame early: a tween that ends too soon fails here, one that ends too late
            // fails after the next frame.
            Frames(timing.frames - 1, timing.dt);
            EXPECT_TRUE(tween.IsActive());
            EXPECT_EQ(completed, 0);
            EXPECT_FALSE(kind.read(t, value) == kind.end);
            Frames(1, timing.dt);
            ExpectExactly(kind.read(t, value), kind.end);
            EXPECT_FALSE(tween.IsActive());
            EXPECT_EQ(completed, 1);
            // Extra frames show that a finished tween neither reports completion again nor moves
            // its target.
            Frames(3, timing.dt);
            EXPECT_EQ(completed, 1);
            ExpectExactly(kind.read(t, value), kind.end);
        }
    }
}

TEST_F(TweenTest, RotateLandsOnItsEndRotationInTheLastFrame) {
    Transform& t = NewTransform();
    const Quaternion end = Quaternion::Euler(30, 250, -40);
    Tween tween = Tween::Rotate(t, {30, 250, -40}, 1.f).SetEase(Ease::Linear);
    Frames(49);
    EXPECT_GT(Quaternion::Angle(t.rotation(), end), 1);
    Frames(1);
    // Compared by component, since an angle between the two would hide small differences and a
    // flipped sign of the whole quaternion.
    EXPECT_EQ(t.rotation().x, end.x);
    EXPECT_EQ(t.rotation().y, end.y);
    EXPECT_EQ(t.rotation().z, end.z);
    EXPECT_EQ(t.rotation().w, end.w);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ZeroDurationLandsInTheFirstUpdate) {
    float alpha = 0;
    int completed = 0;
    // The returned handle is dropped; the tween runs without anyone holding it.
    Tween::Value(0, 1, 0, [&alpha](float a) { alpha = a; }).OnComplete([&] { ++completed; });
    EXPECT_EQ(alpha, 0);  // nothing happens before the frame's tween phase
    Frames(1);
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenNamingNoEaseFollowsOutQuad) {
    float v = 0;
    Tween::Value(0, 10, 1, [&v](float x) { v = x; });
    Frames(25);
    // Half the time on OutQuad gives 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5; a linear tween
    // would read 5.
    EXPECT_NEAR(v, 7.5f, 1e-4);
}

// Starts a linear move in its OnFrame, once.
class StartsAMove : public Component {
  public:
    void OnFrame() override {
        // OnFrame can run in many frames, and a second move would compete with the first.
        if (!started) {
            started = true;
            Tween::Move(transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
        }
    }
    bool started = false;
};

TEST_F(TweenTest, ATweenStartedInUpdateMovesInTheSameFrame) {
    SceneObject* o = engine.CreateObject("mover");
    o->AddComponent<StartsAMove>();
    Frames(1);  // OnFirstFrame only; OnFrame runs too, then the tween phase
    // One unit in one second, linearly, is kDt after one step. A tween that waited for the next
    // frame would still read 0.
    EXPECT_NEAR(o->transform().position().x, kDt, 1e-6);
}

TEST_F(TweenTest, TheStartValueIsReadAtTheFirstUpdate) {
    Transform& t = NewTransform({0, 0, 0});
    Tween::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    t.setPosition({5, 0, 0});  // after the call, before the first update
    Frames(25);
    // Halfway from 5 to 10. Had the start been taken at the call, this would be 5.
    EXPECT_NEAR(t.position().x, 7.5f, 1e-4);
}

TEST_F(TweenTest, DurationsAreScaledSeconds) {
    Time::setTimeScale(0.5f);
    Transform& t = NewTransform();
    Tween tween = Tween::Move(t, {1, 0, 0}, 1).SetEase(Ease::Linear);
    // Fifty steps at half speed are 0.5 scaled seconds, so the tween is halfway and still active.
    Frames(50);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-5);
    EXPECT_TRUE(tween.IsActive());
    Time::setTimeScale(0);
    Frames(10);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-5);
}

TEST_F(TweenTest, SnappingMovesInWholeUnits) {
    Transform& t = NewTransform();
    Tween::Move(t, {10, -3, 0}, 1, /*snapping=*/true).SetEase(Ease::Linear);
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        const Vector3 p = t.position();
        // ASSERT stops at the first fractional frame instead of reporting up to fifty.
        ASSERT_EQ(p.x, std::round(p.x));
        ASSERT_EQ(p.y, std::round(p.y));
    }
    ExpectExactly(t.position(), {10, -3, 0});
}

}  // namespace
}  // namespace sk
