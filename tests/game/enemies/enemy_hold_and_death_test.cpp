// What the director's hold and release and an opponent's death do to its turning and firing.
#include <gtest/gtest.h>

#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_shooting.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skirmish::enemy_test {
namespace {

class HoldAndDeathTest : public EnemyTest {
  protected:
    // The opponent goes into the director's list by hand, since the test's hold and release are
    // calls on the director alone.
    void SetUp() override {
        EnemyTest::SetUp();
        o = Make(false);
        movement = o.root->AddComponent<EnemyMovement>();
        shooting = o.animator->object().AddComponent<EnemyShooting>();
        director->enemies.push_back(o.root);
    }
    // Returns the turning component's switch and expects the firing component and the animator to
    // agree with it, so one answer stands for all three. If they differ, the test fails here even
    // when the returned value is the one the caller wanted.
    bool Fighting() const {
        const bool m = movement->enabled();
        EXPECT_EQ(shooting->enabled(), m);
        EXPECT_EQ(o.animator->enabled(), m);
        return m;
    }

    Opponent o;
    EnemyMovement* movement = nullptr;
    EnemyShooting* shooting = nullptr;
};

TEST_F(HoldAndDeathTest, TheDirectorHoldsAndReleasesTurningFiringAndDecisionsTogether) {
    director->Enemy_DeActivate();
    EXPECT_FALSE(Fighting());
    director->EnemyActivate();
    EXPECT_TRUE(Fighting());
}

TEST_F(HoldAndDeathTest, DeathStopsFiringForGoodButNotTheTurning) {
    // Fighting() cannot serve here: it demands that the switches agree, and after this hit firing
    // is off while turning stays on.
    o.controller->Damage(100);
    EXPECT_FALSE(shooting->enabled());
    EXPECT_TRUE(movement->enabled());
}

}  // namespace
}  // namespace skirmish::enemy_test
