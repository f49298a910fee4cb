/*
 * Checks how joystick input becomes walking, turning and a walking flag, by stepping an engine
 * frame by frame and reading the character's transform and published state. Tests set the axes and
 * fields first, run frames, then compare with values worked out from the frame time. Parameterised
 * suites vary direction, turn factor and aim target; the last two tests build their scene by hand
 * to leave components out.
 */
#include "game/player/player_movement_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "tests/game/player/character_fixture.h"

namespace skirmish {
namespace {

using player_test::CharacterTest;
using player_test::kDt;
using player_test::kStandingHeight;
using sk::Quaternion;
using sk::Vector3;

constexpr float kSpeed = 1.3f;
constexpr float kSkin = 0.01f;
const sk::ParamId kWalking = TagManager::WALKING_BOOL_ANIM;

using MovementTest = CharacterTest;

TEST_F(MovementTest, AtRestStandsStillFacingTheSameWay) {
    const Quaternion heading = Quaternion::Euler(0, 30, 0);
    character->transform().setRotation(heading);
    // Both flags start out true, so the test shows that an idle step clears them.
    animator->SetBool(kWalking, true);
    movement->isMoving = true;
    Frames(50);
    EXPECT_FALSE(movement->isMoving);
    EXPECT_FALSE(Bool(kWalking));
    EXPECT_LT(Quaternion::Angle(Rotation(), heading), 1e-3f);
    EXPECT_EQ(Position().x, 0);
    EXPECT_EQ(Position().z, 0);
    EXPECT_NEAR(Position().y, 1, kSkin);  // resting on the ground
}

TEST_F(MovementTest, AtRestInTheAirDropsTheSameSmallStepEachFrame) {
    const float height = 10;
    character->transform().setPosition({2, height, -3});
    // The fall does not speed up, so height is linear in the frame count. With a 0.02 s step the
    // drop is 35 * 0.0004 * 1.3 = 0.0182 per frame, or 0.091 after five.
    const float drop = 35 * kDt * kDt * kSpeed;
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Frame(kDt);
        EXPECT_NEAR(Position().y, height - frame * drop, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(Position().x, 2);
    EXPECT_EQ(Position().z, -3);
    EXPECT_FALSE(movement->isMoving);
}

TEST_F(MovementTest, FullyRightWalksAlongWorldXAndTurnsTowardIt) {
    joystick->SetAxes(1, 0);
    engine.Frame(kDt);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_TRUE(Bool(kWalking));
    // Each frame closes the fraction dt of the remaining turn.
    EXPECT_NEAR(Heading(), 90 * kDt, 1e-3f);
    // With the frame above this makes 50, one second in all, so x should equal the speed itself.
    Frames(49);
    EXPECT_NEAR(Position().x, kSpeed, 0.01f);
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    EXPECT_NEAR(Position().y, 1, kSkin);
    // The remaining turn shrinks by the factor 1 - dt each frame and never quite reaches zero.
    // With dt = 0.02, 0.98 to the 50th is about 0.364, which puts the heading near 57 degrees.
    EXPECT_NEAR(Heading(), 90 * (1 - std::pow(1 - kDt, 50.f)), 0.05f);
}

struct WalkCase {
    std::string name;
    float startHeading;  // degrees
    float horizontal, vertical;
    Vector3 perSecond;  // horizontal displacement
};
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkDirectionTest : public CharacterTest, public ::testing::WithParamInterface<WalkCase> {};

// The facing never bends the walk: the joystick maps straight onto world x and z.
TEST_P(WalkDirectionTest, WalksInWorldAxesWhateverTheFacing) {
    const WalkCase& c = GetParam();
    // In each case the start heading differs from the walking direction, so a walk along the
    // facing would miss the expected point.
    character->transform().setRotation(Quaternion::Euler(0, c.startHeading, 0));
    joystick->SetAxes(c.horizontal, c.vertical);
    Frames(50);
    EXPECT_NEAR(Position().x, c.perSecond.x, 0.01f);
    EXPECT_NEAR(Position().z, c.perSecond.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Joystick, WalkDirectionTest,
    ::testing::Values(WalkCase{"UpWhileFacingBack", 180, 0, 1, {0, 0, kSpeed}},
                      WalkCase{"LeftWhileFacingRight", 90, -1, 0, {-kSpeed, 0, 0}},
                      WalkCase{"HalfDown", 0, 0, -0.5f, {0, 0, -0.5f * kSpeed}},
                      WalkCase{"Diagonal", 45, 0.6f, -0.8f, {0.6f * kSpeed, 0, -0.8f * kSpeed}}),
    [](const auto& info) { return info.param.name; });

struct TurnCase {
    std::string name;
    float factor;
    float headingAfterOneFrame;  // degrees, turning from +z toward +x
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnRateTest : public CharacterTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRateTest, OneFrameTurnsByTheFactorTimesDt) {
    movement->_rotationFactorPerFrame = GetParam().factor;
    joystick->SetAxes(1, 0);
    engine.Frame(kDt);
    EXPECT_NEAR(Heading(), GetParam().headingAfterOneFrame, 1e-3f);
}

// The share of the turn made in one frame is factor * dt, capped at 1. With dt = 0.02, factor 10
// turns 0.2 of 90, or 18 degrees, while 80 gives 1.6 and stops at 90 instead of overshooting.
INSTANTIATE_TEST_SUITE_P(Factor, TurnRateTest,
                         ::testing::Values(TurnCase{"Default", 1, 90 * kDt},
                                           TurnCase{"Ten", 10, 900 * kDt},
                                           TurnCase{"ClampedAtOnce", 80, 90},
                                           TurnCase{"Zero", 0, 0}),
                         [](const auto& info) { return info.param.name; });

// The engine's vector equality calls a direction zero when its squared length is below 1e-10.
float SmallestMovingAxis() {
    // The float square of 1e-5 may round to either side of the threshold, so this is only where
    // the search starts.
    float h = 1e-5f;
    while (h * h < 1e-10f) {
        h = std::nextafter(h, 1.f);
    }
    // Step back down while the next smaller float still qualifies, so the result is the smallest
    // one that does.
    while (std::nextafter(h, 0.f) * std::nextafter(h, 0.f) >= 1e-10f) {
        h = std::nextafter(h, 0.f);
    }
    return h;
}

TEST_F(MovementTest, TinyDeflectionCountsAsMovingFromASquaredLengthOf1e10) {
    const float at = SmallestMovingAxis();
    const float below = std::nextafter(at, 0.f);
    ASSERT_GE(at * at, 1e-10f);
    ASSERT_LT(below * below, 1e-10f);

    joystick->SetAxes(below, 0);
    engine.Frame(kDt);
    EXPECT_FALSE(movement->isMoving);
    EXPECT_FALSE(Bool(kWalking));

    joystick->SetAxes(0, at);
    engine.Frame(kDt);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_TRUE(Bool(kWalking));

    // Squaring drops the sign, so a tiny negative deflection is rest too. Coming after a moving
    // frame, it also shows both flags being cleared again.
    joystick->SetAxes(-below, 0);
    engine.Frame(kDt);
    EXPECT_FALSE(movement->isMoving);
    EXPECT_FALSE(Bool(kWalking));
}

TEST_F(MovementTest, SwitchedOffNeitherMovesTurnsNorChangesWhatItPublished) {
    character->transform().setPosition({0, 5, 0});
    joystick->SetAxes(1, 0);
    Frames(5);
    ASSERT_TRUE(movement->isMoving);
    movement->setEnabled(false);
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();

    // A step with a centred joystick would clear both flags, so their staying true shows that none
    // ran.
    joystick->SetAxes(0, 0);
    Frames(5);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_TRUE(Bool(kWalking));
    EXPECT_EQ(Position().y, position.y);  // not even the pull of gravity

    joystick->SetAxes(0, -1);
    Frames(5);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_EQ(Position().x, position.x);
    EXPECT_EQ(Position().z, position.z);
    EXPECT_EQ(Quaternion::Angle(Rotation(), rotation), 0);
}

// Turns toward a target from its fixed step, the way the firing code does.
class Aimer : public sk::Component {
  public:
    sk::Ref<PlayerMovementController> movement;
    // Emptied once used, so one assignment causes one turn however many fixed steps follow. The
    // test also reads it to learn whether a fixed step has run.
    std::optional<Vector3> target;

    void OnFixedStep() override {
        if (target && movement) {
            movement->ShootingRotationHandler(*target);
            target.reset();
        }
    }
};

struct AimCase {
    std::string name;
    Vector3 offset;  // of the target from the character
    float fixedStep;
    float startHeading;
    Quaternion expected;
};
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootingRotationTest : public CharacterTest, public ::testing::WithParamInterface<AimCase> {
  protected:
    Aimer* aimer = engine.CreateObject("aimer")->AddComponent<Aimer>();
};

TEST_P(ShootingRotationTest, TurnsTheHeadingOnlyByDtTimes105) {
    const AimCase& c = GetParam();
    engine.clock().fixedDeltaTime = c.fixedStep;
    character->transform().setRotation(Quaternion::Euler(0, c.startHeading, 0));
    aimer->movement = movement;
    aimer->target = Position() + c.offset;
    // The first frame need not contain a fixed step, so up to three are allowed.
    for (int frame = 0; frame < 3 && aimer->target; ++frame) {
        engine.Frame(c.fixedStep);
    }
    ASSERT_FALSE(aimer->target) << "no fixed step ran";
    // Whole rotations are compared, so a stray pitch fails as well as a wrong heading.
    EXPECT_LT(Quaternion::Angle(Rotation(), c.expected), 0.01f)
        << "heading " << Heading() << ", pitch " << Rotation().eulerAngles().x;
}

INSTANTIATE_TEST_SUITE_P(
    Target, ShootingRotationTest,
    ::testing::Values(
        AimCase{"AtItsOwnPosition", {0, 0, 0}, 0.02f, 30, Quaternion::Euler(0, 30, 0)},
        AimCase{"ToTheSideFacedAtOnce", {4, 0, 0}, 0.02f, 0, Quaternion::Euler(0, 90, 0)},
        AimCase{
            "BehindFacedAtOnce", {0.5f, 0, -3}, 0.02f, 30, Quaternion::LookRotation({0.5f, 0, -3})},
        AimCase{"AboveIsNotPitchedToward", {3, 10, 3}, 0.02f, 0, Quaternion::Euler(0, 45, 0)},
        AimCase{"BelowIsNotPitchedToward", {-2, -4, 0}, 0.02f, 0, Quaternion::Euler(0, -90, 0)},
        // Not zero, so it turns, toward the look rotation of a zero heading: world forward.
        AimCase{"StraightAboveFacesWorldForward", {0, 5, 0}, 0.02f, 30, Quaternion::identity()},
        AimCase{"ShortStepTurnsPartWay",
                {4, 0, 0},
                0.005f,
                0,
                Quaternion::Euler(0, 90 * 0.005f * 105, 0)}),
    [](const auto& info) { return info.param.name; });

TEST(MovementWithoutParts, WithoutAJoystickTheStepDoesNothing) {
    sk::Engine engine;
    sk::SceneObject* character = engine.CreateObject("player");
    character->transform().setPosition({0, 10, 0});
    character->AddComponent<sk::CharacterMover>();
    auto* movement = character->AddComponent<PlayerMovementController>();
    // The order matters: this joystick appears after the movement component has already searched
    // for one.
    engine.CreateObject("joystick")->AddComponent<sk::OnScreenJoystick>()->SetAxes(1, 0);
    for (int i = 0; i < 5; ++i) {
        engine.Frame(kDt);
    }
    EXPECT_FALSE(movement->_joystick);  // only looked for when the component came to life
    EXPECT_FALSE(movement->isMoving);
    EXPECT_EQ(character->transform().position(), Vector3(0, 10, 0));
}

TEST(MovementWithoutParts, WithoutAMoverOrControllerItStillTurnsAndReports) {
    sk::Engine engine;
    engine.CreateObject("joystick")->AddComponent<sk::OnScreenJoystick>()->SetAxes(1, 0);
    sk::SceneObject* character = engine.CreateObject("player");
    // The object has no mover to shift it and no animator to receive the walking flag, so only its
    // rotation and isMoving change.
    auto* movement = character->AddComponent<PlayerMovementController>();
    engine.Frame(kDt);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_NEAR(character->transform().eulerAngles().y, 90 * kDt, 1e-3f);
    EXPECT_EQ(character->transform().position(), Vector3::zero());
}

}  // namespace
}  // namespace skirmish
