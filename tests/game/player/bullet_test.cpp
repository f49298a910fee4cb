/*
 * Checks a bullet from firing to removal: the damage call it makes on contact, whether it stops,
 * how it flies and how long it lasts. Each test places targets, fires into the shared engine and
 * advances it in 0.02 s frames, then reads the calls a DamageRecorder kept, the bullet's active
 * flag and the number of sparks. Where a bullet may be gone by the time it is checked, the test
 * holds it through sk::Ref, which turns false once the bullet is destroyed.
 */
#include "game/player/bullet.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/gun_so.h"
#include "tests/game/player/damage_recorder.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

using player_test::DamageCall;
using player_test::DamageRecorder;

constexpr float kDt = 0.02f;  // one fixed step per frame
constexpr int kGunDamage = 10;
// Differs from the gun's damage, so a recorded 30 means gun plus bonus and 10 means the gun alone.
constexpr int kBonus = 20;

// A bullet of the gun above with its hit effect, a director holding the bonus, and targets
// built on demand.
class BulletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content = test::TemplateContent({{"spark", R"({"name": "Spark"})"}});
        gun.damageAmount = kGunDamage;
        director = engine.CreateObject("director")->AddComponent<UISecondManager>();
        director->bonusDamage = kBonus;
    }

    // The object is built dormant so that speed, gun and effect are in place before its components
    // come to life; BulletFired comes after that. With speed 0 the bullet stays at `at` and
    // overlaps whatever target stands there.
    Bullet* Fire(bool byPlayer, int speed, sk::Vector3 at = {}) {
        sk::SceneObject* object = engine.CreateDormant("Bullet");
        object->transform().setPosition(at);
        auto* volume = object->AddComponent<sk::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.2f, 0.2f, 0.2f};
        Bullet* bullet = object->AddComponent<Bullet>();
        bullet->_bulletSpeed = speed;
        bullet->gunSO = &gun;
        bullet->bulletParticleEffect = test::FindTemplate(*content, "spark");
        engine.BringToLife(*object);
        bullet->BulletFired({0, 0, -1}, byPlayer);
        return bullet;
    }

    DamageRecorder* Target(const std::string& tag, sk::Vector3 at = {}) {
        sk::SceneObject* object = engine.CreateObject("target");
        if (!tag.empty()) {
            object->setTag(tag);
        }
        object->transform().setPosition(at);
        object->AddComponent<sk::BoxCollider>();
        return object->AddComponent<DamageRecorder>();
    }

    // Looks only at the scene's roots, by name; an effect parented under another object would not
    // be counted.
    int Sparks() const {
        int count = 0;
        for (const sk::Transform* root : engine.roots()) {
            count += root->object().name() == "Spark" ? 1 : 0;
        }
        return count;
    }

    sk::Engine engine;
    std::unique_ptr<sk::Content> content;
    GunSO gun;
    UISecondManager* director = nullptr;
};

// Damage and stopping are separate columns because an obstacle stops the bullet without any damage
// call.
struct ContactCase {
    std::string name;
    std::string tag;
    bool byPlayer;
    std::optional<DamageCall> expected;  // none: no damage call
    bool stopped;                        // deactivated, with a hit effect
};
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletContactTest : public BulletTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BulletContactTest, TheTargetsTagDecidesTheDamageAndWhetherTheBulletStops) {
    const ContactCase& c = GetParam();
    DamageRecorder* target = Target(c.tag);
    sk::Ref<Bullet> bullet = Fire(c.byPlayer, 0);
    engine.Frame(kDt);
    // Compared as a whole list, empty or with one entry, so a repeated hit fails just as a missing
    // one does.
    std::vector<DamageCall> expected;
    if (c.expected) {
        expected.push_back(*c.expected);
    }
    EXPECT_EQ(target->calls, expected);
    // A stopped bullet is deactivated, not destroyed, so the Ref must still hold here.
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->object().activeSelf(), !c.stopped);
    EXPECT_EQ(Sparks(), c.stopped ? 1 : 0);
}

