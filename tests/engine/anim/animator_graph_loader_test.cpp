/*
 * Checks how the text of an animator graph becomes an AnimatorGraph, and how bad text is refused.
 * Load parses a string and gives either a graph or nothing, with the problems described in the
 * fixture's error list. One test goes through a valid graph field by field. A table of broken
 * graphs then pins the place and part of the message of the single error each must give, and the
 * last tests cover several mistakes at once and a wrong top level.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/method_table.h"
#include "tests/engine/anim/anim_test_support.h"

namespace sk::anim_test {
namespace {

// What the graphs below name in their events.
class EventTarget : public Component {
  public:
    void A(std::string) {}
    void B(float) {}
    void C(bool) {}
    void Step() {}
};

class AnimGraphLoaderTest : public AnimTest {
  protected:
    // An event that names an unregistered method is a load error, so the names come first. The
    // bad-graph suite inherits this function and runs it again for itself.
    static void SetUpTestSuite() {
        MethodTable::Register<EventTarget>("A", &EventTarget::A);
        MethodTable::Register<EventTarget>("B", &EventTarget::B);
        MethodTable::Register<EventTarget>("C", &EventTarget::C);
        MethodTable::Register<EventTarget>("Step", &EventTarget::Step);
    }
    std::optional<AnimatorGraph> Load(const std::string& text) {
        return LoadAnimatorGraph(Parse(text), "content/anim/test.json", errors);
    }
    ContentErrors errors;
};

TEST_F(AnimGraphLoaderTest, NamesBecomeIndicesAndEventsComeInTimeOrder) {
    std::optional<AnimatorGraph> g = Load(R"({
      // Comments are allowed, as in every content file.
      "parameters": [
        {"name": "Run", "type": "bool", "default": true},
        {"name": "Shoot", "type": "trigger"},
        {"name": "Ammo", "type": "int", "default": -3},
        {"name": "Aim", "type": "float", "default": 0.5}
      ],
      "entry": "Run",
      "states": [
        {"name": "Idle", "events": [{"time": 0.9, "method": "B", "arg": 1.5},
                                    {"time": 0.1, "method": "A", "arg": "x"},
                                    {"time": 0.9, "method": "C", "arg": true}]},
        {"name": "Run", "length": 0.75, "loop": true,
         "behaviours": [{"type": "Journaled", "fields": {"label": "running"}}]}
      ],
      "transitions": [
        {"from": "*", "to": "Idle", "conditions": [{"param": "Ammo", "op": "<=", "value": 0},
                                                   {"param": "Aim", "op": ">", "value": 0.25}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "Shoot"}, {"param": "Run", "value": false}],
         "exitTime": 0.5}
      ]
    })");
    // Stops the test on failure, because everything below dereferences g; the errors are printed
    // to show why the load failed.
    ASSERT_TRUE(g) << Describe(errors);
    // States are numbered in file order: Idle is 0 and Run is 1, so the entry "Run" becomes 1.
    EXPECT_EQ(g->entry, 1);
    // The default of a bool is held as an integer, true as 1, while that of a float is read from
    // `f`.
    EXPECT_EQ(g->parameters[0].initial.i, 1);
    EXPECT_EQ(g->parameters[2].initial.i, -3);
    // 0.5 has an exact binary form, so testing for equality is sound; the same goes for 0.75, 0.25
    // and 1.5 in this test.
    EXPECT_EQ(g->parameters[3].initial.f, 0.5f);

    const AnimatorState& idle = g->states[0];
    ASSERT_EQ(idle.events.size(), 3u);
    EXPECT_EQ(MethodTable::NameOf(idle.events[0].method), "A");
    EXPECT_EQ(std::get<std::string>(idle.events[0].arg), "x");
    EXPECT_EQ(MethodTable::NameOf(idle.events[1].method), "B");  // same time: file order
    EXPECT_EQ(std::get<float>(idle.events[1].arg), 1.5f);
    EXPECT_EQ(std::get<bool>(idle.events[2].arg), true);
    // Idle gives neither key: the length falls back to 1 and looping to off.
    EXPECT_EQ(idle.length, 1.f);
    EXPECT_FALSE(idle.loop);

    const AnimatorState& run = g->states[1];
    EXPECT_EQ(run.length, 0.75f);
    EXPECT_TRUE(run.loop);
    ASSERT_EQ(run.behaviours.size(), 1u);
    // The cast is to a reference, so an object of another type throws std::bad_cast instead of
    // giving a null pointer.
    EXPECT_EQ(dynamic_cast<const Journaled&>(*run.behaviours[0].fields).label, "running");

    ASSERT_EQ(g->transitions.size(), 2u);
    const AnimatorTransition& any = g->transitions[0];
    // "*" is not looked up among the states; it becomes the marker kAnyState.
    EXPECT_EQ(any.from, kAnyState);
    EXPECT_EQ(any.to, 0);
    EXPECT_FALSE(any.hasExitTime);
    ASSERT_EQ(any.conditions.size(), 2u);
    EXPECT_EQ(any.conditions[0].parameter, 2);
    EXPECT_EQ(any.conditions[0].op, ConditionOp::LessOrEqual);
    // The parameter's type picks the member: Ammo is an int and uses `i`, Aim is a float and uses
    // `f`.
    EXPECT_EQ(any.conditions[0].threshold.i, 0);
    EXPECT_EQ(any.conditions[1].op, ConditionOp::Greater);
    EXPECT_EQ(any.conditions[1].threshold.f, 0.25f);

    const AnimatorTransition& own = g->transitions[1];
    EXPECT_EQ(own.from, 1);
    EXPECT_TRUE(own.hasExitTime);
    EXPECT_EQ(own.exitTime, 0.5f);
    // Without an "op" the parameter's type decides: a trigger gives TriggerSet, and the bool Run
    // with the value false gives IsFalse.
    EXPECT_EQ(own.conditions[0].op, ConditionOp::TriggerSet);
    EXPECT_EQ(own.conditions[1].op, ConditionOp::IsFalse);
}

// One broken graph and the error it must produce. Both arrays are JSON text that FileOf pastes
// into the file, so an empty one is written "[]".
struct BadGraph {
    // Becomes part of the gtest test name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* states;       // the "states" array
    const char* transitions;  // the "transitions" array
    // JSON pointer to the fault, with array positions counted from 0: "/states/2/name" is the name
    // of the third state. A missing key is given by the place where it would stand.
    const char* pointer;
    // Only a part of the message, searched for as a substring, so the wording around it may
    // change.
    const char* message;
    // gtest finds this by argument-dependent lookup and prints the case name; otherwise it would
    // dump the bytes of the struct.
    friend void PrintTo(const BadGraph& c, std::ostream* os) { *os << c.name; }
};

// Parameters Run (bool), Go (trigger), Ammo (int), Aim (float), and entry "Idle".
std::string FileOf(const BadGraph& c) {
    // The first literal is wrapped in std::string because + cannot join two C strings.
    return std::string(
               R"({"parameters": [{"name": "Run", "type": "bool"}, {"name": "Go", "type": "trigger"},
                           {"name": "Ammo", "type": "int"}, {"name": "Aim", "type": "float"}],
                           "entry": "Idle", "states": )") +
           c.states + R"(, "transitions": )" + c.transitions + "}";
}

constexpr const char* kTwoStates = R"([{"name": "Idle"}, {"name": "Run"}])";

class AnimBadGraphTest : public AnimGraphLoaderTest,
                         public ::testing::WithParamInterface<BadGraph> {};

// Exactly one error is required, so a mistake must not drag others along: with no states the entry
// "Idle" can't be found either, yet only "/states" is reported.
TEST_P(AnimBadGraphTest, IsRefusedWithOnePreciseError) {
    const BadGraph& c = GetParam();
    EXPECT_FALSE(Load(FileOf(c)));
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    EXPECT_EQ(errors[0].file, "content/anim/test.json");
    EXPECT_EQ(errors[0].pointer, c.pointer);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

// Each case breaks one rule and leaves the rest of the file valid. Some rules are easy to miss: a
// transition needs a condition or an exit time; a bool takes "value" but no "op"; a trigger takes
// neither; an int is compared only with whole 32-bit numbers, and a float never with ==. Event
// times may be 0 or 1 themselves, so 1.5 and -0.1 are outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimBadGraphTest,
    ::testing::Values(
        BadGraph{"UnknownParameter", kTwoStates,
                 R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Jump"}]}])",
                 "/transitions/0/conditions/0/param", R"(no parameter named "Jump")"},
        BadGraph{"UnknownTargetState", kTwoStates,
                 R"([{"from": "Idle", "to": "Rnu", "conditions": [{"param": "Go"}]}])",
                 "/transitions/0/to", R"(no state named "Rnu")"},
        BadGraph{"UnknownSourceState", kTwoStates,
                 R"([{"from": "Idel", "to": "Run", "conditions": [{"param": "Go"}]}])",
                 "/transitions/0/from", R"(no state named "Idel")"},
        BadGraph{"AnyStateAsTarget", kTwoStates,
                 R"([{"from": "Idle", "to": "*", "conditions": [{"param": "Go"}]}])",
                 "/transitions/0/to", "only for \"from\""},
        BadGraph{"DuplicateState", R"([{"name": "Idle"}, {"name": "Run"}, {"name": "Idle"}])", "[]",
                 "/states/2/name", R"(a state named "Idle" already exists)"},
        BadGraph{"UnknownEntry", R"([{"name": "Run"}])", "[]", "/entry",
                 R"(no state named "Idle")"},
        BadGraph{"NoStates", "[]", "[]", "/states", "at least one state"},
        BadGraph{"UnknownBehaviourType",
                 R"([{"name": "Idle", "behaviours": [{"type": "Jorunaled"}]}])", "[]",
                 "/states/0/behaviours/0/type", R"(no state behaviour type named "Jorunaled")"},
        BadGraph{
            "UnknownBehaviourField",
            R"([{"name": "Idle", "behaviours": [{"type": "Journaled", "fields": {"lable": "x"}}]}])",
            "[]", "/states/0/behaviours/0/fields/lable", "unknown field"},
        BadGraph{
            "BehaviourFieldOfTheWrongType",
            R"([{"name": "Idle", "behaviours": [{"type": "Journaled", "fields": {"label": 3}}]}])",
            "[]", "/states/0/behaviours/0/fields/label", "expected"},
        BadGraph{"EventTimeAfterTheClip",
                 R"([{"name": "Idle", "events": [{"time": 1.5, "method": "Step"}]}])", "[]",
                 "/states/0/events/0/time", "expected a normalised time in [0, 1], got 1.5"},
        BadGraph{"EventTimeBeforeTheClip",
                 R"([{"name": "Idle", "events": [{"time": -0.1, "method": "Step"}]}])", "[]",
                 "/states/0/events/0/time", "[0, 1]"},
        BadGraph{"EventWithoutMethod", R"([{"name": "Idle", "events": [{"time": 0.5}]}])", "[]",
                 "/states/0/events/0/method", "missing"},
        BadGraph{"EventNamingAMethodNoTypeHas",
                 R"([{"name": "Idle", "events": [{"time": 0.5, "method": "Stpe"}]}])", "[]",
                 "/states/0/events/0/method", R"(no component type has a method named "Stpe")"},
        BadGraph{"EventArgumentOfNoKind",
                 R"([{"name": "Idle", "events": [{"time": 0, "method": "A", "arg": [1]}]}])", "[]",
                 "/states/0/events/0/arg", "int, float, string or bool"},
        BadGraph{"ZeroLength", R"([{"name": "Idle", "length": 0}])", "[]", "/states/0/length",
                 "above 0"},
        BadGraph{"MisspeltKey", R"([{"name": "Idle", "lopo": true}])", "[]", "/states/0/lopo",
                 R"(unknown key "lopo")"},
        BadGraph{"StateNamedLikeAnyState", R"([{"name": "Idle"}, {"name": "*"}])", "[]",
                 "/states/1/name", "any state"},
        BadGraph{"TransitionThatAlwaysFires", kTwoStates, R"([{"from": "Idle", "to": "Run"}])",
                 "/transitions/0", "a condition or an exit time"},
        BadGraph{"NegativeExitTime", kTwoStates,
                 R"([{"from": "Idle", "to": "Run", "exitTime": -1}])", "/transitions/0/exitTime",
                 "0 or more"},
        BadGraph{"BoolWithoutValue", kTwoStates,
                 R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Run"}]}])",
                 "/transitions/0/conditions/0/value", "true or false"},
        BadGraph{
            "BoolWithOperator", kTwoStates,
            R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "op": "==", "value": true}]}])",
            "/transitions/0/conditions/0/op", "only \"value\""},
        BadGraph{
            "TriggerWithValue", kTwoStates,
            R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Go", "value": true}]}])",
            "/transitions/0/conditions/0", "no \"op\" or \"value\""},
        BadGraph{
            "IntAgainstAFraction", kTwoStates,
            R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Ammo", "op": ">", "value": 0.5}]}])",
            "/transitions/0/conditions/0/value", "expected a 32-bit integer, got 0.5"},
        BadGraph{
            "UnknownOperator", kTwoStates,
            R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Ammo", "op": "=>", "value": 1}]}])",
            "/transitions/0/conditions/0/op", R"(got "=>")"},
        BadGraph{
            "FloatEquality", kTwoStates,
            R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Aim", "op": "==", "value": 1}]}])",
            "/transitions/0/conditions/0/op", "never =="},
        BadGraph{"ComparisonWithoutValue", kTwoStates,
                 R"([{"from": "Idle", "to": "Run", "conditions": [{"param": "Aim", "op": "<"}]}])",
                 "/transitions/0/conditions/0/value", "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimGraphLoaderTest, ReportsEveryProblemOfAFileAndNoFollowOnErrors) {
    // The second Run counts as a duplicate although the first has a bad type: the name is taken
    // all the same. Idle counts as declared despite its bad event, so the entry and the transition
    // still find it. Method A is registered, so the event is wrong only in its time.
    EXPECT_FALSE(Load(R"({
      "parameters": [{"name": "Run", "type": "boolean"}, {"name": "Run", "type": "bool"},
                     {"name": "Go", "type": "trigger", "default": true}],
      "entry": "Idle",
      "states": [{"name": "Idle", "events": [{"time": 2, "method": "A"}]}],
      "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"param": "Run", "value": true}]}]
    })"));
    ASSERT_EQ(errors.size(), 4u) << Describe(errors);
    EXPECT_EQ(errors[0].pointer, "/parameters/0/type");
    EXPECT_EQ(errors[1].pointer, "/parameters/1/name");
    EXPECT_EQ(errors[2].pointer, "/parameters/2/default");
    EXPECT_EQ(errors[3].pointer, "/states/0/events/0/time");
    // The condition on the badly declared Run is not reported again.
    EXPECT_EQ(
        errors[0].ToString(),
        R"(content/anim/test.json: /parameters/0/type: expected "bool", "trigger", "int" or "float", got "boolean")");
}

TEST_F(AnimGraphLoaderTest, RefusesWhatIsNotAGraphObject) {
    // The single error shows that "parameters" and "transitions" may be left out: only the key
    // "bad" is refused.
    EXPECT_FALSE(Load(R"({"entry": "Idle", "states": [{"name": "Idle"}], "bad": 1})"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, "/bad");
    errors.clear();
    // Valid JSON, but the top level is an array where an object is needed, so the fault lies with
    // the whole document.
    EXPECT_FALSE(Load("[1, 2]"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, "");
}

}  // namespace
}  // namespace sk::anim_test
