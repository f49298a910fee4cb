/*
 * Checks when the character fires, at whom, and how opponents' rings are marked, by placing
 * colliders around it and running simulated time. A shot has two stages: when an interval ends, a
 * decision turns on the shooting flag, and about a tenth of a second later a bullet appears as a
 * root object, which the tests count by name. Most run times are chosen to end between two such
 * events.
 */
#include "game/player/player_shoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/bullet.h"
#include "game/player/gun_so.h"
#include "game/presentation/helper.h"
#include "tests/game/player/character_fixture.h"
#include "tests/game/presentation/template_content.h"
#include "tests/game/scene_roots.h"

namespace skirmish {
namespace {

using player_test::CharacterTest;
using player_test::kDt;
using sk::Vector3;

constexpr int kTargetLayer = 9;
constexpr int kObstacleLayer = 11;
constexpr float kTargetSize = 0.15f;
const sk::ParamId kShooting = TagManager::SHOOTING_BOOL_ANIM;
constexpr const char* kRingGraph = R"({"parameters": [{"name": "death", "type": "bool"}],
    "entry": "Idle", "states": [{"name": "Idle", "loop": true}]})";

// The character of the movement tests with its firing component on a child, a muzzle ahead of
// it whose -z points forward, and a pistol whose bullets stay where they are released.
class PlayerShootTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        content = test::TemplateContent({
            {"shot", R"({"name": "Shot", "components": [{"type": "Bullet", "_bulletSpeed": 0}]})"},
            {"other_shot",
             R"({"name": "OtherShot", "components": [{"type": "Bullet", "_bulletSpeed": 0}]})"},
        });
        pistol.fireRate = 0.5f;
        pistol.bulletPrefab = test::FindTemplate(*content, "shot");
        rifle.fireRate = 0.2f;
        rifle.bulletPrefab = test::FindTemplate(*content, "other_shot");

        // Created dormant so that the gun, masks and muzzle can be filled in first; the component
        // comes to life at the end of the set-up with everything in place.
        sk::SceneObject* holder = engine.CreateDormant("Shooter", &character->transform());
        auto* volume = holder->AddComponent<sk::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {3, 1, 3};
        shoot = holder->AddComponent<PlayerShoot>();
        shoot->gunSO = &pistol;
        shoot->targetMask = sk::LayerMask::Of(kTargetLayer);
        shoot->obstacleMask = sk::LayerMask::Of(kObstacleLayer);
        shoot->viewAngles = 90;
        shoot->redMaterial = &red;
        shoot->whiteMat = &white;
        shoot->spawnPosition = Muzzle(holder, {0.2f, 0, 0.5f});
        engine.BringToLife(*holder);
    }

    sk::Transform* Muzzle(sk::SceneObject* holder, Vector3 at) {
        sk::SceneObject* muzzle = engine.CreateObject("Muzzle", &holder->transform());
        muzzle->transform().setLocalPosition(at);
        muzzle->transform().setLocalRotation(sk::Quaternion::Euler(0, 180, 0));
        return &muzzle->transform();
    }

    // An opponent at `distance` from the character, `degrees` clockwise from world +z, with a
    // ring whose own controller has the bool "death".
    EnemyController* Opponent(float distance, float degrees) {
        // Angles run clockwise from +z, so sine goes to x and cosine to z: 1.5 units at 30 degrees
        // is x = 0.75, z = 1.3.
        const float a = degrees * 3.14159265f / 180;
        sk::SceneObject* body = engine.CreateObject("Opponent");
        body->setTagId(TagManager::ENEMY_TAG);
        body->setLayer(kTargetLayer);
        body->transform().setPosition(Position() +
                                      Vector3{distance * std::sin(a), 0, distance * std::cos(a)});
        body->AddComponent<sk::BoxCollider>()->size = {kTargetSize, kTargetSize, kTargetSize};
        sk::SceneObject* ring = engine.CreateObject("Ring", &body->transform());
        ring->AddComponent<sk::AnimationController>(sk::anim_test::Graph(kRingGraph));
        auto* enemy = body->AddComponent<EnemyController>();
        enemy->circleAroundEnemy = ring->AddComponent<sk::MeshView>();
        enemy->circleAroundEnemy->material = &white;
        return enemy;
    }

    // A mark has two signs, the ring's material and its controller's bool. Each call also expects
    // them to agree, so a half-applied mark fails the test. The opponent needs a ring with its own
    // controller, as Opponent() gives it.
    bool Marked(const EnemyController* enemy) const {
        const sk::MeshView* ring = enemy->circleAroundEnemy.get();
        const bool death = ring->object().GetComponent<sk::AnimationController>()->GetBool("death");
        EXPECT_EQ(death, ring->material.get() == &red);
        return death;
    }

    int Count(const std::string& name) const { return test::CountRoots(engine, name); }
    sk::SceneObject* Find(const std::string& name) const { return test::FindRoot(engine, name); }
    // Rounds instead of truncating, because a quotient such as 0.12 / 0.02 may land just under 6
    // and would lose a frame.
    void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

    std::unique_ptr<sk::Content> content;
    GunSO pistol;
    GunSO rifle;
    sk::MaterialAsset red;
    sk::MaterialAsset white;
    PlayerShoot* shoot = nullptr;
};

