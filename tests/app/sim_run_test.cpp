/*
 * Whole simulator runs are driven from a small content folder written to a temporary directory.
 * Each test hands a JSON script to RunScript, which saves it, calls RunSim with string streams and
 * keeps the trace lines whose events the test asked for. What is checked is the exit status, those
 * lines in order, and at times the summary text from the error stream. Two components defined here
 * give the scripts something to click, call, set and probe. They have to be registered before a
 * run, because the scene names them by type.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/sim.h"
#include "engine/content/type_registry.h"
#include "engine/device/vibration.h"
#include "engine/input/pointer.h"
#include "engine/ui/text.h"

namespace sk {
namespace {

// Scripts and scene bindings reach this component by the names given in Describe. Its one number
// shows how often and in what order they did.
class TestCounter : public Component {
  public:
    int count = 0;
    void Increment() { ++count; }
    void Add(int n) { count += n; }
    static void Describe(Schema<TestCounter>& s) {
        s.Field("count", &TestCounter::count);
        s.Method("Increment", &TestCounter::Increment);
        s.Method("Add", &TestCounter::Add);
    }
};

// Does what the trace's UI events report: changes a label, hides an object, asks to vibrate.
class TestPanel : public Component {
  public:
    // Both references are filled from the scene's "#label/Text" and "#badge". Say and HideBadge
    // use them without a check, so an object with this component needs them bound before a script
    // calls those methods.
    Ref<Text> label;
    Ref<SceneObject> badge;
    void Say() { label->setText("hello"); }
    void HideBadge() { badge->SetActive(false); }
    void Buzz() { Vibration::Vibrate(40); }
    static void Describe(Schema<TestPanel>& s) {
        s.Field("label", &TestPanel::label);
        s.Field("badge", &TestPanel::badge);
        s.Method("Say", &TestPanel::Say);
        s.Method("HideBadge", &TestPanel::HideBadge);
        s.Method("Buzz", &TestPanel::Buzz);
    }
};

namespace fs = std::filesystem;

// A content folder with a button whose click, bound in content, increments a counter.
class SimRunTest : public ::testing::Test {
  protected:
    // Registers the component types first, then builds the folder that RunSim will load. Every
    // test gets its own directory, so scripts and scenes of different tests cannot mix.
    void SetUp() override {
        TypeRegistry::Add<TestCounter>("TestCounter");
        TypeRegistry::Add<TestPanel>("TestPanel");
        // mkdtemp replaces the six X characters in place with a unique suffix, so it needs a
        // writable buffer. The path is stored in dir after the call, when it holds the real name.
        std::string pattern = (fs::temp_directory_path() / "sim-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Layer 5 gets the name UI here, which the Canvas object in the scene refers to.
        Write("build.json", R"({"scenes": ["scenes/main.json"], "layers": {"5": "UI"}})");
        // Start and Locked are bound to the same Increment, so a click that Locked wrongly
        // answered would show up in the count. The ids are what the "#..." references point at,
        // while scripts find objects by name path, such as Canvas/Start.
        Write("scenes/main.json", R"({"objects": [
            {"id": "counter", "name": "Counter", "transform": {"position": [1, 2, 3],
             "rotation": [0, 90, 0]}, "components": [{"type": "TestCounter"}]},
            {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "Start", "components": [{"type": "Button", "onClick": [
                    {"target": "#counter/TestCounter", "method": "Increment"}]}]},
                {"name": "Locked", "components": [{"type": "Button", "interactable": false,
                    "onClick": [{"target": "#counter/TestCounter", "method": "Increment"}]}]},
                {"id": "label", "name": "Label", "components": [{"type": "Text", "text": "hi"}]},
                {"id": "badge", "name": "Badge"},
                {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10}]},
                {"name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]}
            ]},
            {"name": "Walker", "components": [{"type": "NavAgent"}]},
            {"name": "Panel", "components": [
                {"type": "TestPanel", "label": "#label/Text", "badge": "#badge"}]}
        ]})");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Creates the parent folder first, since scenes/ does not exist yet. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before anything reads it.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }

    // Runs the script; returns the trace lines of the given events.
    std::vector<nlohmann::json> RunScript(const std::string& script, int* status,
                                          std::initializer_list<const char*> events,
                                          bool traceUi = false) {
        // The script is saved over the one from an earlier call, so a test can run more than once
        // in the same folder.
        Write("script.json", script);
        SimOptions options;
        options.session.contentDir = dir.string();
        // A fresh store and a fixed seed keep the runs from depending on saved data or chance.
        options.session.freshStore = true;
        options.session.seed = 1;
        // The scripts here place their last step at 0.5 s or earlier, well inside this length.
        options.seconds = 5;
        options.script = (dir / "script.json").string();
        // With "-" the trace goes to the out stream, where it is read back below.
        options.trace = "-";
        options.traceUi = traceUi;
        std::ostringstream out, err;
        *status = RunSim(options, out, err);
        // Kept in the fixture because the return value is taken up by the trace lines. It holds
        // the text of the latest run.
        summary = err.str();
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        // The trace has one JSON object per line. A line that is not JSON makes parse throw, which
        // fails the test.
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            // Lines stay in trace order, whatever order the events were listed in. An empty list
            // keeps nothing.
            for (const char* e : events) {
                if (j["event"] == e) {
                    lines.push_back(j);
                }
            }
        }
        return lines;
    }

    fs::path dir;
    std::string summary;
};

TEST_F(SimRunTest, ScriptClicksCallsSetsAndProbes) {
    // Starts at a value the tests never expect, so a status that was not written cannot pass for
    // success.
    int status = -1;
    const auto lines = RunScript(R"({"steps": [
        {"at": 0.1, "do": "click", "object": "Canvas/Start"},
        {"at": 0.1, "do": "click", "object": "Canvas/Locked"},
        {"at": 0.2, "do": "probe", "target": {"object": "Counter"}, "field": "count"},
        {"at": 0.3, "do": "set", "target": {"type": "TestCounter"}, "field": "count", "value": 5},
        {"at": 0.3, "do": "call", "target": {"type": "TestCounter"}, "method": "Add", "args": [2]},
        {"at": 0.4, "do": "probe", "target": {"type": "TestCounter"}, "field": "count"},
        {"at": 0.5, "do": "quit"}]})",
                                 &status, {"probe", "call", "error", "scene_loaded"});
    EXPECT_EQ(status, 0) << summary;
    // These are the scene load, the first probe, the call and the second probe. Errors are in the
    // filter too, so one would break the count.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "scene_loaded");
    EXPECT_EQ(lines[0]["name"], "main");
    EXPECT_EQ(lines[1]["event"], "probe");
    EXPECT_EQ(lines[1]["target"], "Counter");
    EXPECT_EQ(lines[1]["value"], 1);  // the locked button ignored its click
    // A step runs on a frame, which need not fall exactly on 0.2 s, so the time may be off by one
    // frame at 60 per second.
    EXPECT_NEAR(lines[1]["t"].get<double>(), 0.2, 1.0 / 60);
    EXPECT_EQ(lines[2]["event"], "call");
    EXPECT_EQ(lines[2]["method"], "Add");
    // The set and the call share the time 0.3 and must run in script order: 5, then 5 + 2 = 7. The
    // other way round, 1 + 2 would be overwritten and the probe would read 5.
    EXPECT_EQ(lines[3]["value"], 7);
    EXPECT_NE(summary.find("0 errors"), std::string::npos);
}

TEST_F(SimRunTest, ProbesReadWhereAnObjectStands) {
    int status = -1;
    const auto lines = RunScript(R"({"steps": [
        {"at": 0.1, "do": "probe", "target": {"object": "Counter"}, "field": "transform.position"},
        {"do": "probe", "target": {"type": "TestCounter"}, "field": "transform.eulerAngles"},
        {"do": "quit"}]})",
                                 &status, {"probe", "error"});
    EXPECT_EQ(status, 0) << summary;
    ASSERT_EQ(lines.size(), 2u);
    // The position is reported as a plain array of three numbers, the same as the scene gave it.
    EXPECT_EQ(lines[0]["value"], nlohmann::json({1, 2, 3}));
    // Stops the test here if the shape is wrong, before element 1 is read.
    ASSERT_EQ(lines[1]["value"].size(), 3u);
    // The angle is compared with a tolerance because it may pick up rounding on its way through
    // the stored rotation.
    EXPECT_NEAR(lines[1]["value"][1].get<double>(), 90, 1e-3);
}

TEST_F(SimRunTest, APointerStepPlacesThePointerInCanvasUnits) {
    int status = -1;
    const auto lines = RunScript(R"({"steps": [
        {"at": 0.1, "do": "pointer", "x": 100, "y": 300},
        {"do": "pointer", "x": "left", "y": 0},
        {"do": "quit"}]})",
                                 &status, {"error"});
    // One failed step is enough for status 1, even though the script itself was well formed.
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["message"].get<std::string>().find("expected numbers"), std::string::npos);
    // The pointer is still readable after RunSim has returned. The bad step had a valid y of 0, so
    // a half-applied step would show as (100, 0).
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(100, 300));  // the bad step moved nothing
}

TEST_F(SimRunTest, WhatAScriptNamesWronglyIsAnErrorLineAndAFailingExit) {
    int status = -1;
    const auto lines = RunScript(R"({"steps": [
        {"at": 0, "do": "dance"},
        {"at": 0, "do": "click", "object": "Canvas/Nowhere"},
        {"at": 0, "do": "probe", "target": {"type": "NoSuchType"}, "field": "count"},
        {"at": 0, "do": "probe", "target": {"object": "Counter"}, "field": "nope"},
        {"at": 0, "do": "call", "target": {"type": "TestCounter"}, "method": "Vanish"},
        {"at": 0, "do": "set", "target": {"type": "TestCounter"}, "field": "count", "value": "x"},
        {"at": 0.1, "do": "probe", "target": {"object": "Counter"}, "field": "count"},
        {"at": 0.2, "do": "quit"}]})",
                                 &status, {"error", "probe"});
    EXPECT_EQ(status, 1);
    // Six bad steps and one good probe. A bad step does not stop the ones after it, even at the
    // same time.
    ASSERT_EQ(lines.size(), 7u);
    // The six steps at time 0 come before the probe at 0.1, so their error lines come first.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i]["event"], "error") << lines[i].dump();
    }
    EXPECT_NE(lines[0]["message"].get<std::string>().find("unknown action \"dance\""),
              std::string::npos);
    EXPECT_EQ(lines[6]["value"], 0);  // the bad set changed nothing; the run went on
    EXPECT_NE(summary.find("6 errors"), std::string::npos);
}

TEST_F(SimRunTest, UiTraceReportsTextActiveAndVibrate) {
    // The script is kept in a variable because it runs twice below, once with the UI trace and
    // once without.
    const std::string script = R"({"steps": [
        {"at": 0.1, "do": "call", "target": {"object": "Panel"}, "method": "Say"},
        {"at": 0.1, "do": "call", "target": {"object": "Panel"}, "method": "Say"},
        {"at": 0.2, "do": "call", "target": {"object": "Panel"}, "method": "HideBadge"},
        {"at": 0.3, "do": "call", "target": {"object": "Panel"}, "method": "Buzz"},
        {"at": 0.4, "do": "quit"}]})";
    int status = -1;
    const auto lines = RunScript(script, &status, {"text", "active", "vibrate"}, true);
    EXPECT_EQ(status, 0) << summary;
    ASSERT_EQ(lines.size(), 3u);  // the second Say changes nothing
    EXPECT_EQ(lines[0]["event"], "text");
    // Trace lines name an object by its path from the scene root, the same form a script uses to
    // find it.
    EXPECT_EQ(lines[0]["object"], "Canvas/Label");
    EXPECT_EQ(lines[0]["text"], "hello");
    EXPECT_EQ(lines[1]["event"], "active");
    EXPECT_EQ(lines[1]["object"], "Canvas/Badge");
    EXPECT_EQ(lines[1]["active"], false);
    EXPECT_EQ(lines[2]["event"], "vibrate");
    EXPECT_EQ(lines[2]["ms"], 40);

    // The calls still happen in this second run, but without traceUi none of the three events is
    // written.
    EXPECT_TRUE(RunScript(script, &status, {"text", "active", "vibrate"}).empty());  // off
}

// A set reaches the component as a call of its setter would: clamped, and traced when a label
// changes.
TEST_F(SimRunTest, ASetGoesThroughTheComponentsOwnSetter) {
    int status = -1;
    // Each set is followed by a probe that shows what the setter made of it. The slider's maximum
    // is 10, so 25 becomes 10. Lowering the maximum to 4 then pulls the value down to 4. A fill
    // amount of 3 ends as 1.
    const auto lines = RunScript(R"({"steps": [
        {"at": 0.1, "do": "set", "target": {"object": "Canvas/Volume"}, "field": "value",
         "value": 25},
        {"do": "probe", "target": {"object": "Canvas/Volume"}, "field": "value"},
        {"do": "set", "target": {"object": "Canvas/Volume"}, "field": "maxValue", "value": 4},
        {"do": "probe", "target": {"object": "Canvas/Volume"}, "field": "value"},
        {"do": "set", "target": {"object": "Canvas/Bar"}, "field": "fillAmount", "value": 3},
        {"do": "probe", "target": {"object": "Canvas/Bar"}, "field": "fillAmount"},
        {"do": "set", "target": {"object": "Canvas/Label"}, "field": "text", "value": "ready"},
        {"do": "quit"}]})",
                                 &status, {"probe", "text", "error"}, true);
    EXPECT_EQ(status, 0) << summary;
    // Three probes and the label's text line. An error from any of the sets would add a fifth.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["value"], 10);
    EXPECT_EQ(lines[1]["value"], 4);
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_EQ(lines[3]["event"], "text");
    EXPECT_EQ(lines[3]["object"], "Canvas/Label");
    EXPECT_EQ(lines[3]["text"], "ready");
}

TEST_F(SimRunTest, ASetOutsideAFieldsLimitsIsAnErrorAndChangesNothing) {
    int status = -1;
    const auto lines = RunScript(R"({"steps": [
        {"at": 0.1, "do": "set", "target": {"type": "NavAgent"}, "field": "speed", "value": -1},
        {"do": "probe", "target": {"type": "NavAgent"}, "field": "speed"},
        {"do": "quit"}]})",
                                 &status, {"probe", "error"});
    // Unlike the slider's 25, which is clamped without complaint, a negative speed is refused and
    // counts as a failed step.
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0]["message"].get<std::string>().find("speed: expected at least 0, got -1"),
              std::string::npos)
        << lines[0].dump();
    // The scene gives Walker no speed, so 3.5 is the component's own starting value, untouched by
    // the refused set.
    EXPECT_EQ(lines[1]["value"], 3.5);
}

TEST_F(SimRunTest, MalformedScriptIsAUsageError) {
    int status = -1;
    // No events are asked for, because the complaint is expected in the error stream and not in
    // the trace.
    RunScript(R"({"steps": [{"at": "later"}]})", &status, {});
    // A script that cannot be parsed gives 2, which sets it apart from the 1 of a run whose steps
    // failed.
    EXPECT_EQ(status, 2);
    EXPECT_NE(summary.find("/steps/0/at"), std::string::npos);
}

}  // namespace
}  // namespace sk
