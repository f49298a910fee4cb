/*
 * Runs event bindings that mix calls named by target and method with plain C++ lambdas, and
 * compares what they append to the shared Journal() with the expected lines. The fixture puts one
 * Sentry and one Beacon in a fresh engine; a test fills an EventBinding, raises it and reads the
 * journal. Journal() keeps its lines between raises and tests, so it is cleared wherever older
 * lines would mix with the expected ones. The last test takes its binding from scene JSON instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;

class EventBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        Journal().clear();
        sentry = engine.CreateObject("S")->AddComponent<Sentry>();
        beacon = engine.CreateObject("B")->AddComponent<Beacon>();
        // Waking components can journal lines such as "S.OnCreate"; this second clear leaves the
        // tests an empty journal.
        Journal().clear();
    }

    Engine engine;
    Sentry* sentry = nullptr;
    Beacon* beacon = nullptr;
};

TEST_F(EventBindingTest, ContentCallsAndListenersRunInTheOrderAdded) {
    EventBinding click;
    click.AddCall({sentry, "Reload", 2});
    click.AddListener([] { Journal().push_back("code 1"); });
    click.AddCall({beacon, "Ping", {}});
    click.AddCall({sentry, "Aim", 45.f});
    click.AddCall({sentry, "Say", std::string("go")});
    click.AddListener([] { Journal().push_back("code 2"); });
    click.AddCall({sentry, "Arm", false});
    click.Raise();
    EXPECT_THAT(Journal(), ElementsAre("S.Reload 2", "code 1", "B.Ping", "S.Aim 45", "S.Say go",
                                       "code 2", "S.Arm false"));
    // Ammo starts at 3 and Reload adds 2, so the call reached the component and did more than
    // journal.
    EXPECT_EQ(sentry->ammo, 5);
}

TEST_F(EventBindingTest, RemovingListenersKeepsContentCalls) {
    EventBinding click;
    click.AddCall({beacon, "Ping", {}});
    const ListenerId first = click.AddListener([] { Journal().push_back("first"); });
    click.AddListener([] { Journal().push_back("second"); });
    click.RemoveListener(first);
    click.Raise();
    EXPECT_THAT(Journal(), ElementsAre("B.Ping", "second"));
    Journal().clear();
    // This clears the code side alone: Ping came from AddCall and still runs on the next raise.
    click.RemoveAllListeners();
    click.Raise();
    EXPECT_THAT(Journal(), ElementsAre("B.Ping"));
}

TEST_F(EventBindingTest, ListenersAddedDuringARaiseWaitForTheNext) {
    EventBinding click;
    click.AddListener([&click] {
        Journal().push_back("outer");
        click.AddListener([] { Journal().push_back("added"); });
    });
    click.Raise();
    EXPECT_THAT(Journal(), ElementsAre("outer"));
    click.Raise();
    // The journal was not cleared in between. The second raise runs "outer" again, which adds
    // another listener, and then the one added during the first raise, so "added" shows once, not
    // twice.
    EXPECT_THAT(Journal(), ElementsAre("outer", "outer", "added"));
}

TEST_F(EventBindingTest, CallsToGoneTargetsOrWrongArgumentsAreSkipped) {
    EventBinding click;
    click.AddCall({beacon, "Ping", {}});
    click.AddCall({sentry, "Reload", std::string("many")});  // Reload takes an int
    click.AddCall({sentry, "Fire", {}});
    engine.Destroy(&beacon->object());
    // The frame lets the destruction finish before the raise; the clear then drops anything that
    // frame journaled.
    engine.Frame(0.02f);
    Journal().clear();
    click.Raise();
    // Neither skipped call stops the ones after it, so Fire still runs last.
    EXPECT_THAT(Journal(), ElementsAre("S.Fire"));
}

TEST_F(EventBindingTest, ACopyHasTheContentCallsOnly) {
    EventBinding click;
    click.AddCall({sentry, "Fire", {}});
    click.AddListener([] { Journal().push_back("code"); });
    EventBinding copy = click;
    copy.Raise();
    EXPECT_THAT(Journal(), ElementsAre("S.Fire"));
    EXPECT_EQ(copy.calls().size(), 1u);
    // size() counts calls and listeners together, while calls() holds the content calls alone.
    EXPECT_EQ(click.size(), 2u);
}

TEST_F(EventBindingTest, ContentBindingsTakeEachArgumentKind) {
    std::unique_ptr<Content> content;
    ASSERT_THAT(LoadErrors({{"scenes/a.json", R"({"objects": [
        {"id": "s", "name": "S", "components": [{"type": "Sentry", "onAlarm": [
            {"target": "#s", "method": "Reload", "argument": 1},
            {"target": "#s", "method": "Aim", "argument": 90},
            {"target": "#s", "method": "Say", "argument": "hi"},
            {"target": "#s", "method": "Arm", "argument": true},
            {"target": "#b/Beacon", "method": "Ping"}]}]},
        {"id": "b", "name": "B", "components": [{"type": "Beacon"}]}]})"}},
                           &content),
                ::testing::IsEmpty());
    content->Install(engine);
    Layers::Reset();         // the build's names are not needed here
    engine.LoadSceneNow(0);  // the scene replaces the fixture's objects
    Journal().clear();
    // Roots come in file order, so index 0 is "S". The fixture's sentry and beacon belong to the
    // replaced objects and must not be used from here on.
    auto* loaded = engine.roots()[0]->object().GetComponent<Sentry>();
    ASSERT_NE(loaded, nullptr);
    loaded->onAlarm.Raise();
    EXPECT_THAT(Journal(),
                ElementsAre("S.Reload 1", "S.Aim 90", "S.Say hi", "S.Arm true", "B.Ping"));
}

}  // namespace
}  // namespace sk::test
