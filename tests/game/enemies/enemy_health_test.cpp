/*
 * Hits opponents, mostly through their controller, and checks what follows on their labels, bar,
 * material and animator, and in the counts and banners of the flow manager and the director. The
 * arena is built anew for each test, with the director counting three opponents, so one death
 * leaves two. Effects that take time are watched by stepping frames, and tests whose result hangs
 * on chance seed the random generator first so that they repeat.
 */
#include "game/enemies/enemy_health.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "game/player/bullet.h"
#include "game/player/gun_so.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skirmish {
namespace {

using enemy_test::EnemyTest;
using enemy_test::Opponent;

const sk::ParamId kShooting = TagManager::SHOOTING_BOOL_ANIM;
const sk::ParamId kFightBack = TagManager::GO_SHOOT_STATE_TRIGGER;

TEST_F(EnemyTest, AnOrdinaryOpponentShowsFullHealthAndANameFromTheList) {
    Opponent o = Make(false);
    EXPECT_EQ(o.health->current_health_txt->text(), "100");
    EXPECT_EQ(o.health->max_health_txt->text(), "/100");
    EXPECT_EQ(o.health->health_slider->maxValue(), 100);
    EXPECT_EQ(o.health->health_slider->value(), 100);
    const auto& names = EnemyHealth::names;
    EXPECT_NE(std::find(names.begin(), names.end(), o.health->_my_name), names.end());
    EXPECT_EQ(o.health->name_of_User->text(), o.health->_my_name);
    // Make leaves this field unset, so the opponent has found the view on its Body child by
    // itself, and not the one on its Ring.
    EXPECT_EQ(o.health->myMaterial.get(), o.body);
    EXPECT_EQ(names.front(), std::string("Jooe"));
    EXPECT_EQ(names.back(), std::string("Ziaa_34"));
}

TEST_F(EnemyTest, EveryNameCanBeDrawn) {
    std::vector<bool> drawn(EnemyHealth::kNameCount);
    // With a fixed seed the 400 draws are the same on each run, so the test cannot miss a name by
    // bad luck.
    sk::Random::Seed(7);
    for (int i = 0; i < 400; ++i) {
        Opponent o = Make(false);
        const auto& names = EnemyHealth::names;
        // The position in the list is the index of the flag. A name outside the list would give an
        // index past the end, so the test relies on names being drawn from it.
        drawn[static_cast<size_t>(std::find(names.begin(), names.end(), o.health->_my_name) -
                                  names.begin())] = true;
        engine.Destroy(o.root);
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), EnemyHealth::kNameCount);
}

TEST_F(EnemyTest, ItsJoiningIsAnnouncedInTheFeedWithItsName) {
    Opponent o = Make(false);
    // The comment does not have to appear at once; it must be there, exactly once, after 2.6
    // seconds.
    RunFor(2.6f);
    ASSERT_EQ(director->spawnParent->children().size(), 1u);
    EXPECT_EQ(director->spawnParent->object().GetComponentInChildren<sk::Text>()->text(),
              o.health->_my_name + " : Joined");
}

TEST_F(EnemyTest, AHitShowsTheNumberLowersTheBarFlashesRedAndTurnsItToFight) {
    Opponent o = Make(false);
    o.controller->Damage(30);
    EXPECT_EQ(o.health->current_health_txt->text(), "70");
    EXPECT_EQ(o.health->health_slider->value(), 70);
    EXPECT_EQ(o.body->material.get(), &red);
    EXPECT_TRUE(o.animator->TriggerPending(kFightBack));
    EXPECT_EQ(flow->myKillCount, 0);
    EXPECT_EQ(Roots("Popup"), 1);
    // Four frames, 0.08 seconds, are still within the flash; the fifth, at 0.1, ends it.
    RunFor(0.08f);
    EXPECT_EQ(o.body->material.get(), &red);
    RunFor(0.02f);
    // The flash ends on the opponent's white material and does not bring back the grey it started
    // with.
    EXPECT_EQ(o.body->material.get(), &white);
}