// Only the player's bullet on "enemy" uses the flagged form, with 10 + 20 = 30; the other damaging
// cases pass the plain 10 without a flag.
INSTANTIATE_TEST_SUITE_P(
    Tags, BulletContactTest,
    ::testing::Values(ContactCase{"PlayersBulletOnEnemyAddsTheBonusAndCredits", "enemy", true,
                                  DamageCall{kGunDamage + kBonus, true, true}, true},
                      ContactCase{"OpponentsBulletOnEnemyDealsTheGunsDamage", "enemy", false,
                                  DamageCall{kGunDamage, false, false}, true},
                      ContactCase{"AnyBulletOnThePlayer", "Player", true,
                                  DamageCall{kGunDamage, false, false}, true},
                      ContactCase{"PlayersBulletOnTheBossHasNoBonus", "boss", true,
                                  DamageCall{kGunDamage, false, false}, true},
                      ContactCase{"AnObstacleStopsItWithoutDamage", "obstacle", true, std::nullopt,
                                  true},
                      ContactCase{"AWallLetsItFlyOn", "wall", true, std::nullopt, false},
                      ContactCase{"AnUntaggedObjectLetsItFlyOn", "", false, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(BulletTest, ItFliesAlongItsOwnBackAxisAndIsGoneFiveSecondsAfterCreation) {
    sk::Ref<Bullet> bullet = Fire(false, 300);
    bullet->transform().setRotation(sk::Quaternion::Euler(0, 90, 0));  // its -z is world -x
    // 249 steps of 0.02 s make 4.98 s, one step short of the limit; at 300 units a second the
    // bullet is then 1494 units out.
    for (int step = 0; step < 249; ++step) {
        engine.Frame(kDt);
    }
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->transform().position().x, -300 * 249 * kDt, 0.05f);
    EXPECT_NEAR(bullet->transform().position().z, 0, 1e-3f);
    engine.Frame(kDt);  // 5 s: 1500 units flown, then destroyed at the end of the frame
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, AStoppedBulletStillLastsItsFiveSeconds) {
    Target("obstacle");
    sk::Ref<Bullet> bullet = Fire(true, 0);
    engine.Frame(kDt);
    ASSERT_TRUE(bullet);
    ASSERT_FALSE(bullet->object().activeSelf());
    // Starts at 1 because the contact frame already used one step, so the bullet's age after the
    // loop is again 4.98 s.
    for (int step = 1; step < 249; ++step) {
        engine.Frame(kDt);
    }
    EXPECT_TRUE(bullet);
    EXPECT_EQ(bullet->transform().position(), sk::Vector3::zero());  // no longer moving
    engine.Frame(kDt);
    EXPECT_FALSE(bullet);
}

// Both targets stand at the origin and overlap the bullet in the same frame, so the contact with
// the obstacle must already rule out the one with the enemy. The second frame shows that no late
// hit follows.
TEST_F(BulletTest, AfterItsFirstContactItDealsNoMoreDamage) {
    Target("obstacle");  // listed first: it joined the world first
    DamageRecorder* behind = Target("enemy");
    Fire(true, 0);
    engine.Frame(kDt);
    engine.Frame(kDt);
    EXPECT_TRUE(behind->calls.empty());
    EXPECT_EQ(Sparks(), 1);
}

TEST_F(BulletTest, ItHitsWhatItMeetsOnItsWay) {
    DamageRecorder* target = Target("enemy", {0, 0, -3});
    // Covers 0.2 units a step, so 20 steps would reach 4 units, past the target's centre at 3; the
    // whole pass must give a single call.
    Fire(false, 10);
    for (int step = 0; step < 20; ++step) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(target->calls, std::vector<DamageCall>({{kGunDamage, false, false}}));
}

}  // namespace
}  // namespace skirmish
