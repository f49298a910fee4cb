// The opponents' decision cycle on the shipped state graph: the six behaviours, the requests
// they make and where the transitions take them.
#include <gtest/gtest.h>

#include "tests/game/enemies/fighter_fixture.h"

namespace skirmish {
namespace {

using fighter_test::Dummy;
using fighter_test::Fighter;
using fighter_test::FighterTest;
using fighter_test::kDt;
using sk::Vector3;

class StatesTest : public FighterTest {
  protected:
    // An opponent on a floor at the origin with one way point of its own.
    void Arena(Vector3 at = {0, 0, 0}, Vector3 wayPoint = {6, 0, 0}) {
        Floor();
        me = MakeFighter(at);
        point = engine.CreateObject("WayPoint");
        point->transform().setPosition(wayPoint);
        me.root->GetComponent<EnemyController>()->WayPoints.push_back(&point->transform());
    }
    bool ReachState(const char* name, float seconds) {
        return RunUntil([&] { return me.InState(name); }, seconds);
    }
    float DistanceToMe(const sk::Transform& t) const {
        return sk::Distance(t.position(), me.root->transform().position());
    }

    Fighter me;
    sk::SceneObject* point = nullptr;
};

TEST_F(StatesTest, IdlePatrolChaseAttackAndBackToIdleWhenTheTargetDies) {
    Arena();
    RunFor(0.5f);
    EXPECT_TRUE(me.InState("Idle"));
    ASSERT_TRUE(ReachState("Walk", 0.2f));
    EXPECT_EQ(me.agent->destination(), Vector3(6, 0, 0));

    // In the way of the walk: within the patrol's range once the finder sees it.
    Dummy* target = MakeDummy({3, 0, 0});
    ASSERT_TRUE(ReachState("Chase", 1));
    EXPECT_FALSE(me.animator->GetBool(TagManager::WALKING_BOOL_ANIM));
    ASSERT_TRUE(ReachState("Shoot", 2));
    EXPECT_LT(DistanceToMe(target->transform()), 1.8f + 0.1f);
    EXPECT_TRUE(me.shooting->enabled());
    RunFor(1);
    EXPECT_GT(Count("Shot"), 0);

    target->dead = true;
    RunFor(2 * kDt);
    EXPECT_TRUE(me.InState("Idle"));
    EXPECT_FALSE(me.shooting->enabled());
    EXPECT_FALSE(me.animator->TriggerPending(TagManager::GO_IDLE_TRIGGER));
}

TEST_F(StatesTest, ATargetPullingAwayIsChasedAgain) {
    Arena();
    Dummy* target = MakeDummy({1.2f, 0, 0});
    ASSERT_TRUE(ReachState("Shoot", 2));
    target->transform().setPosition(me.root->transform().position() + Vector3{2.35f, 0, 0});
    ASSERT_TRUE(ReachState("Chase", 2 * kDt));
    EXPECT_FALSE(me.shooting->enabled());
}

TEST_F(StatesTest, ATargetCloserThanAThirdSendsItFleeingToThreeTimesTheWorldVector) {
    Arena({4, 0, 2});
    Dummy* target = MakeDummy({5, 0, 2});
    ASSERT_TRUE(ReachState("Shoot", 2));
    me.agent->speed = 0;  // holds it where it stands
    RunFor(0.2f);
    target->transform().setPosition(me.root->transform().position() + Vector3{-0.2f, 0, 0});
    RunFor(0.6f);  // the finder sees the target at its new place
    ASSERT_TRUE(me.InState("Flee"));
    const Vector3 p = me.root->transform().position();
    const Vector3 q = target->transform().position();
    EXPECT_EQ(me.agent->destination(), 3 * (p - q));

    target->transform().setPosition({-8, 0, -8});
    me.agent->speed = 3.5f;
    ASSERT_TRUE(ReachState("Idle", 4));
    EXPECT_LT(sk::Distance(me.root->transform().position(), 3 * (p - q)), 0.3f);
}

// The example of the flight rule: from (4, 0, 2), away from (3, 0, 2), to the point (3, 0, 0).
TEST_F(StatesTest, TheFlightPointIsAPointOfTheWorldNotAnOffset) {
    Arena({4, 0, 2});
    me.animator->setEnabled(false);
    MakeDummy({3, 0, 2});
    RunFor(kDt);
    me.animator->setEnabled(true);
    me.animator->SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    RunFor(kDt);
    ASSERT_TRUE(me.InState("Flee"));
    EXPECT_EQ(me.agent->destination(), Vector3(3, 0, 0));
}

// An arena far from the world's origin: 3 x (P - Q) lies nowhere near its mesh, so no path
// leads there and the flight ends where it began.
TEST_F(StatesTest, AFlightPointNoPathLeadsToEndsTheFlightAtOnce) {
    Floor({40, 0, 0}, 5);
    me = MakeFighter({40, 0, 0});
    me.animator->setEnabled(false);
    MakeDummy({38.5f, 0, 0});
    RunFor(kDt);
    me.animator->setEnabled(true);
    me.animator->SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    RunFor(kDt);
    ASSERT_TRUE(me.InState("Flee"));
    RunFor(kDt);
    EXPECT_TRUE(me.InState("Idle"));
    EXPECT_LT(sk::Distance(me.root->transform().position(), {40, 0, 0}), 0.05f);
}

TEST_F(StatesTest, ANearItemDrawsItThereAndItStandsDownOnArrival) {
    Arena();
    sk::SceneObject* item = MakeItem({0, 0, 2});
    ASSERT_TRUE(ReachState("RunForItem", 0.2f));
    EXPECT_EQ(me.agent->destination(), Vector3(0, 0, 2));
    ASSERT_TRUE(ReachState("Idle", 3));
    EXPECT_LT(DistanceToMe(item->transform()), 0.3f);
}

TEST_F(StatesTest, RunningForAnItemStandsDownWhenTheFinderTurnsToAnotherOpponent) {
    Arena();
    MakeItem({0, 0, 2.3f});
    ASSERT_TRUE(ReachState("RunForItem", 0.2f));
    me.agent->speed = 0;
    MakeDummy({0, 0, 1})->object().AddComponent<EnemyHealth>();
    ASSERT_TRUE(ReachState("Idle", 0.6f));
}

// An item the finder held when the hit came is no target to fight: the opponent stands down
// instead of standing in the state until the next hit.
TEST_F(StatesTest, AnAttackOnSomethingThatTakesNoDamageStandsDown) {
    Arena();
    me.animator->setEnabled(false);
    MakeItem({0, 0, 1.5f});
    RunFor(kDt);
    me.animator->setEnabled(true);
    me.animator->SetTrigger(TagManager::GO_SHOOT_STATE_TRIGGER);
    RunFor(kDt);
    ASSERT_TRUE(me.InState("Shoot"));
    RunFor(2 * kDt);
    EXPECT_FALSE(me.InState("Shoot"));
}

// Two requests pending together: the flight wins, the fight-back follows an update later. A
// fight-back asked while fighting is spent at once and does not pull it back later.
TEST_F(StatesTest, PendingRequestsAreAnsweredInTheirOrderAndNoneWaitsForALaterState) {
    Arena();
    MakeDummy({1.2f, 0, 0});
    ASSERT_TRUE(ReachState("Shoot", 2));
    me.animator->SetTrigger(TagManager::GO_SHOOT_STATE_TRIGGER);
    RunFor(kDt);
    EXPECT_EQ(me.animator->currentStateName(), "Shoot");
    EXPECT_FALSE(me.animator->TriggerPending(TagManager::GO_SHOOT_STATE_TRIGGER));

    me.animator->SetTrigger(TagManager::GO_SHOOT_STATE_TRIGGER);
    me.animator->SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    RunFor(kDt);
    EXPECT_EQ(me.animator->currentStateName(), "Flee");
    EXPECT_TRUE(me.animator->TriggerPending(TagManager::GO_SHOOT_STATE_TRIGGER));
    RunFor(kDt);
    EXPECT_EQ(me.animator->currentStateName(), "Shoot");
    EXPECT_FALSE(me.animator->TriggerPending(TagManager::RUN_AND_SEARCH_TRIGGER));
    EXPECT_FALSE(me.animator->TriggerPending(TagManager::GO_SHOOT_STATE_TRIGGER));
}

TEST_F(StatesTest, DeathIsNeverLeft) {
    Arena();
    MakeDummy({1.2f, 0, 0});
    ASSERT_TRUE(ReachState("Shoot", 2));
    me.animator->SetBool(TagManager::DEATH_BOOL_ANIM, true);
    me.animator->SetTrigger(TagManager::DEATH_TRIGGER);
    RunFor(kDt);
    ASSERT_TRUE(me.InState("Death"));
    for (sk::ParamId request :
         {TagManager::RUN_AND_SEARCH_TRIGGER, TagManager::GO_SHOOT_STATE_TRIGGER,
          TagManager::GO_RUN_FOR_ITEM_TRIGGER, TagManager::GO_IDLE_TRIGGER}) {
        me.animator->SetTrigger(request);
    }
    me.animator->SetBool(TagManager::CHASING_BOOL_ANIM, true);
    RunFor(0.5f);
    EXPECT_TRUE(me.InState("Death"));
}

}  // namespace
}  // namespace skirmish