struct ThresholdCase {
    // It becomes the end of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    int damage;  // of 100
    bool fightsBack;
};
// GoogleTest finds this by the type's namespace and uses it to print the case in failure messages.
void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyThresholdTest : public EnemyTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(EnemyThresholdTest, AboveTwentyPercentLeftItTurnsToFight) {
    const ThresholdCase& c = GetParam();
    Opponent o = Make(false);
    // Shooting is switched on beforehand because a flight switches it off, which makes a flight
    // visible.
    o.animator->SetBool(kShooting, true);
    o.controller->Damage(c.damage);
    EXPECT_EQ(o.animator->TriggerPending(kFightBack), c.fightsBack);
    if (c.damage == 80) {  // at exactly 20 percent there is no flight draw either
        EXPECT_TRUE(o.animator->GetBool(kShooting));
        EXPECT_FALSE(o.animator->TriggerPending(TagManager::RUN_AND_SEARCH_TRIGGER));
    }
}

// The cases close in on the limit from both sides: 79 damage leaves 21 and it fights back, 80
// leaves exactly 20 and it does not.
INSTANTIATE_TEST_SUITE_P(Left, EnemyThresholdTest,
                         ::testing::Values(ThresholdCase{"Seventy", 30, true},
                                           ThresholdCase{"TwentyOne", 79, true},
                                           ThresholdCase{"ExactlyTwenty", 80, false},
                                           ThresholdCase{"Fifteen", 85, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyTest, BelowTwentyPercentAboutOneHitInFifteenSendsItFleeing) {
    Opponent o = Make(false);
    sk::Random::Seed(11);
    int fled = 0;
    constexpr int kHits = 1500;
    for (int i = 0; i < kHits; ++i) {
        // Refilling first means that each hit of 85 leaves 15 of 100 again, below the limit and
        // never fatal.
        o.health->AddHealth(100);
        o.animator->SetBool(kShooting, true);
        // A trigger stays pending until it is reset, so without this one flight would be counted
        // again in the rounds after it.
        o.animator->ResetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
        o.controller->Damage(85);
        const bool flight = o.animator->TriggerPending(TagManager::RUN_AND_SEARCH_TRIGGER);
        // Fleeing and giving up shooting must happen together or not at all.
        EXPECT_EQ(flight, !o.animator->GetBool(kShooting));
        fled += flight ? 1 : 0;
    }
    // One in 15 of 1500 hits is 100 expected flights; the bounds allow from 51 to 199.
    EXPECT_GT(fled, kHits / 15 / 2);
    EXPECT_LT(fled, kHits / 15 * 2);
}

class EnemyDeathTest : public EnemyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyDeathTest, TheFatalHitRunsTheDeathStepsAndOnlyThePlayerIsCredited) {
    const bool byPlayer = GetParam();
    RunFor(0.02f);                    // the director's first frame: the count shows 3
    std::vector<std::string> labels;  // which labels changed, in order
    // The observer is shared by all labels and writes to a local list, so it is removed below
    // before that list goes away.
    sk::Text::SetObserver([&labels](const sk::Text& t) { labels.push_back(t.object().name()); });
    Opponent o = Make(false, {2, 0, 3});
    // Building the opponent also sets labels; clearing drops those, so that what remains comes
    // from the hit.
    labels.clear();
    o.controller->Damage(100, byPlayer);
    sk::Text::SetObserver({});

    EXPECT_EQ(flow->myKillCount, byPlayer ? 1 : 0);
    EXPECT_EQ(director->enemyCount, 2);
    EXPECT_EQ(flow->kalanOyuncu->text(), "2");
    // Without a kill by the player there may be no such entry, and the search gives the end of the
    // list. That is why the order is compared for the player alone; there a missing entry fails,
    // as the end is not before the other.
    const auto kills = std::find(labels.begin(), labels.end(), "Kills");
    const auto remaining = std::find(labels.begin(), labels.end(), "Remaining");
    ASSERT_NE(remaining, labels.end());
    if (byPlayer) {
        EXPECT_LT(kills, remaining);  // the kill is counted before the count drops
    }
    EXPECT_TRUE(o.controller->IsDead());
    const std::vector<sk::SceneObject*> heads = Named(*o.root, "HeadShot");
    ASSERT_EQ(heads.size(), 1u);
    // The effect stands 0.4 above the opponent's own position of (2, 0, 3).
    EXPECT_EQ(heads[0]->transform().position(), sk::Vector3(2, 0.4f, 3));
    EXPECT_FALSE(o.health->circleObject->activeSelf());
    const std::vector<sk::SceneObject*> coins = Named(*o.root, "Coin");
    ASSERT_EQ(coins.size(), 4u);
    // The template's position is kept as a local one under the opponent.
    EXPECT_EQ(coins[0]->transform().localPosition(), sk::Vector3(0.5f, 0, 0));
    EXPECT_TRUE(o.animator->GetBool("isDeath"));
    EXPECT_TRUE(o.animator->TriggerPending(TagManager::DEATH_TRIGGER));
    EXPECT_FALSE(o.root->GetComponent<sk::BoxCollider>()->enabled());
    EXPECT_FALSE(o.health->health_slider->object().activeSelf());
    EXPECT_FLOAT_EQ(o.root->GetComponent<sk::NavAgent>()->radius, 0.001f);
    // Unlike the head shot and the coins, this effect has no parent, so it does not hang on the
    // opponent's object.
    EXPECT_EQ(Roots("DeathFx"), 1);
    EXPECT_TRUE(o.root->transform().children()[4]->object().activeSelf());  // not a boss
}

INSTANTIATE_TEST_SUITE_P(Killer, EnemyDeathTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Player" : "Other"; });

TEST_F(EnemyTest, AHitOnAnOpponentAlreadyDeadChangesNothing) {
    Opponent o = Make(false);
    // 120 is more than the full 100, so this hit kills, and the two after it must add no count,
    // coin, effect or popup.
    o.controller->Damage(120, true);
    o.controller->Damage(50, true);
    o.controller->Damage(50);
    EXPECT_EQ(director->enemyCount, 2);
    EXPECT_EQ(flow->myKillCount, 1);
    EXPECT_EQ(Named(*o.root, "Coin").size(), 4u);
    EXPECT_EQ(Roots("DeathFx"), 1);
    EXPECT_EQ(Roots("Popup"), 1);
}

TEST_F(EnemyTest, TwoLethalBulletsInOnePhysicsStepCountOneDeath) {
    GunSO gun;
    gun.damageAmount = 100;
    Opponent o = Make(false, {0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        sk::SceneObject* shot = engine.CreateDormant("Bullet");
        auto* volume = shot->AddComponent<sk::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.2f, 0.2f, 0.2f};
        Bullet* bullet = shot->AddComponent<Bullet>();
        // With no speed both bullets stay inside the opponent's collider, so both touch it in the
        // same step.
        bullet->_bulletSpeed = 0;
        bullet->gunSO = &gun;
        engine.BringToLife(*shot);
        bullet->BulletFired({0, 0, -1}, true);
    }
    engine.Frame(0.02f);
    EXPECT_TRUE(o.controller->IsDead());
    // Two counted deaths would leave 1 here, and 8 coins below.
    EXPECT_EQ(director->enemyCount, 2);
    EXPECT_EQ(flow->myKillCount, 1);
    EXPECT_EQ(Named(*o.root, "Coin").size(), 4u);
}

TEST_F(EnemyTest, TheBossIsAnnouncedNeverFlashesAndItsDefeatHidesItsFourthAndFifthChild) {
    Opponent o = Make(true);
    EXPECT_EQ(o.health->name_of_User->text(), "BOSS");
    EXPECT_TRUE(o.health->_my_name.empty());
    engine.Frame(0.02f);
    EXPECT_TRUE(flow->bossAppeared->activeSelf());
    // With the frame before it this makes 2.92 seconds, and the next 0.12 make 3.04, so the banner
    // must go at about three seconds.
    RunFor(2.9f);
    EXPECT_TRUE(flow->bossAppeared->activeSelf());
    RunFor(0.12f);
    EXPECT_FALSE(flow->bossAppeared->activeSelf());
    EXPECT_TRUE(director->spawnParent->children().empty());  // no joined comment

    o.controller->Damage(40);
    EXPECT_EQ(o.body->material.get(), &grey);
    // The player's bullets reach the boss through the plain form: no kill credit.
    o.controller->Damage(60);
    EXPECT_EQ(flow->myKillCount, 0);
    EXPECT_EQ(director->enemyCount, 2);
    EXPECT_TRUE(flow->bossDefeated->activeSelf());
    const auto& children = o.root->transform().children();
    EXPECT_FALSE(children[4]->object().activeSelf());
    EXPECT_FALSE(children[5]->object().activeSelf());
    EXPECT_FALSE(children[2]->object().activeSelf());  // the ring, hidden at any death
    EXPECT_TRUE(children[1]->object().activeSelf());
    EXPECT_EQ(Named(*o.root, "Coin").size(), 4u);
    RunFor(3.02f);
    EXPECT_FALSE(flow->bossDefeated->activeSelf());
}

TEST_F(EnemyTest, ABossLeavingWithItsSceneTakesItsBannerDown) {
    Opponent o = Make(true);
    engine.Frame(0.02f);
    ASSERT_TRUE(flow->bossAppeared->activeSelf());
    // The boss goes long before the banner's three seconds are up. The banner belongs to the flow
    // manager's object, so it would not vanish along with the boss.
    engine.Destroy(o.root);
    engine.Frame(0.02f);
    EXPECT_FALSE(flow->bossAppeared->activeSelf());
}

TEST_F(EnemyTest, ArmourRaisesTheBarAndTheCurrentLabelButNotTheMaximumLabel) {
    Opponent o = Make(false);
    // Current health rises with the maximum, from 100 of 100 to 120 of 120, so the opponent still
    // counts as full.
    o.health->AddMaxHealth(20);
    EXPECT_EQ(o.health->current_health_txt->text(), "120");
    EXPECT_EQ(o.health->health_slider->maxValue(), 120);
    EXPECT_EQ(o.health->health_slider->value(), 120);
    EXPECT_EQ(o.health->max_health_txt->text(), "/100");
    EXPECT_TRUE(o.health->CheckFullHP());
}

TEST_F(EnemyTest, HealingThroughTheContractLeavesTheBarUntilTheNextHit) {
    Opponent o = Make(false);
    o.controller->Damage(50);
    o.controller->Heal(30);
    EXPECT_EQ(o.health->_healthSystem->Health(), 80);
    EXPECT_EQ(o.health->current_health_txt->text(), "50");
    EXPECT_EQ(o.health->health_slider->value(), 50);
    // The hit works from the real health, not the shown one: 80 - 10 = 70, and the label catches
    // up.
    o.controller->Damage(10);
    EXPECT_EQ(o.health->current_health_txt->text(), "70");
}

TEST_F(EnemyTest, WithoutWayPointsOfItsOwnItPatrolsTheDirectors) {
    Opponent plain = Make(false);
    EXPECT_EQ(plain.controller->WayPoints, director->wayPoints);

    sk::SceneObject* root = engine.CreateDormant("Authored");
    auto* authored = root->AddComponent<EnemyController>();
    sk::Transform* own = &engine.CreateObject("own")->transform();
    // The list is filled before the object comes to life, so start-up finds it in place and leaves
    // it as it is.
    authored->WayPoints = {own};
    engine.BringToLife(*root);
    EXPECT_EQ(authored->WayPoints, std::vector<sk::Ref<sk::Transform>>{own});
}

}  // namespace
}  // namespace skirmish
