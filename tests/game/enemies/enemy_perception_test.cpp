// The finder's choice of target, the path turning and the firing step of an opponent.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/time.h"
#include "game/enemies/anmaiton_event_controller.h"
#include "tests/game/enemies/fighter_fixture.h"

namespace skirmish {
namespace {

using fighter_test::Dummy;
using fighter_test::Fighter;
using fighter_test::FighterTest;
using fighter_test::kDt;
using sk::Vector3;

// An opponent at the origin facing +z whose states stay out of the way: only the components
// under test act.
class PerceptionTest : public FighterTest {
  protected:
    // The animation controller is switched off rather than left out, because these tests still
    // read and set its triggers and bools.
    void SetUp() override {
        FighterTest::SetUp();
        me = MakeFighter({0, 0, 0});
        me.animator->setEnabled(false);
    }
    bool RunForItemAsked() const {
        return me.animator->TriggerPending(TagManager::GO_RUN_FOR_ITEM_TRIGGER);
    }
    sk::Transform* Target() const { return me.finder->foundedTarget.get(); }

    Fighter me;
};

// One layout around the opponent at the origin, with the target and the item request a single
// search must produce.
struct FinderCase {
    const char* name;
    std::vector<Vector3> dummies;  // listed to the overlap query in this order
    std::vector<Vector3> items;    // after the dummies
    bool wall = false;             // across +z at 1 unit
    int expected = -1;             // index into dummies then items; -1 for none
    bool runForItem = false;
    friend void PrintTo(const FinderCase& c, std::ostream* os) { *os << c.name; }
};

class FinderChoice : public PerceptionTest, public ::testing::WithParamInterface<FinderCase> {};

// Candidates are collected in the order they are created, dummies before items, so that an
// expected index points at the right one: with one dummy and one item, 0 is the dummy and 1 the
// item.
TEST_P(FinderChoice, KeepsTheNearestVisibleCandidateOrNone) {
    const FinderCase& c = GetParam();
    std::vector<sk::Transform*> candidates;
    for (Vector3 at : c.dummies) {
        candidates.push_back(&MakeDummy(at)->transform());
    }
    for (Vector3 at : c.items) {
        candidates.push_back(&MakeItem(at)->transform());
    }
    if (c.wall) {
        MakeWall({0, 0, 1});
    }
    engine.Frame(kDt);
    // Clears any request left pending by the frame, so the one checked below can only come from
    // the direct call to the search.
    me.animator->ResetTrigger(TagManager::GO_RUN_FOR_ITEM_TRIGGER);
    me.finder->CheckTargetAround();
    EXPECT_EQ(Target(), c.expected < 0 ? nullptr : candidates[static_cast<size_t>(c.expected)]);
    EXPECT_EQ(RunForItemAsked(), c.runForItem);
}

// The wall is 3 units wide and centred on x = 0, so it covers x from -1.5 to 1.5 at z = 1. In the
// case with a hidden nearest dummy it blocks the one at (0, 0, 1.5) but not the one at (2.2, 0,
// 0). The expected -1 shows that the search picks by distance first and does not fall back to the
// next candidate in view.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinderChoice,
    ::testing::Values(
        FinderCase{"AnotherOpponentInSightNotItsOwnBody", {{0, 0, 2}}, {}, false, 0},
        FinderCase{"NothingWithinReach", {{0, 0, 2.8f}}, {}, false, -1},
        FinderCase{"ATieGoesToTheOneListedFirst", {{1, 0, 1}, {-1, 0, 1}}, {}, false, 0},
        FinderCase{"TheNearerOfTwo", {{0, 0, 2}, {1.5f, 0, 0}}, {}, false, 1},
        FinderCase{"AVisibleItemIsATargetAndDrawsTheOpponent", {}, {{0, 0, 2}}, false, 0, true},
        FinderCase{"AnItemBehindAWallStillDrawsItButIsNoTarget", {}, {{0, 0, 2}}, true, -1, true},
        FinderCase{"TheNearestHiddenLeavesNoTargetThoughAFartherOneIsInView",
                   {{0, 0, 1.5f}, {2.2f, 0, 0}},
                   {},
                   true,
                   -1},
        FinderCase{"AFartherItemDrawsNothing", {{0, 0, 1}}, {{0, 0, 2}}, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerceptionTest, ACandidateExactlyBehindLeavesThePreviousTarget) {
    sk::Transform* previous = &MakeDummy({0, 0, 2.4f})->transform();
    engine.Frame(kDt);
    me.finder->CheckTargetAround();
    ASSERT_EQ(Target(), previous);
    // At 1 unit this dummy is nearer than the previous target at 2.4, so distance alone would pick
    // it. It lies exactly opposite the opponent's forward direction, and the old target stays.
    MakeDummy({0, 0, -1});
    engine.Frame(kDt);
    me.finder->CheckTargetAround();
    EXPECT_EQ(Target(), previous);
}

// The dummy appears at 0.1 s and is found by the search at 0.5 s, seen here at 0.6 s. Moved out of
// reach, it is still held at 0.9 s and dropped only after the search at 1.0 s, seen at 1.2 s.
TEST_F(PerceptionTest, TheSearchRunsTwiceASecondAndHoldsItsTargetInBetween) {
    RunFor(0.1f);
    Dummy* dummy = MakeDummy({0, 0, 1});
    RunFor(0.3f);  // the search at 0.5 s has not come yet
    EXPECT_EQ(Target(), nullptr);
    RunFor(0.2f);
    EXPECT_EQ(Target(), &dummy->transform());
    dummy->transform().setPosition({0, 0, 5});
    RunFor(0.3f);
    EXPECT_EQ(Target(), &dummy->transform());
    RunFor(0.3f);
    EXPECT_EQ(Target(), nullptr);
}

TEST_F(PerceptionTest, PathTurningClosesItsFractionPerStepAndNeverLetsTheAgentTurn) {
    EXPECT_FALSE(me.agent->updateRotation);
    me.agent->SetDestination({5, 0, 0});  // 90 degrees to the right
    engine.Frame(kDt);
    // One step with the default factor: 1 x 0.02 of the remaining 90 degrees.
    EXPECT_NEAR(me.root->transform().eulerAngles().y, 1.8f, 0.05f);
    // 25 x 0.02 gives a fraction of 0.5. After the first step 90 - 1.8 = 88.2 degrees remain, so
    // this step adds 44.1 and ends near 45.9.
    me.movement->_rotationFactorPerFrame = 25;  // half of what is left per step
    engine.Frame(kDt);
    EXPECT_NEAR(me.root->transform().eulerAngles().y, 1.8f + 0.5f * 88.2f, 0.1f);
}

class FiringTest : public PerceptionTest {
  protected:
    // The finder holds `target` from now on, searching no more.
    void Hold(sk::Transform* target) {
        // The repeating search writes the same field, so unless it is cancelled it would soon
        // replace the target set here.
        me.finder->CancelCalls();
        me.finder->foundedTarget = target;
    }
    // Runs frames and notes the game time at the end of each one in which the number of Shot
    // objects in the scene has grown. It relies on fired bullets staying in the scene, and two
    // bullets in one frame would give one entry. The small margin in the loop bound keeps rounding
    // from adding a frame: 2.2 s is 110 steps.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> times;
        int seen = Count("Shot");
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
            if (Count("Shot") > seen) {
                seen = Count("Shot");
                times.push_back(sk::Time::time());
            }
        }
        return times;
    }
    bool Shooting() const { return me.animator->GetBool(TagManager::SHOOTING_BOOL_ANIM); }
};

TEST_F(FiringTest, AttemptsComeStrictlyMoreThanOneIntervalApartAndABlockedOneCostsAFullOne) {
    engine.Frame(kDt);
    sk::SceneObject* wall = MakeWall({0, 0, 1});
    Hold(&MakeDummy({0, 0, 2})->transform());
    RunFor(0.6f);  // the first attempt, blocked by the wall, restarted the interval
    // The saved time moved although no bullet left, so it marks the last attempt and not the last
    // shot. The next attempt is measured from it.
    const float blocked = me.shooting->SavedTime;
    ASSERT_GT(blocked, 0.5f);
    EXPECT_EQ(Count("Shot"), 0);
    engine.Destroy(wall);
    const std::vector<float> times = ShotTimes(2.2f);
    // Three shots give at least two gaps for the loop below to measure.
    ASSERT_GE(times.size(), 3u);
    // Each bullet leaves 0.1 s after its attempt.
    EXPECT_GT(times[0] - 0.1f - blocked, 0.5f - 1e-4f);
    // Half a second is 25 steps, and the interval must be strictly exceeded, so the next attempt
    // falls on the 26th step, 0.52 s later. The upper limit of 0.53 leaves no room for another
    // step.
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.5f) << i;
        EXPECT_LT(times[i] - times[i - 1], 0.5f + 1.5f * kDt) << i;
    }
}

