/*
 * Checks how the animation component turns named operations into changes of the controller's
 * parameters. Operations are called through the method table, and the result is read from the
 * controller's bools and pending triggers, or from its current state once a frame has run. The
 * order matters in these tests: a trigger stays pending until the controller updates, so parameter
 * checks come before any frame and state checks after one.
 */
#include "game/player/player_animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/method_table.h"
#include "game/game_types.h"
#include "tests/game/player/character_fixture.h"

namespace skirmish {
namespace {

using player_test::CharacterTest;

const std::vector<std::string> kBools = {"isWalking", "isShooting", "isChasing", "isDeath"};
const std::vector<std::string> kTriggers = {"death", "runAndSearch"};

// CloseAllAnimations has no row in the parameter table below, because it disables the controller
// instead of setting parameters; it has a test of its own.
const std::vector<std::string> kOperations = {"ShootingAnim",
                                              "ShootingAnimFalse",
                                              "WalkingAnim",
                                              "WalkingAnimFalse",
                                              "DeathAnimation",
                                              "DeathBoolSetTrue",
                                              "MakeEveyAnimationForEnemyFalse",
                                              "RunAndDeathAnim",
                                              "CloseAllAnimations"};

// Called by name, as animation events and timers call them.
void Call(sk::Component& c, const std::string& operation) {
    const sk::MethodEntry* method = sk::MethodTable::Find(c, operation);
    // A failed assertion leaves only this helper, not the calling test, but it keeps the null
    // entry from being used on the next line.
    ASSERT_NE(method, nullptr) << operation << " is not callable by name";
    method->call(c, {});
}

class AnimationsTest : public CharacterTest {
  protected:
    // The base places the character; the registration is what lets Call find the operations by
    // name.
    void SetUp() override {
        CharacterTest::SetUp();
        RegisterPlayerTypes();
    }
    void SetAllBools(bool value) {
        for (const std::string& b : kBools) {
            animator->SetBool(b, value);
        }
    }
};

struct OperationCase {
    std::string operation;
    // Chosen opposite to what the operation sets, since clearing a bool that is already false
    // would show nothing.
    bool boolsBefore;                  // every bool starts at this
    std::vector<std::string> changed;  // bools flipped, triggers fired; nothing else moves
};
void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.operation;
}

class OperationTest : public AnimationsTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, ChangesItsParametersAndNoOthers) {
    const OperationCase& c = GetParam();
    SetAllBools(c.boolsBefore);
    Call(*animations, c.operation);
    auto changed = [&](const std::string& p) {
        return std::find(c.changed.begin(), c.changed.end(), p) != c.changed.end();
    };
    for (const std::string& b : kBools) {
        // The inequality acts as an exclusive or: a listed bool must be flipped, another must keep
        // its start. With a start of true, isShooting listed expects false, and isDeath not listed
        // expects true.
        EXPECT_EQ(animator->GetBool(b), c.boolsBefore != changed(b)) << b;
    }
    for (const std::string& t : kTriggers) {
        // No frame has run since the call, so a fired trigger is still pending here.
        EXPECT_EQ(animator->TriggerPending(t), changed(t)) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OperationTest,
                         ::testing::Values(OperationCase{"ShootingAnim", false, {"isShooting"}},
                                           OperationCase{"ShootingAnimFalse", true, {"isShooting"}},
                                           OperationCase{"WalkingAnim", false, {"isWalking"}},
                                           OperationCase{"WalkingAnimFalse", true, {"isWalking"}},
                                           OperationCase{"DeathAnimation", false, {"death"}},
                                           OperationCase{"DeathBoolSetTrue", false, {"isDeath"}},
                                           OperationCase{"MakeEveyAnimationForEnemyFalse",
                                                         true,
                                                         {"isShooting", "isWalking", "isChasing"}},
                                           OperationCase{"RunAndDeathAnim",
                                                         true,
                                                         {"isShooting", "isWalking", "isChasing",
                                                          "runAndSearch"}}),
                         [](const auto& info) { return info.param.operation; });

// The controller weighs the trigger at its next update: the flight there needs all three bools
// clear, so the bools must be cleared before or with the trigger, never after.
TEST_F(AnimationsTest, RunAndDeathAnimClearsTheBoolsTheFlightNeedsBeforeItCounts) {
    // First shows that the graph does hold the flight back while the bools are set; without this,
    // the second half would prove nothing about clearing them.
    SetAllBools(true);
    animator->SetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    engine.Frame(player_test::kDt);
    ASSERT_EQ(animator->currentStateName(), "Idle") << "the flight must wait while shooting";

    // Removes the trigger still waiting from the first half, so that only the one fired by
    // RunAndDeathAnim can start the flight.
    animator->ResetTrigger(TagManager::RUN_AND_SEARCH_TRIGGER);
    SetAllBools(true);
    Call(*animations, "RunAndDeathAnim");
    engine.Frame(player_test::kDt);
    EXPECT_EQ(animator->currentStateName(), "Flee");
    // Taking the transition uses up the trigger.
    EXPECT_FALSE(animator->TriggerPending(TagManager::RUN_AND_SEARCH_TRIGGER));
}

TEST_F(AnimationsTest, CloseAllAnimationsFreezesTheController) {
    // Runs once while still enabled, so the controller is in Idle before it is frozen.
    engine.Frame(player_test::kDt);
    Call(*animations, "CloseAllAnimations");
    EXPECT_FALSE(animator->enabled());
    // The trigger is still accepted, but the disabled controller does not act on it: the state
    // stays Idle although the graph allows Dying from any state.
    Call(*animations, "DeathAnimation");
    engine.Frame(player_test::kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->TriggerPending(TagManager::DEATH_TRIGGER));
}

// The fixture never assigns these references; both components sit on the root and must find the
// controller on the child.
TEST_F(AnimationsTest, FindsTheControllerOnTheModelBelowIt) {
    EXPECT_EQ(animations->anim.get(), animator);
    EXPECT_EQ(movement->anim.get(), animator);
}

// Every name must still resolve in the method table; only the effect is absent when no controller
// is found.
TEST(AnimationsWithoutController, EveryOperationDoesNothing) {
    RegisterPlayerTypes();
    sk::Engine engine;
    auto* animations = engine.CreateObject("crate")->AddComponent<PlayerAnimations>();
    for (const std::string& operation : kOperations) {
        Call(*animations, operation);
    }
    EXPECT_FALSE(animations->anim);
}

}  // namespace
}  // namespace skirmish
