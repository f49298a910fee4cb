#include <algorithm>
#include <cmath>

#include "tests/engine/tween/tween_fixture.h"

namespace sk {
namespace {

TEST_F(TweenTest, JumpHopsJumpPowerAboveTheLineAndLandsOnTheEnd) {
    // Two hops of 2 units from (0,1,0) to (4,3,0): the line rises 2 units on the way.
    Transform& t = NewTransform({0, 1, 0});
    Tween::Jump(t, {4, 3, 0}, 2, 2, 1).SetEase(Ease::Linear);
    float highestAboveLine = 0;
    float xAtHighest = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        Frames(1, 0.01f);
        const Vector3 p = t.position();
        const float line = 1 + p.x * 0.5f;
        if (frame == 25 || frame == 75) {  // the middle of each hop
            EXPECT_NEAR(p.y - line, 2, 1e-3) << frame;
        }
        if (frame == 50) {  // between the hops: on the line
            EXPECT_NEAR(p.y, line, 1e-4);
        }
        EXPECT_NEAR(p.z, 0, 1e-6);
        EXPECT_NEAR(p.x, frame * 0.04f, 1e-4);  // steady along the ground
        if (p.y - line > highestAboveLine) {
            highestAboveLine = p.y - line;
            xAtHighest = p.x;
        }
    }
    EXPECT_NEAR(highestAboveLine, 2, 1e-3);
    EXPECT_NEAR(xAtHighest, 1, 0.05f);  // the first hop's top
    EXPECT_EQ(t.position().x, 4);
    EXPECT_EQ(t.position().y, 3);
}

class RotateTest : public TweenTest {
  protected:
    // The largest angle away from the start rotation over one second of the tween.
    float LargestTurn(Transform& t) {
        const Quaternion start = t.rotation();
        float largest = 0;
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            largest = std::max(largest, Quaternion::Angle(start, t.rotation()));
        }
        return largest;
    }
};

TEST_F(RotateTest, TheDefaultModeTakesAFullTurnAsNoTurn) {
    Transform& t = NewTransform();
    Tween::Rotate(t, {0, 0, 360}, 1).SetEase(Ease::Linear);
    EXPECT_LT(LargestTurn(t), 0.01f);
}

TEST_F(RotateTest, TheDefaultModeWrapsEachAngleToTheShortWay) {
    Transform& t = NewTransform();
    t.setEulerAngles({0, 0, 350});
    Tween::Rotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    EXPECT_NEAR(LargestTurn(t), 20, 0.01f);  // through 0, not back through 180
}

TEST_F(RotateTest, BeyondThreeSixtyTurnsByThePlainDifference) {
    Transform& t = NewTransform();
    Tween::Rotate(t, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(25);
    EXPECT_NEAR(t.eulerAngles().z, 180, 0.01f);
    Frames(25);
    EXPECT_TRUE(t.rotation() == Quaternion::identity());
}

TEST_F(RotateTest, AnEndlessRestartingTurnOfALightThatStartsUnrotatedNeverTurns) {
    Transform& t = NewTransform();
    Tween::Rotate(t, {0, 0, 360}, 1).SetLoops(-1, LoopType::Restart);
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        largest = std::max(largest, Quaternion::Angle(Quaternion::identity(), t.rotation()));
    }
    EXPECT_LT(largest, 0.01f);
}

}  // namespace
}  // namespace sk
