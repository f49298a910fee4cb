/*
 * Checks how an opponent's hand takes its starting gun and the guns it walks over, and which of
 * their values reach the firing component. Each test builds an opponent whose parts are wired
 * together before it comes to life, then lays a gun at its feet and runs one frame so that the
 * contact can be handled. The results are read from two sides: the hand's list of collected guns,
 * and the definition, muzzle and interval held by the firing component. The tag given to the
 * opponent decides whether a gun is taken or destroyed.
 */
#include "game/enemies/enemy_weapon_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/presentation/rotate_around_y.h"
#include "tests/game/items/gun_fixture.h"

namespace skirmish {
namespace {

using sk::Vector3;

// An opponent built as its templates are: the body collider on the root, the firing component on
// the model, the hand under the model. The firing component's own definition is gun 6.
class EnemyWeaponManagerTest : public test::GunTest {
  protected:
    // Builds the body dormant so that the hand's template and firing component are set before
    // anything comes to life. The starting gun is already in the hand when this returns, without a
    // frame having run, so setting those fields after BringToLife would be too late.
    EnemyWeaponManager* Opponent(const std::string& tag, Vector3 at) {
        sk::SceneObject* body = engine.CreateDormant("opponent");
        body->setTag(tag);
        body->transform().setPosition(at);
        body->AddComponent<sk::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
        sk::SceneObject* model = engine.CreateObject("model", &body->transform());
        shooting = model->AddComponent<EnemyShooting>();
        shooting->gunSO = Definition(test::kGunKinds);
        sk::SceneObject* hand = engine.CreateObject("hand", &model->transform());
        auto* manager = hand->AddComponent<EnemyWeaponManager>();
        sk::ContentErrors errors;
        manager->pistol_default_gun = content->FindTemplate("pickup1", errors);
        manager->enemyShooting = shooting;
        engine.BringToLife(*body);
        return manager;
    }
    // The opponent walks onto a gun of kind `k`.
    sk::Ref<sk::SceneObject> WalkOver(const EnemyWeaponManager& hand, int k) {
        // Held as a Ref and not a plain pointer because the frame may destroy the gun; the caller
        // can then test whether it still exists.
        sk::Ref<sk::SceneObject> gun = &Lay(k, hand.transform().root()->position())->object();
        test::GunTest::Frames(1);
        return gun;
    }
    // Slot 0 is the starting gun and later slots follow in the order of pickup. A slot that does
    // not exist throws instead of reading past the end.
    static const GunPickable& Held(const EnemyWeaponManager& hand, size_t slot) {
        return *hand.collected_guns.at(slot)->GetComponent<GunPickable>();
    }

    EnemyShooting* shooting = nullptr;
};

// The firing component sits above the hand, so it is created first: it has taken its interval
// from its own definition before the starting gun arrives, and keeps it.
TEST_F(EnemyWeaponManagerTest, TheStartingGunIsInHandAndTheIntervalStaysTheFiringComponents) {
    const EnemyWeaponManager* hand = Opponent("enemy", {5, 0, 0});
    ASSERT_EQ(hand->collected_guns.size(), 1u);
    const sk::SceneObject& pistol = *hand->collected_guns[0];
    EXPECT_TRUE(pistol.activeInHierarchy());
    EXPECT_EQ(pistol.transform().parent(), &hand->transform());
    EXPECT_EQ(pistol.transform().localScale(), Vector3::one());  // placed by its template alone
    EXPECT_EQ(pistol.transform().localPosition(), Vector3::zero());
    EXPECT_FALSE(pistol.GetComponent<sk::BoxCollider>()->enabled());
    EXPECT_EQ(shooting->gunSO.get(), Definition(1));
    EXPECT_EQ(shooting->spawnPosition.get(), Held(*hand, 0).bulletSpawnPosition.get());
    EXPECT_FLOAT_EQ(shooting->DelayTime, Definition(test::kGunKinds)->fireRate);
}

TEST_F(EnemyWeaponManagerTest, EveryGunWalkedOverIsTakenAndTheNewestIsUsedDuplicatesIncluded) {
    EnemyWeaponManager* hand = Opponent("enemy", {5, 0, 0});
    // The second pass walks over the same kind again, so a hand that skipped duplicates would fail
    // the size check with 2 guns instead of 3.
    for (size_t taken = 1; taken <= 2; ++taken) {
        SCOPED_TRACE(taken);
        sk::Ref<sk::SceneObject> lying = WalkOver(*hand, 3);
        ASSERT_TRUE(lying);
        // The gun on the ground is switched off but not destroyed, while the newest entry in the
        // hand is active: they are two separate objects.
        EXPECT_FALSE(lying->activeSelf());
        EXPECT_FALSE(lying->GetComponent<sk::BoxCollider>()->enabled());

        ASSERT_EQ(hand->collected_guns.size(), taken + 1);
        for (size_t i = 0; i <= taken; ++i) {
            // Only the last slot is active: after the second pass slots 0 and 1 are off and slot 2
            // is on.
            EXPECT_EQ(hand->collected_guns[i]->activeSelf(), i == taken) << i;
        }
        const sk::SceneObject& newest = *hand->collected_guns[taken];
        EXPECT_EQ(hand->gun_created.get(), &newest);
        EXPECT_EQ(newest.transform().localScale(), Vector3::one() * 0.75f);
        EXPECT_EQ(newest.transform().localPosition(), Definition(3)->gunPosition);
        EXPECT_EQ(newest.transform().localEulerAngles(), Definition(3)->gunRotation);
        EXPECT_FALSE(Held(*hand, taken).basicZoneWhite->activeSelf());
        EXPECT_FALSE(newest.GetComponent<RotateAroundY>()->enabled());
        EXPECT_FALSE(newest.GetComponent<sk::BoxCollider>()->enabled());

        EXPECT_EQ(shooting->gunSO.get(), Definition(3));
        EXPECT_EQ(shooting->spawnPosition.get(), Held(*hand, taken).bulletSpawnPosition.get());
        // Unlike the starting gun, a gun picked up later does bring its own fire rate into the
        // interval.
        EXPECT_FLOAT_EQ(shooting->DelayTime, Definition(3)->fireRate);
    }
    // Guns taken by an opponent leave the director's damage bonus untouched.
    EXPECT_EQ(director->bonusDamage, 0);
}

TEST_F(EnemyWeaponManagerTest, ABossDestroysTheGunAndKeepsItsStartingOne) {
    const EnemyWeaponManager* hand = Opponent("boss", {5, 0, 0});
    sk::Ref<sk::SceneObject> lying = WalkOver(*hand, 4);
    // The Ref is empty because the gun itself is gone, whereas an ordinary opponent leaves it in
    // the scene, switched off.
    EXPECT_FALSE(lying);
    EXPECT_EQ(hand->collected_guns.size(), 1u);
    EXPECT_EQ(shooting->gunSO.get(), Definition(1));
}

}  // namespace
}  // namespace skirmish
