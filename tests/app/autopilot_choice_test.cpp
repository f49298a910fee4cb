/*
 * Pins down the autopilot's decisions with tables of small scenes. Most tests start from
 * Healthy(), add only what their case is about, and compare the returned choice, stance or point
 * with the expected one. The player stands at the origin, so an object's coordinates are also its
 * offset from the player. Label reading and gun ranking are checked directly, without a scene.
 */
#include "app/sim/autopilot_choice.h"
#include "app/sim/autopilot_eyes.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

constexpr Vector3 kHere{0, 0, 0};
// Fixed here, so the cases stay put while the autopilot's own judgement is tuned.
constexpr AutopilotJudgement kJudgement{1.8f, 0.35f, 6.f};

// Baseline with full health and no opponents, items, boxes or guns filled in, so whatever a test
// adds is the sole cause of the result it checks.
Sight Healthy() {
    Sight sight;
    sight.screen = Screen::kPlaying;
    sight.playerSeen = true;
    sight.player = kHere;
    sight.health = 100;
    sight.maxHealth = 100;
    return sight;
}

// Health is out of the 100 set by Healthy(). The flag in an item entry is true for a health pack,
// and `goal` is the point the move is about, even when the move is to stand.
struct MoveCase {
    const char* name;
    int health;
    std::vector<SeenOpponent> opponents;
    std::vector<SeenItem> items;
    Move move;
    Vector3 goal;
};

class AutopilotMove : public testing::TestWithParam<MoveCase> {};

TEST_P(AutopilotMove, GoesWhereAPersonWould) {
    const MoveCase& c = GetParam();
    Sight sight = Healthy();
    sight.health = c.health;
    sight.opponents = c.opponents;
    sight.items = c.items;
    const Choice choice = Choose(sight, kJudgement);
    // Move and goal are checked together, because the same move can be right for the wrong target.
    // The goal is compared on the floor plane, x and z, so its height takes no part.
    EXPECT_EQ(choice.move, c.move);
    EXPECT_NEAR(choice.goal.x, c.goal.x, 1e-4);
    EXPECT_NEAR(choice.goal.z, c.goal.z, 1e-4);
}

