#include "game/player/player_weapon_manager.h"

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/presentation/rotate_around_y.h"
#include "game/tools/tutorial_script.h"
#include "tests/game/items/gun_fixture.h"

namespace skirmish {
namespace {

using sk::Vector3;
using test::kStep;

class PlayerWeaponManagerTest : public test::GunTest {
  protected:
    // The level under way: the default pistol is in hand.
    void Armed() { RunFor(PlayerWeaponManager::kDefaultGunDelay + 2 * kStep); }

    // An opponent's body on the target layer, 1.5 units ahead of the player.
    void TargetAhead() {
        sk::SceneObject* target = Body("", {0, 0, 1.5f});
        target->setLayer(test::kTargetLayer);
    }

    // Where a held gun's muzzle stands in the world.
    Vector3 MuzzleOf(size_t slot) const { return Held(slot).bulletSpawnPosition->position(); }

    const sk::SceneObject* FindRoot(const std::string& name) const {
        for (const sk::Transform* root : engine.roots()) {
            if (root->object().name() == name) {
                return &root->object();
            }
        }
        return nullptr;
    }
};

TEST_F(PlayerWeaponManagerTest, HalfASecondInThePistolIsInHandOnTheFirstButton) {
    RunFor(PlayerWeaponManager::kDefaultGunDelay - 2 * kStep);
    EXPECT_TRUE(inventory->collected_guns.empty());
    EXPECT_FALSE(ButtonAt(0).interactable);

    Frames(3);
    ASSERT_EQ(inventory->collected_guns.size(), 1u);
    const sk::SceneObject& pistol = *inventory->collected_guns[0];
    EXPECT_TRUE(pistol.activeInHierarchy());
    EXPECT_EQ(pistol.transform().parent(), &inventory->transform());
    // Placed by the template alone: no held scale, no definition's hand pose.
    EXPECT_EQ(pistol.transform().localScale(), Vector3::one());
    EXPECT_EQ(pistol.transform().localPosition(), Vector3::zero());
    EXPECT_FALSE(pistol.GetComponent<sk::BoxCollider>()->enabled());

    EXPECT_EQ(shoot->gunSO.get(), Definition(1));
    EXPECT_EQ(shoot->spawnPosition.get(), Held(0).bulletSpawnPosition.get());
    // The interval stays the character's own definition's until a button is pressed.
    EXPECT_FLOAT_EQ(shoot->DelayTime, Definition(test::kGunKinds)->fireRate);

    EXPECT_TRUE(ButtonAt(0).interactable);
    EXPECT_EQ(Picture(0), Icon(1));
    EXPECT_FALSE(ButtonAt(1).interactable);
}

// Kinds 2 to 5 after the pistol: the second to fourth guns light their buttons, the fifth is
// held without one. None of them changes the gun in hand or the bonus.
TEST_F(PlayerWeaponManagerTest, NewKindsJoinInOrderOntoTheButtonsAndWaitOutOfHand) {
    Armed();
    for (int kind = 2; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        GunPickable* lying = WalkOver(kind);
        const size_t slot = static_cast<size_t>(kind - 1);
        ASSERT_EQ(inventory->collected_guns.size(), slot + 1);

        const sk::SceneObject& held = *inventory->collected_guns[slot];
        EXPECT_EQ(inventory->gun_created.get(), &held);
        EXPECT_FALSE(held.activeSelf());
        EXPECT_EQ(held.transform().parent(), &inventory->transform());
        EXPECT_EQ(held.transform().localScale(), Vector3::one() * 0.75f);
        EXPECT_EQ(held.transform().localPosition(), Definition(kind)->gunPosition);
        EXPECT_EQ(held.transform().localEulerAngles(), Definition(kind)->gunRotation);
        EXPECT_FALSE(Held(slot).basicZoneWhite->activeSelf());
        EXPECT_FALSE(held.GetComponent<RotateAroundY>()->enabled());
        EXPECT_FALSE(held.GetComponent<sk::BoxCollider>()->enabled());

        // The pickup in the arena is used up.
        EXPECT_FALSE(lying->object().activeSelf());
        EXPECT_FALSE(lying->object().GetComponent<sk::BoxCollider>()->enabled());

        EXPECT_TRUE(inventory->collected_guns[0]->activeSelf());  // the pistol stays in hand
        EXPECT_EQ(shoot->gunSO.get(), Definition(1));
        EXPECT_EQ(director->bonusDamage, 0);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ButtonAt(i).interactable) << i;
        EXPECT_EQ(Picture(i), Icon(i + 1)) << i;
    }
}

struct Duplicate {
    const char* name;
    int firstKind;  // taken before, 0 for none
    int kind;       // walked over, already held
};

class DuplicateGunTest : public PlayerWeaponManagerTest,
                         public ::testing::WithParamInterface<Duplicate> {};

TEST_P(DuplicateGunTest, BecomesBonusDamageAndLeavesTheArenaWithoutAButton) {
    Armed();
    if (GetParam().firstKind != 0) {
        WalkOver(GetParam().firstKind);
    }
    const size_t held = inventory->collected_guns.size();
    const int lit = ButtonAt(static_cast<int>(held)).interactable ? 1 : 0;
    director->bonusDamage = 3;

    sk::Ref<sk::SceneObject> lying =
        &Lay(GetParam().kind, player->transform().position())->object();
    Frames(1);
    EXPECT_EQ(director->bonusDamage, 3 + Definition(GetParam().kind)->damageAmount);
    EXPECT_EQ(inventory->collected_guns.size(), held);
    EXPECT_EQ(ButtonAt(static_cast<int>(held)).interactable ? 1 : 0, lit);
    EXPECT_FALSE(lying);  // destroyed at the end of the contact's frame
    EXPECT_EQ(shoot->gunSO.get(), Definition(1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DuplicateGunTest,
                         ::testing::Values(Duplicate{"ThePistolsOwnKind", 0, 1},
                                           Duplicate{"APickedUpKind", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWeaponManagerTest, OnlyTheFirstPickupOfTheWholeHistoryWritesTut0) {
    Armed();
    EXPECT_FALSE(store().HasKey("tut0"));  // the default pistol is no pickup
    WalkOver(1);                           // a duplicate counts too
    ASSERT_TRUE(store().HasKey("tut0"));
    EXPECT_EQ(store().GetInt("tut0"), 0);
    store().SetInt("tut0", 4);
    WalkOver(2);
    EXPECT_EQ(store().GetInt("tut0"), 4);
}

TEST_F(PlayerWeaponManagerTest, TheFirstPickupEverShowsTheTutorialsHandOnce) {
    sk::SceneObject* hand = engine.CreateObject("hand");
    hand->SetActive(false);
    auto* tutorial = engine.CreateObject("tutorial")->AddComponent<TutorialScript>();
    tutorial->tutHand = hand;
    Armed();
    EXPECT_FALSE(hand->activeSelf());  // the default pistol is no pickup
    WalkOver(3);
    EXPECT_TRUE(hand->activeSelf());

    hand->SetActive(false);
    WalkOver(4);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(PlayerWeaponManagerTest, ASwitchPutsTheGunInHandAndTheNextShotIsItsOwn) {
    Armed();
    WalkOver(2);
    inventory->ChangeWeaponByIndex(1);
    EXPECT_FALSE(inventory->collected_guns[0]->activeSelf());
    EXPECT_TRUE(inventory->collected_guns[1]->activeSelf());
    EXPECT_EQ(shoot->gunSO.get(), Definition(2));
    EXPECT_EQ(shoot->spawnPosition.get(), Held(1).bulletSpawnPosition.get());
    EXPECT_FLOAT_EQ(shoot->DelayTime, Definition(2)->fireRate);

    TargetAhead();
    RunFor(Definition(2)->fireRate + PlayerShoot::kShotDelay + kStep);
    EXPECT_EQ(Count("Shot1"), 0);
    ASSERT_GE(Count("Shot2"), 1);
    EXPECT_EQ(FindRoot("Shot2")->transform().position(), MuzzleOf(1));
}

TEST_F(PlayerWeaponManagerTest, AShotWaitingWhenTheGunChangesLeavesFromTheNewGun) {
    Armed();
    WalkOver(2);
    TargetAhead();
    const float decidedBefore = shoot->SavedTime;
    while (shoot->SavedTime == decidedBefore) {
        Frames(1);
    }
    ASSERT_EQ(Count("Shot1"), 0);  // decided with the pistol, not released yet
    inventory->ChangeWeaponByIndex(1);
    RunFor(PlayerShoot::kShotDelay + kStep);
    EXPECT_EQ(Count("Shot1"), 0);
    ASSERT_EQ(Count("Shot2"), 1);
    EXPECT_EQ(FindRoot("Shot2")->transform().position(), MuzzleOf(1));
}

TEST_F(PlayerWeaponManagerTest, TheSameKindIsFoundByItsPowerOrderAmongTheHeldGuns) {
    Armed();
    WalkOver(4);
    for (int kind = 1; kind <= test::kGunKinds; ++kind) {
        EXPECT_EQ(inventory->CheckIfAlreadyHaveThisGun(kind), kind == 1 || kind == 4) << kind;
    }
}

}  // namespace
}  // namespace skirmish