TEST_F(PlayerShootTest, AnAttemptWithoutATargetStillRestartsTheInterval) {
    RunFor(0.6f);  // the first attempt, at about 0.5 s, found nothing
    Opponent(1.5f, 0);
    // Had the empty attempt left the interval expired, the decision would follow at once and a
    // bullet would be out before this ends at 0.9 s.
    RunFor(0.3f);
    EXPECT_EQ(Count("Shot"), 0);
    EXPECT_FALSE(Bool(kShooting));
    // Ends near 1.3 s: decision at about 1.0, bullet at 1.1 and no further decision before 1.5,
    // hence exactly one.
    RunFor(0.4f);  // the next attempt, about 0.5 s after the first, fires
    EXPECT_EQ(Count("Shot"), 1);
    EXPECT_TRUE(Bool(kShooting));
    EXPECT_NEAR(shoot->DelayTime, 0.5f, 1e-6f);
}

TEST_F(PlayerShootTest, TheBulletLeavesTheMuzzleATenthOfASecondAfterTheDecision) {
    Opponent(1.5f, 0);
    // The shooting flag goes up with the decision, which makes it the zero point for timing the
    // bullet.
    while (!Bool(kShooting)) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(Count("Shot"), 0);
    RunFor(0.08f);
    EXPECT_EQ(Count("Shot"), 0);
    // The two checks bracket the release: no bullet after 0.08 s, one by 0.12 s.
    RunFor(0.04f);
    sk::SceneObject* bullet = Find("Shot");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->transform().position(), shoot->spawnPosition->position());
    EXPECT_LT(
        sk::Quaternion::Angle(bullet->transform().rotation(), shoot->spawnPosition->rotation()),
        1e-3f);
    const Bullet* armed = bullet->GetComponent<Bullet>();
    EXPECT_TRUE(armed->isPlayerBullet);
}

struct RangeCase {
    std::string name;
    float distance;  // to the opponent's centre; its surface is kTargetSize / 2 nearer
    bool fired;
    bool marked;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerShootRangeTest : public PlayerShootTest,
                             public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PlayerShootRangeTest, FiringReachesTwoUnitsAndMarkingOnlyOnePointNineFive) {
    const RangeCase& c = GetParam();
    EnemyController* enemy = Opponent(c.distance, 0);
    // Covers the decision at about 0.5 s and the bullet at 0.6, but stops short of the second
    // decision at 1.0.
    RunFor(0.8f);
    EXPECT_EQ(Count("Shot"), c.fired ? 1 : 0);
    EXPECT_EQ(Marked(enemy), c.marked);
}

// Reach is measured to the surface, 0.075 nearer than the centre: 2.05 becomes 1.975, within 2 but
// beyond 1.95, and 2.1 becomes 2.025, beyond both.
INSTANTIATE_TEST_SUITE_P(Ranges, PlayerShootRangeTest,
                         ::testing::Values(RangeCase{"Inside195", 1.5f, true, true},
                                           RangeCase{"Between195And2", 2.05f, true, false},
                                           RangeCase{"Beyond2", 2.1f, false, false}),
                         [](const auto& info) { return info.param.name; });

