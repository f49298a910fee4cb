/*
 * Follows a box from its drawn hit count through bullets and bursts to its return on a free spot.
 * Hits come from bullets handed to OnVolumeEnter, from a real physics step, or from direct calls
 * of Damage. A burst drops an item and, except for a boss box, leaves a pending ReSpawnBox call,
 * so the later tests run the engine past the longest wait and look at the result. The director's
 * spawningList is shared state: tests overwrite it to decide which spots are free when the box
 * returns.
 */
#include "game/items/box_item_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/game/items/items_fixture.h"

namespace skirmish::items_test {
namespace {

using Ints = std::vector<int>;

class BoxTest : public ItemsTest {
  protected:
    // A bullet touching the box's volume, as the physics step hands it over.
    sk::SceneObject* Bullet() {
        sk::SceneObject* bullet = engine.CreateObject("Bullet");
        bullet->setTagId(TagManager::BULLET_TAG);
        bullet->AddComponent<sk::BoxCollider>()->isTrigger = true;
        return bullet;
    }
    // Hands a fresh bullet straight to the box without a physics step, so one call is exactly one
    // hit.
    void Shoot(Box& b) {
        sk::SceneObject* bullet = Bullet();
        b.controller->OnVolumeEnter(*bullet->GetComponent<sk::BoxCollider>());
        EXPECT_FALSE(bullet->activeSelf()) << "each bullet is removed on contact";
    }
    // What the last burst dropped; null as long as the box has not burst.
    sk::SceneObject* Item(const Box& b) const { return b.controller->gunpref.get(); }
};

// The two limits set on a box and the full set of counts they may produce.
struct CountBounds {
    int minCounts;
    int maxCounts;
    std::set<int> counts;  // every count drawn over many boxes
};

class BoxCountTest : public BoxTest, public ::testing::WithParamInterface<CountBounds> {};

TEST_P(BoxCountTest, TheHitCountRunsFromMinCountsToOneBelowMaxCounts) {
    std::set<int> drawn;
    // Sixty boxes make it practically certain that each of at most three possible counts turns up,
    // so the sets can be compared exactly.
    for (int i = 0; i < 60; ++i) {
        sk::SceneObject* root = engine.CreateDormant("Box");
        auto* box = root->AddComponent<BoxItemController>();
        box->minCounts = GetParam().minCounts;
        box->maxCounts = GetParam().maxCounts;
        // The count is drawn once the box comes to life, so the limits must be set before this.
        engine.BringToLife(*root);
        drawn.insert(box->totalHealthOfBox);
    }
    EXPECT_EQ(drawn, GetParam().counts);
}

// The upper limit is left out of the draw, so 29 and 30 give 29 alone, but equal limits give that
// number itself.
INSTANTIATE_TEST_SUITE_P(Bounds, BoxCountTest,
                         ::testing::Values(CountBounds{5, 8, {5, 6, 7}}, CountBounds{9, 9, {9}},
                                           CountBounds{29, 30, {29}}));

TEST_F(BoxTest, EachBulletCountsDownTheNumberAndTheFifthBurstsTheBox) {
    Box b = MakeBox(5);
    // The displays count from 0, so a box with 5 hits left shows entry 4.
    EXPECT_EQ(Shown(b), (Ints{4}));
    // Each pass begins with one hit more than `remaining`. In the first, the box goes from 5 to 4
    // and shows entry 3; in the last it goes to 1 and shows entry 0.
    for (int remaining = 4; remaining >= 1; --remaining) {
        Shoot(b);
        EXPECT_EQ(Shown(b), (Ints{remaining - 1}));
        EXPECT_TRUE(b.animator->TriggerPending(TagManager::HIT_TRIGGER));
        // Cleared by hand, so the next pass proves that its own bullet set the trigger.
        b.animator->ResetTrigger(TagManager::HIT_TRIGGER);
        EXPECT_TRUE(Standing(b));
        EXPECT_EQ(Item(b), nullptr);
    }
    Shoot(b);
    EXPECT_EQ(Shown(b), Ints{});
    EXPECT_TRUE(b.controller->IsDead());
    EXPECT_FALSE(b.body->activeSelf());
    EXPECT_FALSE(b.lid->activeSelf());
    EXPECT_FALSE(b.volume->enabled());
    EXPECT_TRUE(b.root->activeSelf()) << "the box's own object stays active";
    EXPECT_EQ(Roots("Burst"), 1);
    EXPECT_TRUE(b.controller->IsCallPending("ReSpawnBox"));
}

TEST_F(BoxTest, ABulletEnteringTheVolumeInAPhysicsStepIsOneHit) {
    Box b = MakeBox(6);
    sk::SceneObject* bullet = Bullet();
    // Puts the bullet inside the box, so the next frame's physics step reports the contact. One
    // hit takes 6 to 5, which shows entry 4; counting the contact twice would show entry 3.
    bullet->transform().setPosition(b.root->transform().position());
    engine.Frame(0.02f);
    EXPECT_EQ(Shown(b), (Ints{4}));
    EXPECT_FALSE(bullet->activeSelf());
}

TEST_F(BoxTest, TheBurstThrowsTheItemOutOfTheBoxAtItsTemplateScalePlusOne) {
    Box b = MakeBox(5);
    // Far more than the 5 hits left: surplus damage bursts the box like an exact hit.
    b.controller->Damage(60);
    sk::SceneObject* item = Item(b);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &b.root->transform());
    EXPECT_EQ(item->transform().localPosition(), (sk::Vector3{0, 0.2f, 0}));
    // The item's template scale of 0.5 plus 1 on each axis.
    EXPECT_EQ(item->transform().localScale(), (sk::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(item->GetComponent<ThrowRecorder>()->throws, 1);
}

TEST_F(BoxTest, ABossBoxDropsItsItemInPlaceAtScaleOnePointTwoAndNeverReturns) {
    Box b = MakeBox(5, true, {3, 0.5f, -2});
    b.controller->Damage(5);
    sk::SceneObject* item = Item(b);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), nullptr);
    EXPECT_EQ(item->transform().position(), (sk::Vector3{3, 0.5f, -2}));
    EXPECT_EQ(item->transform().localScale(), (sk::Vector3{1.2f, 1.2f, 1.2f}));
    EXPECT_EQ(item->GetComponent<ThrowRecorder>()->throws, 0);
    EXPECT_FALSE(b.controller->IsCallPending("ReSpawnBox"));
    // Longer than the longest respawn wait of 24 seconds, so a return would have happened by now.
    RunFor(30);
    EXPECT_FALSE(Standing(b));
}

// A second hit on a broken box (two colliders on its object, a direct call) would drop a
// second item and claim a second spot at its second respawn.
TEST_F(BoxTest, ABrokenBoxTakesNoFurtherHit) {
    Box b = MakeBox(5);
    b.controller->Damage(60);
    sk::SceneObject* first = Item(b);
    b.controller->Damage(60);
    EXPECT_EQ(Item(b), first);
    EXPECT_EQ(Roots("Burst"), 1);
    // Past the longest wait, so the respawn has run and must have claimed a single spot.
    RunFor(25);
    EXPECT_EQ(director->spawningList.size(), 1u);
}

TEST_F(BoxTest, AHitWithKillCreditIsRefusedWithAWarningAndChangesNothing) {
    Box b = MakeBox(7);
    // The warning has to reach stderr to be captured, so logging is switched on first.
    sk::Log::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    b.controller->Damage(3, true);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not supported"), std::string::npos);
    EXPECT_EQ(b.controller->_healthSystem->Health(), 7);
    EXPECT_EQ(Shown(b), (Ints{6}));
    EXPECT_FALSE(b.animator->TriggerPending(TagManager::HIT_TRIGGER));
}

// The director's way points are x = 10 and x = 20; the box keeps its own height. The wait is a
// whole number of seconds from 20 to 24.
TEST_F(BoxTest, TwentyToTwentyFourSecondsLaterTheBoxStandsAgainOnAFreeSpot) {
    // A fixed seed makes the waits repeatable, so that thirty bursts are sure to show the same
    // ones on each run.
    sk::Random::Seed(1);
    Box b = MakeBox(5, false, {0, 0.5f, 3});
    std::set<int> waits;
    for (int burst = 0; burst < 30; ++burst) {
        b.controller->Damage(60);
        // Held as a Ref because the item is destroyed during the wait: the Ref then tests false,
        // where a plain pointer would dangle.
        sk::Ref<sk::SceneObject> item = Item(b);
        // Set after the burst, since bursting frees the box's own spot in this list. With 0 taken,
        // spot 1 at x = 20 is the one left.
        director->spawningList = {0};  // spot 0 taken by another box
        int frames = 0;
        // At 0.02 seconds a frame the limit of 1500 is 30 seconds, which ends the loop if the box
        // does not return.
        while (!Standing(b) && frames < 1500) {
            engine.Frame(0.02f);
            ++frames;
        }
        waits.insert(static_cast<int>(std::lround(frames * 0.02)));
        EXPECT_EQ(b.root->transform().position(), (sk::Vector3{20, 0.5f, 0}));
        EXPECT_EQ(b.controller->boxNum, 1);
        EXPECT_EQ(director->spawningList, (Ints{0, 1}));
        EXPECT_FALSE(item) << "the item of the last burst is destroyed";
        EXPECT_EQ(b.controller->_healthSystem->Health(), 5);
        EXPECT_EQ(Shown(b), (Ints{4}));
    }
    EXPECT_EQ(waits, (std::set<int>{20, 21, 22, 23, 24}));
}

TEST_F(BoxTest, ALaterBurstFreesExactlyTheSpotTheBoxStoodOn) {
    Box b = MakeBox(5);
    b.controller->Damage(60);
    // The 7 belongs to no spot of this box and must survive. The respawn can take only spot 1,
    // giving 0, 7, 1, and the next burst removes just that 1.
    director->spawningList = {0, 7};
    RunFor(25);
    ASSERT_TRUE(Standing(b));
    b.controller->Damage(60);
    EXPECT_EQ(director->spawningList, (Ints{0, 7}));
}

TEST_F(BoxTest, ACollectedItemIsDestroyedWhenTheBoxRespawns) {
    Box b = MakeBox(5);
    b.controller->Damage(60);
    sk::Ref<sk::SceneObject> item = Item(b);
    // Switched off but not destroyed, like a collected item; the respawn must still destroy it.
    item->SetActive(false);
    RunFor(25);
    EXPECT_FALSE(item);
}

TEST_F(BoxTest, WithEverySpotClaimedTheBoxStaysBrokenAndTriesAgainAtTheNextRespawnTime) {
    Box b = MakeBox(5);
    b.controller->Damage(60);
    sk::Ref<sk::SceneObject> item = Item(b);
    director->spawningList = {0, 1};
    // Covers the first attempt, which comes after 24 seconds at the latest, but not a second,
    // which needs at least 20 more.
    RunFor(25);
    EXPECT_FALSE(Standing(b));
    EXPECT_TRUE(item) << "nothing of the respawn happened";
    EXPECT_TRUE(b.controller->IsCallPending("ReSpawnBox"));
    EXPECT_EQ(director->spawningList, (Ints{0, 1}));

    // Frees spot 0 at x = 10. The next attempt claims it at the end of the list, which therefore
    // reads 1, 0.
    director->RemoveDestroyed(0);
    RunFor(25);
    EXPECT_TRUE(Standing(b));
    EXPECT_EQ(b.root->transform().position().x, 10);
    EXPECT_EQ(director->spawningList, (Ints{1, 0}));
}

TEST_F(BoxTest, ABoxWithItsOwnSpotsRespawnsOnThoseAndNotOnTheDirectors) {
    sk::Random::Seed(3);
    sk::SceneObject* spot = engine.CreateObject("Spot");
    // Its x matches neither of the director's way points, and its height of 9 must be ignored: the
    // box takes x and z from the spot and keeps its own y of 0.
    spot->transform().setPosition({-6, 9, 4});
    sk::SceneObject* root = engine.CreateDormant("Box");
    root->AddComponent<sk::BoxCollider>()->isTrigger = true;
    auto* box = root->AddComponent<BoxItemController>();
    box->randomBoxGoPositions = {&spot->transform()};
    engine.BringToLife(*root);
    engine.Frame(0.02f);
    box->Damage(60);
    RunFor(25);
    EXPECT_EQ(root->transform().position(), (sk::Vector3{-6, 0, 4}));
}

}  // namespace
}  // namespace skirmish::items_test