struct ConeCase {
    const char* name;
    float viewAngles;
    Vector3 target;
    bool fires;
    friend void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.name; }
};

class FiringCone : public FiringTest, public ::testing::WithParamInterface<ConeCase> {};

// The snap turn comes before the cone test, so only a cone of 0 refuses a target it can see.
TEST_P(FiringCone, SnapsTowardTheTargetThenFiresIfTheConeHoldsIt) {
    const ConeCase& c = GetParam();
    me.shooting->viewAngles = c.viewAngles;
    Hold(&MakeDummy(c.target)->transform());
    // Long enough for two attempts, near 0.52 s and 1.04 s, and for their bullets to leave.
    RunFor(1.3f);
    // The opponent stands at the origin, so the target's position doubles as the direction to it.
    // The turn is expected even in the case that does not fire.
    EXPECT_LT(sk::Angle(me.root->transform().forward(), c.target), 0.1f);
    EXPECT_EQ(Count("Shot") > 0, c.fires);
}

// The target to the side starts 90 degrees off, far outside a cone of 10, and is still fired at
// because the turn has already brought it ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiringCone,
    ::testing::Values(ConeCase{"AheadWithANarrowCone", 10, {0, 0, 2}, true},
                      ConeCase{"BehindWithTheFullCircle", 360, {0, 0, -2}, true},
                      ConeCase{"ToTheSideWithANarrowCone", 10, {2, 0, 0}, true},
                      ConeCase{"AheadWithNoConeAtAll", 0, {0, 0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiringTest, TheBulletLeavesATenthLaterFromTheMuzzleOfTheGunHeldThen) {
    Dummy* dummy = MakeDummy({1, 0, 2});
    Hold(&dummy->transform());
    // The saved time is 0 until the first attempt, so this stops on the very frame in which the
    // attempt is made.
    ASSERT_TRUE(RunUntil([&] { return me.shooting->SavedTime > 0; }, 1));
    me.shooting->gunSO = &rifle;  // changed during the wait
    // Four frames end at 0.08 s, short of the 0.1 s delay; the two after them reach 0.12 s and
    // pass it.
    RunFor(0.08f);
    EXPECT_EQ(Count("OtherShot"), 0);
    RunFor(0.04f);
    ASSERT_EQ(Count("OtherShot"), 1);
    EXPECT_EQ(Count("Shot"), 0);
    const Bullet* bullet = Find("OtherShot")->GetComponent<Bullet>();
    EXPECT_FALSE(bullet->isPlayerBullet);
    EXPECT_LT(sk::Distance(bullet->transform().position(), me.muzzle->position()), 1e-4f);
    // The bullet's field is compared as a direction from the muzzle to the dummy. Only the angle
    // is checked, not its length.
    EXPECT_LT(sk::Angle(bullet->_targetPos, dummy->transform().position() - me.muzzle->position()),
              0.01f);
}

TEST_F(FiringTest, AShotUnderWayStillLeavesWhenFiringIsSwitchedOffButNotWhenItsTargetIsGone) {
    Dummy* first = MakeDummy({0, 0, 2});
    Hold(&first->transform());
    ASSERT_TRUE(RunUntil([&] { return me.shooting->SavedTime > 0; }, 1));
    me.shooting->setEnabled(false);
    RunFor(0.12f);
    EXPECT_EQ(Count("Shot"), 1);

    me.shooting->setEnabled(true);
    // The saved time is no longer 0, so a second attempt shows only as a rise above this value.
    const float before = me.shooting->SavedTime;
    ASSERT_TRUE(RunUntil([&] { return me.shooting->SavedTime > before; }, 1));
    // The target goes after the attempt and before the bullet, so a count still at 1 means the
    // second bullet was dropped during the wait.
    engine.Destroy(&first->object());
    RunFor(0.12f);
    EXPECT_EQ(Count("Shot"), 1);
}

TEST_F(FiringTest, WithoutATargetIsShootingIsClearedEveryStep) {
    Hold(nullptr);
    for (int i = 0; i < 3; ++i) {
        // Set again before each frame, so a component that cleared the flag just once would fail
        // on the second pass.
        me.animator->SetBool(TagManager::SHOOTING_BOOL_ANIM, true);
        engine.Frame(kDt);
        EXPECT_FALSE(Shooting()) << i;
    }
}

// The saved time starts at 0, so the first interval counts from the start of the game clock. Its
// 0.5 s equals the pistol's fire rate. The first step beyond that is 0.52 s and the bullet follows
// at about 0.62 s, within the 0.03 s allowed around 0.6.
TEST_F(FiringTest, TheFirstAttemptComesOnceTheGameTimeExceedsTheInterval) {
    EXPECT_EQ(me.shooting->SavedTime, 0);
    EXPECT_EQ(me.shooting->DelayTime, 0.5f);
    Hold(&MakeDummy({0, 0, 2})->transform());
    const std::vector<float> times = ShotTimes(1);
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0], 0.5f + 0.1f, 1.5f * kDt);
}

TEST_F(FiringTest, TheClipEventSwitchesFiringBackOn) {
    me.shooting->setEnabled(false);
    // The event component goes on the model, the object that also carries the firing component it
    // switches on.
    me.animator->object().AddComponent<AnmaitonEventController>()->StartShotingAgain();
    EXPECT_TRUE(me.shooting->enabled());
}

}  // namespace
}  // namespace skirmish
