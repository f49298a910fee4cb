#include "tests/engine/tween/tween_fixture.h"

namespace sk {
namespace {

// A linear move of x from 0 to 1 over one second, loops as given.
class TweenLoopTest : public TweenTest {
  protected:
    Transform& t = NewTransform();
    int completed = 0;

    Tween Start(int loops, LoopType type) {
        return Tween::Move(t, {1, 0, 0}, 1)
            .SetEase(Ease::Linear)
            .SetLoops(loops, type)
            .OnComplete([this] { ++completed; });
    }
    float x() const { return t.position().x; }
};

TEST_F(TweenLoopTest, EndlessRestartBeginsEachLoopAgainFromTheStart) {
    Tween tween = Start(-1, LoopType::Restart);
    Frames(25);
    EXPECT_NEAR(x(), 0.5f, 1e-5);
    Frames(25 + 13);  // 1.26 s: a quarter into the second loop
    EXPECT_NEAR(x(), 0.26f, 1e-5);
    Frames(500);
    EXPECT_NEAR(x(), 0.26f, 1e-4);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenLoopTest, ALongFrameCarriesTheRemainderIntoTheNextLoop) {
    Start(-1, LoopType::Restart);
    Frames(1, 0.3f);
    Frames(4, 0.3f);  // 1.5 s
    EXPECT_NEAR(x(), 0.5f, 1e-5);
}

TEST_F(TweenLoopTest, AFiniteCountPlaysThatManyTimesThenCompletesOnTheEnd) {
    Tween tween = Start(3, LoopType::Restart);
    Frames(125);  // 2.5 s
    EXPECT_NEAR(x(), 0.5f, 1e-4);
    Frames(24);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);  // 3 s
    EXPECT_EQ(x(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLoopTest, YoyoRunsEveryOtherLoopBackward) {
    Start(2, LoopType::Yoyo);
    Frames(63);  // 1.26 s: a quarter of the way back
    EXPECT_NEAR(x(), 0.74f, 1e-4);
    Frames(37);  // 2 s: back at the start, exactly
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoopTest, ZeroAndOneLoopBothPlayOnce) {
    for (int loops : {0, 1}) {
        completed = 0;
        t.setPosition({});
        Start(loops, LoopType::Restart);
        Frames(50);
        EXPECT_EQ(completed, 1) << loops;
        EXPECT_EQ(x(), 1);
    }
}

}  // namespace
}  // namespace sk