struct ConeCase {
    std::string name;
    float degrees;  // off the facing direction
    bool fired;
};
void PrintTo(const ConeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerShootConeTest : public PlayerShootTest,
                            public ::testing::WithParamInterface<ConeCase> {};

// A view angle of 90 allows 45 degrees to either side, so 40 is fired at and 50 is not.
TEST_P(PlayerShootConeTest, OnlyATargetInsideHalfTheViewAngleIsFiredAt) {
    const ConeCase& c = GetParam();
    Opponent(1.5f, c.degrees);
    RunFor(0.8f);
    EXPECT_EQ(Count("Shot"), c.fired ? 1 : 0);
    EXPECT_NEAR(Heading(), c.fired ? c.degrees : 0, 0.01f);  // the snap turn only when firing
}

INSTANTIATE_TEST_SUITE_P(NinetyDegrees, PlayerShootConeTest,
                         ::testing::Values(ConeCase{"FortyDegreesRight", 40, true},
                                           ConeCase{"FortyDegreesLeft", -40, true},
                                           ConeCase{"FiftyDegreesRight", 50, false},
                                           ConeCase{"FiftyDegreesLeft", -50, false}),
                         [](const auto& info) { return info.param.name; });

class PlayerShootTieTest : public PlayerShootTest, public ::testing::WithParamInterface<float> {};

// Mirrored positions make the distances equal, and running with both signs swaps the order of
// creation. The choice follows that order, which rules out a preference for one side.
TEST_P(PlayerShootTieTest, OfTwoAtTheSameDistanceTheOneListedFirstIsChosen) {
    const float first = GetParam();
    Opponent(1.5f, first);
    Opponent(1.5f, -first);
    RunFor(0.8f);
    EXPECT_EQ(Count("Shot"), 1);
    EXPECT_NEAR(Heading(), first, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerShootTieTest, ::testing::Values(30.f, -30.f));

TEST_F(PlayerShootTest, AWallInFrontOfTheClosestTargetBlocksTheShotEvenWithAnotherInSight) {
    Opponent(1.2f, 0);
    Opponent(1.8f, 30);
    sk::SceneObject* wall = engine.CreateObject("Wall");
    wall->setLayer(kObstacleLayer);
    // The wall reaches 0.2 to each side at 0.6 ahead. It hides the opponent straight ahead but not
    // the one at 30 degrees, whose line passes x = 0.6 * tan(30) = 0.35 there. The shooter still
    // does not fall back to that one.
    wall->transform().setPosition(Position() + Vector3{0, 0, 0.6f});
    wall->AddComponent<sk::BoxCollider>()->size = {0.4f, 1, 0.1f};
    RunFor(1.5f);
    EXPECT_EQ(Count("Shot"), 0);
    EXPECT_NEAR(Heading(), 0, 0.01f);
}

TEST_F(PlayerShootTest, WhileTheJoystickIsHeldNothingIsFiredAndShootingIsOff) {
    // Set beforehand so the test shows the flag being cleared.
    animator->SetBool(kShooting, true);
    // Outside the cone at first, but walking right turns the character toward it: after about 35
    // frames less than 45 degrees remain, so at the 1.0 s attempt the cone no longer explains the
    // missing shot.
    Opponent(1.5f, 90);
    joystick->SetAxes(1, 0);  // walking toward it
    RunFor(1.2f);
    EXPECT_EQ(Count("Shot"), 0);
    EXPECT_FALSE(Bool(kShooting));
}

TEST_F(PlayerShootTest, AGunSwitchedDuringTheWaitFiresTheNewGunFromItsMuzzle) {
    Opponent(1.5f, 0);
    while (!Bool(kShooting)) {
        engine.Frame(kDt);
    }
    // Changed between decision and release: the bullet takes its template and muzzle from the
    // values at release.
    shoot->gunSO = &rifle;
    shoot->spawnPosition = Muzzle(&shoot->object(), {-0.2f, 0.1f, 0.4f});
    RunFor(0.12f);
    EXPECT_EQ(Count("Shot"), 0);
    sk::SceneObject* bullet = Find("OtherShot");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->transform().position(), shoot->spawnPosition->position());
}

TEST_F(PlayerShootTest, TheRingStaysRedUntilItsOpponentLeavesTheVolume) {
    EnemyController* near = Opponent(1.0f, 0);
    // Ends well before the first firing attempt at about 0.5 s, so marking does not depend on a
    // shot.
    RunFor(0.1f);
    ASSERT_TRUE(Marked(near));
    EnemyController* nearer = Opponent(0.5f, 10);
    RunFor(0.6f);
    EXPECT_TRUE(Marked(nearer));
    EXPECT_TRUE(Marked(near));  // no longer the closest, still red
    // Five units ahead is outside the volume. Leaving it clears the mark, which losing the place
    // as closest did not.
    near->transform().setPosition(Position() + Vector3{0, 0, 5});
    RunFor(0.1f);
    EXPECT_FALSE(Marked(near));
    EXPECT_TRUE(Marked(nearer));
}

// Callers have to expect null when there is nobody to choose from.
TEST(GetClosestTargetTest, AnEmptyListGivesNothing) {
    EXPECT_EQ(Helper::GetClosestTarget({}, Vector3::zero()), nullptr);
}

}  // namespace
}  // namespace skirmish
