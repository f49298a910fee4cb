/*
 * An animation controller is stepped frame by frame through small state graphs, and its state,
 * time, parameters and journal are checked after each stretch. Most tests share the gunner graph
 * below and steps of 0.1 s. The order inside one update matters throughout: a state not yet
 * announced is entered, then at most one transition is taken, then behaviours update and time
 * moves on. A time reached in one update is therefore first seen by the transitions of the next.
 * Triggers stay set until a transition takes them, and transitions are tried in the order they are
 * listed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/anim/anim_test_support.h"

namespace sk::anim_test {
namespace {

// A gunner: idles, runs, fires while it has ammo, reloads otherwise; anything can be hit.
const char* kGunner = R"({
  "parameters": [
    {"name": "Run", "type": "bool"},
    {"name": "Shoot", "type": "trigger"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Ammo", "type": "int", "default": 2},
    {"name": "Aim", "type": "float"}
  ],
  "entry": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "behaviours": [{"type": "Journaled", "fields": {"label": "Idle"}}]},
    {"name": "Run", "loop": true, "behaviours": [{"type": "Journaled", "fields": {"label": "Run"}}]},
    {"name": "Fire", "length": 0.5, "behaviours": [{"type": "Journaled", "fields": {"label": "Fire"}}]},
    {"name": "Reload", "length": 2},
    {"name": "Hurt", "length": 0.5, "behaviours": [{"type": "Journaled", "fields": {"label": "Hurt"}}]}
  ],
  "transitions": [
    // Being hit beats everything else, from anywhere.
    {"from": "*", "to": "Hurt", "conditions": [{"param": "Hit"}]},
    {"from": "Idle", "to": "Fire", "conditions": [{"param": "Shoot"}, {"param": "Ammo", "op": ">", "value": 0}]},
    {"from": "Idle", "to": "Reload", "conditions": [{"param": "Shoot"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "value": true}]},
    // Running fires only once aimed.
    {"from": "Run", "to": "Fire", "conditions": [{"param": "Shoot"}, {"param": "Aim", "op": ">=", "value": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Run", "value": false}]},
    {"from": "Fire", "to": "Idle", "exitTime": 1},
    {"from": "Hurt", "to": "Idle", "exitTime": 1}
  ]
})";

// Builds the gunner that most tests use. The base fixture comes first, so Journaled is registered
// by the time the graph that names it is loaded.
class AnimControllerTest : public AnimTest {
  protected:
    // Must stay declared above gunner: members are initialised in declaration order, and Spawn
    // needs the finished graph.
    std::shared_ptr<const AnimatorGraph> graph = Graph(kGunner);
    AnimationController* gunner = Spawn(graph);

    static ParamId Param(const char* name) { return AnimParams::Id(name); }
    // Turns a state's name into its index in the gunner graph, for comparing with currentState().
    int StateId(const char* name) { return graph->FindState(name); }
};

TEST_F(AnimControllerTest, FirstUpdateEntersTheEntryState) {
    // The entry state is already current before any update, but its behaviours have not heard of
    // it, so the journal is still empty.
    EXPECT_EQ(gunner->currentStateName(), "Idle");
    EXPECT_TRUE(JournalOf(*gunner).lines.empty());
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.enter", "Idle.update"}));
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.update"}));
}

TEST_F(AnimControllerTest, TransitionExitsTheOldStateThenEntersTheNewOneInTheSameUpdate) {
    Frames(1);
    // Throws away the lines of the first frame, so the next check sees the transition alone.
    JournalOf(*gunner).Take();
    gunner->SetBool("Run", true);
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.exit", "Run.enter", "Run.update"}));
    EXPECT_EQ(gunner->currentState(), StateId("Run"));
    // Time restarts with the new state: this update's step only.
    EXPECT_NEAR(gunner->normalizedTime(), 0.1, 1e-6);
}

// One amount of ammo and the state that a Shoot from Idle should lead to.
struct PriorityCase {
    const char* name;
    int ammo;
    const char* expected;
    // Lets the test framework print a case by its name in failure messages.
    friend void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }
};

class AnimTriggerPriorityTest : public AnimControllerTest,
                                public ::testing::WithParamInterface<PriorityCase> {};

// Two transitions leave Idle on Shoot, with Fire listed before Reload. With 2 rounds both hold and
// Fire wins by order. With 0 the condition Ammo > 0 fails and Reload, which wants nothing else,
// takes the trigger.
TEST_P(AnimTriggerPriorityTest, TheFirstTransitionWhoseConditionsHoldTakesTheTrigger) {
    gunner->SetInteger("Ammo", GetParam().ammo);
    Frames(1);
    gunner->SetTrigger("Shoot");
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), GetParam().expected);
    // Whichever transition was taken has used the trigger up, so it cannot fire a second time.
    EXPECT_FALSE(gunner->TriggerPending(Param("Shoot")));
}

INSTANTIATE_TEST_SUITE_P(Ammo, AnimTriggerPriorityTest,
                         ::testing::Values(PriorityCase{"Loaded", 2, "Fire"},
                                           PriorityCase{"Empty", 0, "Reload"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimControllerTest, TriggerStaysPendingUntilATransitionTakesIt) {
    gunner->SetBool("Run", true);
    // The first update enters Idle and already moves on to Run; the second plays Run for another
    // step.
    Frames(2);
    ASSERT_EQ(gunner->currentStateName(), "Run");
    // Run -> Fire also wants Aim: nothing fires and the trigger waits.
    gunner->SetTrigger("Shoot");
    Frames(3);
    EXPECT_EQ(gunner->currentStateName(), "Run");
    EXPECT_TRUE(gunner->TriggerPending(Param("Shoot")));

    // Back to Idle (one transition per update), where the waiting trigger fires at once.
    gunner->SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), "Idle");
    EXPECT_TRUE(gunner->TriggerPending(Param("Shoot")));
    // In Idle the old Shoot is enough, since Ammo still has its default of 2 and Fire's conditions
    // hold.
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), "Fire");
    EXPECT_FALSE(gunner->TriggerPending(Param("Shoot")));
}

TEST_F(AnimControllerTest, ResetTriggerWithdrawsIt) {
    gunner->SetBool("Run", true);
    Frames(2);
    gunner->SetTrigger("Shoot");
    gunner->ResetTrigger("Shoot");
    // With Aim at 1 the trigger is the one condition missing for Run -> Fire, so staying in Run
    // shows that the reset worked.
    gunner->SetFloat("Aim", 1);
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), "Run");
}

TEST_F(AnimControllerTest,
       AnyStateTransitionWinsFromEveryStateAndIntoItsOwnTargetOnlyConsumesItsTrigger) {
    gunner->SetBool("Run", true);
    Frames(2);
    JournalOf(*gunner).Take();
    // Listed first, so it beats Run -> Fire, whose conditions hold as well.
    gunner->SetFloat("Aim", 1);
    gunner->SetTrigger("Shoot");
    gunner->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Run.exit", "Hurt.enter", "Hurt.update"}));
    // Taking the Hit transition consumes Hit alone. Shoot belonged to a transition that was not
    // taken and goes on waiting.
    EXPECT_TRUE(gunner->TriggerPending(Param("Shoot")));

    // Hit again while hurt: no exit and enter of Hurt, and the trigger is spent now, not later
    // when some other state would answer it.
    gunner->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Hurt.update"}));
    EXPECT_FALSE(gunner->TriggerPending(Param("Hit")));
}

TEST_F(AnimControllerTest, ExitTimeHoldsTheStateUntilItsClipHasPlayed) {
    Frames(1);
    gunner->SetTrigger("Shoot");
    Frames(1);  // Fire entered, 0.1 s of its 0.5 s played
    ASSERT_EQ(gunner->currentStateName(), "Fire");
    // Three more steps bring Fire to 0.4 s of its 0.5 s, which is 0.8 in normalised time and still
    // short of the exit time of 1.
    Frames(3);
    EXPECT_EQ(gunner->currentStateName(), "Fire");
    EXPECT_NEAR(gunner->normalizedTime(), 0.8, 1e-6);
    Frames(1);  // reaches 1.0, which the next update sees
    EXPECT_EQ(gunner->currentStateName(), "Fire");
    // This update finds the time at 1.0 before it advances, so the exit condition holds and Idle
    // takes over.
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), "Idle");
}

TEST_F(AnimControllerTest, ALoopingExitTimeOpensEachLoopOnceThatFractionHasPlayed) {
    auto looping = Graph(R"({
      "parameters": [{"name": "Done", "type": "bool"}],
      "entry": "Loop",
      "states": [{"name": "Loop", "loop": true}, {"name": "Next"}],
      "transitions": [{"from": "Loop", "to": "Next", "exitTime": 0.5,
                       "conditions": [{"param": "Done", "value": true}]}]
    })");
    // Raises the clock's limit on a single step, so that the 0.75 s frame below is not cut short.
    engine.clock().maxFrameStep = 10;
    // Two controllers run the same graph: one crosses the gate at 0.5 in small steps, the other
    // jumps over it in a single long one.
    AnimationController* waits = Spawn(looping, "waits");
    AnimationController* wraps = Spawn(looping, "wraps");
    waits->SetBool("Done", true);
    wraps->SetBool("Done", true);
    // Held back while the first controller is tested, so that it starts its loop from 0 later on.
    wraps->setEnabled(false);
    Frames(4, 0.125f);  // seen at 0, 0.125, 0.25, 0.375 of the loop
    EXPECT_EQ(waits->currentStateName(), "Loop");
    // The last step left the time at 0.5, and this is the first update to see it there.
    Frames(1, 0.125f);
    EXPECT_EQ(waits->currentStateName(), "Next");

    // One long step from 0.375 past the gate into the next loop still counts as passing it.
    wraps->setEnabled(true);
    Frames(3, 0.125f);
    ASSERT_EQ(wraps->currentStateName(), "Loop");
    Frames(1, 0.75f);
    // 0.375 + 0.75 = 1.125: the time keeps counting across loops and does not wrap to 0.125.
    EXPECT_NEAR(wraps->normalizedTime(), 1.125, 1e-9);
    // The fraction within the loop is now 0.125, below the gate. The transition opens all the
    // same, because the last step passed 0.5 on its way.
    Frames(1, 0.125f);
    EXPECT_EQ(wraps->currentStateName(), "Next");
}

TEST_F(AnimControllerTest, SpeedScalesHowFastNormalisedTimeRuns) {
    Frames(1);
    // Changed after a full-speed step, to show that speed affects later steps and does not rescale
    // the time already played.
    gunner->speed = 0.5f;
    Frames(2);
    // Idle lasts 1 s: 0.1 at full speed, then two 0.05 steps.
    EXPECT_NEAR(gunner->normalizedTime(), 0.2, 1e-6);
}

TEST_F(AnimControllerTest, AtTimeScaleZeroClipsStandStillButTransitionsStillHappen) {
    Frames(1);
    JournalOf(*gunner).Take();
    // With a time scale of 0 each frame advances the clips by nothing, but the controller is still
    // updated.
    engine.clock().timeScale = 0;
    gunner->SetBool("Run", true);
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.exit", "Run.enter", "Run.update"}));
    Frames(2);
    EXPECT_EQ(gunner->currentStateName(), "Run");
    // Compared exactly: Run was entered during a step of zero length and has had no other kind
    // since, so there is no rounding to allow for.
    EXPECT_EQ(gunner->normalizedTime(), 0);
}

// Each way of switching a controller off, and back on.
struct SwitchCase {
    const char* name;
    // Called with false to switch the controller off and later with true to bring it back by the
    // same route.
    std::function<void(AnimationController&, bool on)> set;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class AnimFrozenTest : public AnimControllerTest,
                       public ::testing::WithParamInterface<SwitchCase> {};

// Runs once for each way of switching off. Writes made while the controller is off must be stored
// without being acted on, then answered by the first update after it returns.
TEST_P(AnimFrozenTest, SwitchedOffItFreezesAndKeepsWhatIsSetMeanwhile) {
    Frames(2);
    JournalOf(*gunner).Take();
    const double time = gunner->normalizedTime();

    GetParam().set(*gunner, false);
    gunner->SetBool("Run", true);
    gunner->SetTrigger("Hit");
    Frames(5);
    EXPECT_EQ(gunner->currentStateName(), "Idle");
    // Exact equality is meant here: a frozen controller should not touch its time at all.
    EXPECT_EQ(gunner->normalizedTime(), time);
    EXPECT_TRUE(JournalOf(*gunner).lines.empty());
    EXPECT_TRUE(gunner->GetBool("Run"));
    EXPECT_TRUE(gunner->TriggerPending("Hit"));

    GetParam().set(*gunner, true);
    Frames(1);
    // Run and Hit were both set while it was off. One transition is taken per update, and Hit's is
    // listed first, so Idle goes straight to Hurt.
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.exit", "Hurt.enter", "Hurt.update"}));
    EXPECT_FALSE(gunner->TriggerPending("Hit"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AnimFrozenTest,
    ::testing::Values(SwitchCase{"ComponentDisabled",
                                 [](AnimationController& c, bool on) { c.setEnabled(on); }},
                      SwitchCase{"ObjectInactive",
                                 [](AnimationController& c, bool on) { c.object().SetActive(on); }},
                      SwitchCase{"ParentInactive",
                                 [](AnimationController& c, bool on) {
                                     // Switching off finds no parent and creates one, and
                                     // switching on finds that same parent again. The controller's
                                     // own object stays active throughout; what is toggled is the
                                     // object above it.
                                     Transform* parent = c.transform().parent();
                                     if (!parent) {
                                         parent = &c.engine().CreateObject("parent")->transform();
                                         c.transform().SetParent(parent);
                                     }
                                     parent->object().SetActive(on);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Switches its own controller off when it enters: the controller stops there and announces
// the rest when it is back on.
class SwitchOffOnEnter : public StateBehaviour {
  public:
    void OnStateEnter(AnimationController& c) override { c.setEnabled(false); }
};

TEST_F(AnimControllerTest, SwitchedOffByItsOwnBehaviourItStopsAfterThatStep) {
    // Has to come before the graph below is loaded, because the graph names this behaviour by its
    // type.
    StateBehaviourRegistry::Add<SwitchOffOnEnter>("SwitchOffOnEnter");
    auto graph = Graph(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "entry": "A",
      "states": [
        {"name": "A", "behaviours": [{"type": "SwitchOffOnEnter"},
                                     {"type": "Journaled", "fields": {"label": "A"}}]},
        {"name": "B"}
      ],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}]}]
    })");
    AnimationController* c = Spawn(graph, "self-stopper");
    // Set before the first update, so A -> B could be taken in the same update that enters A, if
    // the controller were still on by then.
    c->SetTrigger("Go");
    Frames(1);
    // The whole enter step ran; the transition and the updates did not.
    EXPECT_EQ(JournalOf(*c).Take(), (Lines{"A.enter"}));
    EXPECT_EQ(c->currentStateName(), "A");
    EXPECT_FALSE(c->enabled());
    Frames(2);
    EXPECT_TRUE(JournalOf(*c).lines.empty());
    // The journal has no second A.enter after this: A was already announced, so the controller
    // goes on with the transition that was still waiting. B has no behaviours and writes nothing.
    c->setEnabled(true);
    Frames(1);
    EXPECT_EQ(JournalOf(*c).Take(), (Lines{"A.exit"}));
    EXPECT_EQ(c->currentStateName(), "B");
}

TEST_F(AnimControllerTest, ParametersByNameCheckTheirType) {
    // A wrong name or type warns and changes nothing.
    gunner->SetBool("Ammo", true);
    gunner->SetInteger("NeverAskedForById", 5);
    EXPECT_EQ(gunner->GetInteger("Ammo"), 2);
    EXPECT_FALSE(gunner->GetBool("Ammo"));
    // Id() gives an id for a name it has not met, while Find() just looks one up. The failed write
    // above went by name and must not have added it.
    EXPECT_FALSE(AnimParams::Find("NeverAskedForById")) << "asking by name adds no name";
    // Writes by id with the right type do take effect, and an int parameter may be negative.
    gunner->SetInteger(Param("Ammo"), -7);
    gunner->SetFloat(Param("Aim"), 0.25f);
    EXPECT_EQ(gunner->GetInteger("Ammo"), -7);
    EXPECT_EQ(gunner->GetFloat("Aim"), 0.25f);
}

// One write the gunner's graph cannot accept: an unknown id, or a known one used with the wrong
// type.
struct MissCase {
    const char* name;
    std::function<void(AnimationController&)> write;
};

class AnimParameterMissTest : public AnimControllerTest,
                              public ::testing::WithParamInterface<MissCase> {};

// Every character shares the game's ids; a graph without the parameter ignores its writes.
TEST_P(AnimParameterMissTest, AWriteTheGraphHasNoParameterForChangesNothing) {
    GetParam().write(*gunner);
    // The frame gives a wrongly accepted write the chance to show itself. Run or Hit set by
    // mistake would take the gunner out of Idle.
    Frames(1);
    EXPECT_EQ(gunner->currentStateName(), "Idle");
    EXPECT_FALSE(gunner->GetBool(Param("Run")));
    EXPECT_FALSE(gunner->TriggerPending(Param("Shoot")));
    EXPECT_FALSE(gunner->TriggerPending(Param("Hit")));
    // The int and the float still have their starting values: 2 from the graph, and 0 for Aim,
    // which declares no default.
    EXPECT_EQ(gunner->GetInteger(Param("Ammo")), 2);
    EXPECT_EQ(gunner->GetFloat(Param("Aim")), 0.f);
    // Reads of what it lacks give false or 0.
    EXPECT_FALSE(gunner->GetBool(AnimParams::Id("Ammo")));
    EXPECT_EQ(gunner->GetInteger(AnimParams::Id("NotInThisGraph")), 0);
}

// Each case would leave a mark if types were ignored. Using Run as a trigger could start the run,
// Hit as an int could leave it pending, and 9 or true written to Ammo would replace its 2.
INSTANTIATE_TEST_SUITE_P(
    Ids, AnimParameterMissTest,
    ::testing::Values(
        MissCase{"NameOfNoGraph",
                 [](AnimationController& c) { c.SetBool(AnimParams::Id("NotInThisGraph"), true); }},
        MissCase{"IntAsBool",
                 [](AnimationController& c) { c.SetBool(AnimParams::Id("Ammo"), true); }},
        MissCase{"BoolAsTrigger",
                 [](AnimationController& c) { c.SetTrigger(AnimParams::Id("Run")); }},
        MissCase{"TriggerAsInt",
                 [](AnimationController& c) { c.SetInteger(AnimParams::Id("Hit"), 1); }},
        MissCase{"IntAsFloat",
                 [](AnimationController& c) { c.SetFloat(AnimParams::Id("Ammo"), 9); }},
        MissCase{"InternedAfterTheGraph",
                 [](AnimationController& c) { c.SetTrigger(AnimParams::Id("ShootLater")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimControllerTest, OneIdNamesItsParameterInEveryGraphAndBeforeAnyGraphIsRead) {
    // Taken before the graph that declares it exists, as a game constant is.
    const ParamId early = Param("OrderedFirstInTheOtherGraph");
    AnimationController* other = Spawn(Graph(R"({
      "parameters": [{"name": "OrderedFirstInTheOtherGraph", "type": "bool"},
                     {"name": "Aim", "type": "float"},
                     {"name": "Run", "type": "bool"}],
      "entry": "Still", "states": [{"name": "Still"}, {"name": "Moving"}],
      "transitions": [{"from": "Still", "to": "Moving", "conditions": [{"param": "Run", "value": true}]}]
    })"));
    // The two graphs list these parameters at different positions: Run is first in the gunner's
    // and third in the other. The same id must still reach the right one in both.
    for (AnimationController* c : {gunner, other}) {
        c->SetBool(Param("Run"), true);
        c->SetFloat(Param("Aim"), 0.75f);
    }
    other->SetBool(early, true);
    Frames(1);
    // One frame is enough, since entering the first state and taking a transition fit into the
    // same update.
    EXPECT_EQ(gunner->currentStateName(), "Run");
    EXPECT_EQ(other->currentStateName(), "Moving");
    EXPECT_EQ(gunner->GetFloat(Param("Aim")), 0.75f);
    EXPECT_EQ(other->GetFloat(Param("Aim")), 0.75f);
    EXPECT_TRUE(other->GetBool(early));
    // The gunner's graph has no such parameter, so the read gives false and does not pick up what
    // happens to sit at that position.
    EXPECT_FALSE(gunner->GetBool(early));
}

TEST_F(AnimControllerTest, SetGraphStartsAfresh) {
    // Everything set from here to SetGraph differs from a fresh controller: ammo, a bool, the
    // current state and a pending trigger.
    gunner->SetInteger("Ammo", 0);
    gunner->SetBool("Run", true);
    Frames(2);
    ASSERT_EQ(gunner->currentStateName(), "Run");
    gunner->SetTrigger("Hit");
    // Handing over the same graph again still counts as a new start and is not skipped as no
    // change.
    gunner->SetGraph(graph);
    EXPECT_EQ(gunner->currentStateName(), "Idle");
    EXPECT_EQ(gunner->GetInteger("Ammo"), 2);
    EXPECT_FALSE(gunner->TriggerPending("Hit"));
    // Drops whatever was written before or during the switch, so the lines checked next come from
    // the new start.
    JournalOf(*gunner).Take();
    Frames(1);
    EXPECT_EQ(JournalOf(*gunner).Take(), (Lines{"Idle.enter", "Idle.update"}));
}

}  // namespace
}  // namespace sk::anim_test