// Each case turns on one comparison. An item 3 away beats an opponent 10 away, yet an opponent
// about 1.4 away at (1, 0, 1) makes the player stand although an item lies at 0.5. Health 30 falls
// under the 0.35 share in kJudgement and 36 does not, so two opponents cause a retreat only at 30.
// That retreat runs straight away from the nearer one: from (3, 0, 0) to the goal (-6, 0, 0). With
// a health pack in sight the retreat goes to the pack, past a nearer ordinary item.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, AutopilotMove,
    testing::Values(
        MoveCase{"ItemNearerThanOpponent",
                 100,
                 {{{10, 0, 0}, 50}},
                 {{{0, 0, 3}, false}},
                 Move::kWalkTo,
                 {0, 0, 3}},
        MoveCase{"OpponentNearerThanItem",
                 100,
                 {{{3, 0, 0}, 50}},
                 {{{0, 0, 9}, false}},
                 Move::kWalkTo,
                 {3, 0, 0}},
        // The height of an object does not make it farther: the floor distance counts.
        MoveCase{"FloorDistanceOnly",
                 100,
                 {{{4, 0, 0}, 50}},
                 {{{0, 9, 3}, false}},
                 Move::kWalkTo,
                 {0, 9, 3}},
        MoveCase{"OpponentInReachStands",
                 100,
                 {{{1, 0, 1}, 50}},
                 {{{0, 0, 0.5f}, false}},
                 Move::kStand,
                 {1, 0, 1}},
        MoveCase{"LowHealthOutnumberedStepsAway",
                 30,
                 {{{3, 0, 0}, 50}, {{0, 0, 4}, 50}},
                 {},
                 Move::kStepAway,
                 {-6, 0, 0}},
        MoveCase{
            "LowHealthAgainstOneFightsOn", 30, {{{3, 0, 0}, 50}}, {}, Move::kWalkTo, {3, 0, 0}},
        MoveCase{"LowHealthGoesForTheHealthPack",
                 30,
                 {{{3, 0, 0}, 50}},
                 {{{0, 0, 1}, false}, {{0, 0, -5}, true}},
                 Move::kStepAway,
                 {0, 0, -5}},
        MoveCase{
            "LowHealthFarFromDangerWalksOn", 30, {{{20, 0, 0}, 50}}, {}, Move::kWalkTo, {20, 0, 0}},
        MoveCase{"JustAboveLowFights",
                 36,
                 {{{1, 0, 0}, 50}, {{0, 0, 4}, 50}},
                 {},
                 Move::kStand,
                 {1, 0, 0}},
        MoveCase{"NothingInSightWanders", 100, {}, {}, Move::kWander, {0, 0, 0}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// The flag in a gun entry marks the one in hand. `press` is the zero-based slot to switch to, or
// -1 for no switch; slots a case does not list stay default-initialised.
struct GunCase {
    const char* name;
    std::array<SeenGun, kWeaponSlots> guns;
    int press;
};

class AutopilotGun : public testing::TestWithParam<GunCase> {};

TEST_P(AutopilotGun, SwitchesToTheBestGun) {
    Sight sight = Healthy();
    sight.guns = GetParam().guns;
    EXPECT_EQ(Choose(sight, kJudgement).weaponSlot, GetParam().press);
}

// Together the cases need the rifle above the pistol, and the smg above both the pistol and the
// shotgun. The returned index counts empty slots too: in EmptySlotsSkipped the rifle is the second
// gun but sits in slot 3, so 3 is expected, not 1.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, AutopilotGun,
    testing::Values(
        GunCase{"BetterGunThanTheOneInHand",
                {{{"sprites/gun_pistol", true}, {"sprites/gun_rifle", false}}},
                1},
        GunCase{"BestAlreadyInHand",
                {{{"sprites/gun_pistol", false}, {"sprites/gun_rifle", true}}},
                -1},
        GunCase{"BestOfThree",
                {{{"sprites/gun_pistol", true},
                  {"sprites/gun_shotgun", false},
                  {"sprites/gun_smg", false}}},
                2},
        // No outline shown yet: the gun in hand is not known, the better one is pressed.
        GunCase{"NoneMarked", {{{"sprites/gun_pistol", false}, {"sprites/gun_smg", false}}}, 1},
        GunCase{"OneGunNothingToSwitch", {{{"sprites/gun_pistol", false}}}, -1},
        GunCase{"EmptySlotsSkipped",
                {{{}, {"sprites/gun_pistol", true}, {}, {"sprites/gun_rifle", false}}},
                3}),
    [](const testing::TestParamInfo<GunCase>& info) { return info.param.name; });

// Standing to fire, facing +z: the auto-aim takes the nearest of opponents and boxes, inside a
// view of 60 degrees either side, and misses from point-blank.
struct StanceCase {
    const char* name;
    Vector3 opponent;
    std::vector<Vector3> boxes;
    // When this is true the goal is checked as well; otherwise the goal is ignored. The stick
    // values are checked either way, and stepping back expects both to be 0.
    bool stepBack;
    Vector3 goal;  // where it steps back to
    float stickX, stickY;
};

class AutopilotStance : public testing::TestWithParam<StanceCase> {};

TEST_P(AutopilotStance, TurnsToWhatTheAutoAimTakes) {
    const StanceCase& c = GetParam();
    Sight sight = Healthy();
    sight.facing = {0, 0, 1};
    sight.boxes = c.boxes;
    const Stance stance = StandToFire(sight, c.opponent);
    EXPECT_EQ(stance.stepBack, c.stepBack);
    if (c.stepBack) {
        EXPECT_NEAR(stance.goal.x, c.goal.x, 1e-4);
        EXPECT_NEAR(stance.goal.z, c.goal.z, 1e-4);
    }
    EXPECT_FLOAT_EQ(stance.stickX, c.stickX);
    EXPECT_FLOAT_EQ(stance.stickY, c.stickY);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AutopilotStance,
    testing::Values(
        StanceCase{"FacedAlreadyTheStickStaysStill", {0.5f, 0, 1.5f}, {}, false, {}, 0, 0},
        StanceCase{"BehindASlightTiltTurnsToIt", {0, 0, -1.5f}, {}, false, {}, 0, -0.2f},
        StanceCase{"ToTheSideOutsideTheView", {1.5f, 0, 0}, {}, false, {}, 0.2f, 0},
        StanceCase{"ANearerBoxTakesTheAim", {0, 0, 1.5f}, {{-1, 0, 0}}, false, {}, -0.2f, 0},
        StanceCase{"AFartherBoxDoesNot", {0, 0, 1.5f}, {{-1.9f, 0, 0}}, false, {}, 0, 0},
        StanceCase{"PointBlankStepsBack", {0, 0, 0.5f}, {}, true, {0, 0, -1.1f}, 0, 0},
        StanceCase{"PointBlankBoxStepsBackFromTheBox",
                   {0, 0, 1.5f},
                   {{0.5f, 0, 0}},
                   true,
                   {-1.1f, 0, 0},
                   0,
                   0}),
    [](const testing::TestParamInfo<StanceCase>& info) { return info.param.name; });

// Checks the order of the three answers. With no items, an opponent 0.5 away gives the step back
// to z = -1.1, and one 1.5 away gives its own position.
TEST(AutopilotReposition, AnItemAtHandFirstThenAStepBackFromPointBlankElseNearer) {
    Sight sight = Healthy();
    sight.facing = {0, 0, 1};
    const Vector3 close{0, 0, 0.5f};
    const Vector3 far{0, 0, 1.5f};
    EXPECT_NEAR(Reposition(sight, close).z, -1.1f, 1e-4);
    EXPECT_NEAR(Reposition(sight, far).z, 1.5f, 1e-4);
    // The item 2 away wins even over the step back from point-blank; moved to 3 away it is passed
    // over, and the answer is the opponent's position again.
    sight.items = {{{2, 0, 0}, false}};
    EXPECT_NEAR(Reposition(sight, close).x, 2, 1e-4);
    sight.items = {{{3, 0, 0}, false}};  // out of hand's reach
    EXPECT_NEAR(Reposition(sight, far).z, 1.5f, 1e-4);
}

// Only the order of the ranks is fixed for named sprites, so their values can change as long as
// rifle stays above smg and pistol above a sprite that is no gun.
TEST(GunPreference, RanksKnownGunsAboveUnknown) {
    EXPECT_GT(GunPreference("sprites/gun_rifle"), GunPreference("sprites/gun_smg"));
    EXPECT_GT(GunPreference("sprites/gun_pistol"), GunPreference("sprites/banknote"));
    EXPECT_EQ(GunPreference(""), 0);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

struct LabelCase {
    const char* text;
    float number;
};

class AutopilotReadsLabels : public testing::TestWithParam<LabelCase> {};

// The second argument is what comes back when the text holds no number. No label in the table
// reads as -7, so a fallback cannot be mistaken for a number that was read.
TEST_P(AutopilotReadsLabels, AsAnEyeReadsThem) {
    EXPECT_FLOAT_EQ(ReadNumber(GetParam().text, -7), GetParam().number);
}

// Leading characters such as "/" and "x" are skipped, but a minus sign belongs to the number:
// "x2.5" gives 2.5 and "-15" gives -15. A word without digits, such as "none", gives the fallback.
INSTANTIATE_TEST_SUITE_P(Labels, AutopilotReadsLabels,
                         testing::Values(LabelCase{"72", 72}, LabelCase{"/100", 100},
                                         LabelCase{"x2.5", 2.5f}, LabelCase{"-15", -15},
                                         LabelCase{"", -7}, LabelCase{"none", -7}));

}  // namespace
}  // namespace sk
