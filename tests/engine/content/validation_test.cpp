/*
 * Feeds the content loader faulty files held in memory and checks the exact error lines: file,
 * JSON pointer to the spot, and problem. Most cases are rows of one table, where SentryScene or
 * GaugeScene wraps a fragment of JSON in a scene, LoadErrors loads it, and the resulting list must
 * equal the row's single line from kLines. The separate tests below the table cover what a row
 * cannot show: values that must load, several errors in one load and their order, syntax errors,
 * the build file, and files that no scene refers to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Files = std::vector<std::pair<std::string, std::string>>;

// One Sentry on an object with id "a" (a Beacon beside it), with `fields` spliced in.
std::string SentryScene(const std::string& fields) {
    // The comma is added only when there are fields, so an empty string still gives valid JSON.
    // With "ammo": 3.5 the component becomes {"type": "Sentry", "ammo": 3.5}. Sentry comes first
    // in the list, which is why the errors point to components/0, and the Beacon beside it gives
    // references something of the wrong type to hit.
    return R"({"objects": [{"id": "a", "components": [{"type": "Sentry")" +
           (fields.empty() ? "" : ", " + fields) + R"(}, {"type": "Beacon"}]}]})";
}

// One Gauge on an object with id "a", its required fields given, with `fields` spliced in.
std::string GaugeScene(const std::string& fields) {
    // A comma always comes before `fields`, so at least one field must be passed. Both references
    // point to the object that holds the Gauge, so they resolve without any further objects. Rows
    // that leave out or blank `needle` or `pins` cannot use this helper and write their scene in
    // full.
    return R"({"objects": [{"id": "a", "components": [{"type": "Gauge", "needle": "#a", )"
           R"("pins": ["#a"], )" +
           fields + "}]}]}";
}

// One row of the table: a set of files holding one mistake, and the one line the loader must
// report for it.
struct Case {
    // Also becomes the test's name once its other characters are turned into underscores, so it
    // must differ between rows by more than punctuation.
    const char* what;
    // Pairs of path and text, with paths relative to the content folder. References in the text
    // leave out the folder and extension, so "template:t" needs an entry "templates/t.json".
    Files files;
    // Points into a string of kLines and does not own it, so that array has to outlive the rows.
    const char* error;
};

// Makes GoogleTest print the description in failure messages instead of the bytes of the struct.
// It is found through the namespace of Case and has to stay there.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Needs no state of its own: each row brings its files, and LoadErrors returns the messages of
// that load alone.
class ValidationTest : public ::testing::TestWithParam<Case> {};

// One mistake must give exactly one line. A follow-on error caused by the first would make the
// list longer and fail the row, as would any change of wording.
TEST_P(ValidationTest, ReportsFilePointerAndProblem) {
    EXPECT_THAT(LoadErrors(GetParam().files), ElementsAre(GetParam().error));
}

// The start of the lines about a field of the first component of the first object, which is where
// both scene helpers put the component under test.
const char* kAt = "content/scenes/a.json: /objects/0/components/0/";

// Completes a line from the field on, so At("ammo: ...") reads "content/scenes/a.json:
// /objects/0/components/0/ammo: ...". Mistakes elsewhere, such as in the object itself, a template
// or an asset, are written out in full in the array below.
std::string At(const std::string& rest) {
    return kAt + rest;
}

// The expected lines live as long as the test table.
const std::string kLines[] = {
    At("ammo: expected an integer, got \"three\""),
    At("ammo: expected an integer, got 3.5"),
    At("ammo: expected an integer, got 3000000000"),
    At("range: expected a number, got true"),
    At("armed: expected true or false, got 1"),
    At("amo: unknown field \"amo\" of Sentry"),
    At("aim: expected [x, y, z], got [1,2]"),
    At("tint: expected [r, g, b] or [r, g, b, a], got \"red\""),
    At("stance: expected one of \"Idle\", \"Guard\", \"Charge\", got \"Sleep\""),
    At("targets/1: unknown layer \"Lava\""),
    At("targets: expected a list of layer names or a bit mask, got -1"),
    At("patrol/1: expected a reference (\"#id\", \"#id/Type\", \"template:name\" or "
       "\"asset:path\"), got 7"),
    At("route/0/wait: expected a number, got \"soon\""),
    At("route/0/pont: unknown field \"pont\" of record"),
    At("partner: no object or component with id \"ghost\" in this file"),
    At("buddy: \"#a/Beacon\" is a Beacon, which does not fit Ref<Sentry>"),
    At("muzzle: \"#a/Turret\": unknown component type \"Turret\""),
    At("shell: expected \"template:name\", got \"#a\""),
    At("shell: no template \"nope\" (content/templates/nope.json: no such file)"),
    At("shell: template \"../build\": path \"../build\" leaves the content folder"),
    At("badge: asset \"/etc/passwd\": path \"/etc/passwd\" leaves the content folder"),
    At("badge: \"asset:mat\" is a material, which does not fit Ref<sprite>"),
    At("badge: no asset \"gone\" (content/assets/gone.json: no such file)"),
    At("partner: \"template:t\" is a template, which does not fit Ref<SceneObject>"),
    At("manual: path \"../../etc/passwd\" leaves the content folder"),
    At("manual: content/docs/none.txt: no such file"),
    At("onAlarm/0/target: \"#a/Sentry\" is a Sentry, which does not fit a call to \"Explode\""),
    At("onAlarm/0/target: \"#a\" has no component that fits a call to \"Explode\""),
    At("onAlarm/0/argument: the method takes an integer, got \"many\""),
    At("onAlarm/0/argument: the method takes no argument, got 2"),
    At("onAlarm/0/volume: unknown key \"volume\" of a call"),
    "content/scenes/a.json: /objects/0/components/0/type: unknown component type \"Turret\"",
    "content/scenes/a.json: /objects/0/components/0/type: \"sprite\" is an asset type, not a "
    "component",
    "content/scenes/a.json: /objects/0/nmae: unknown key \"nmae\" of an object",
    "content/scenes/a.json: /objects/1/id: duplicate id \"a\" (first at /objects/0/id)",
    "content/scenes/a.json: /objects/0/layer: unknown layer \"Water\"",
    "content/scenes/a.json: /objects/0/children/0/persistent: only a root object can be persistent",
    "content/scenes/a.json: /objects/0/transform/rotaton: unknown key \"rotaton\" of a transform",
    "content/scenes/a.json: expected {\"objects\": [...]}, got []",
    "content/templates/loop.json: /template: template \"loop\" contains itself: loop -> loop",
    "content/templates/b.json: /children/0/template: template \"a\" contains itself: a -> b -> a",
    "content/assets/gun.json: /type: unknown asset type \"gun\"",
    "content/assets/p2.json: /cont: unknown field \"cont\" of prize",
    "content/assets/p.json: /next: expected \"asset:path\", got \"#a\"",
    "content/scenes/a.json: nested deeper than 64 levels",
    At("notches: expected at least 1, got 0"),
    At("load: expected at most 0.1, got 0.2"),
    At("level: expected from 0 to 1, got 1.5"),
    At("angle: expected more than 0 and less than 180, got 180"),
    At("anchor: expected components from 0 to 1, got [0.5,-0.1]"),
    At("marks/1: expected at least 0, got -1"),
    At("label: expected a non-empty string, got \"\""),
    At("pins: expected a non-empty list, got []"),
    At("needle: expected a reference (required), got nothing"),
    At("needle: expected a reference (required), got null"),
    At("pins/1: expected a reference (required), got null"),
    At("stops/0/wait: expected at least 0, got -1"),
    "content/assets/p3.json: /count: expected at least 1, got 0",
    "content/templates/g.json: /components/0/needle: expected a reference (required), got "
    "nothing",
    At("needle: expected a reference (required), got null"),
};

// 70 levels are more than the 64 the loader accepts. The brackets balance, so the text is valid
// JSON and depth is the only thing wrong with it. The limit is reported before the loader gets to
// complain that a scene should be an object.
std::string Deep() {
    return std::string(70, '[') + std::string(70, ']');
}

// A valid asset of a type that the `badge` field does not take. The row that uses it needs the
// asset to exist, or the error would be about a file not found instead of a type that does not
// fit.
const Files kMaterial = {{"assets/mat.json", R"({"type": "material"})"}};

// Rows refer to kLines by index, so a line inserted in the middle of that array shifts every row
// after it; add new lines and rows at the end. Some rows depend on where the error is placed. A
// template must be complete by itself: leaving out a required reference is reported in
// templates/g.json even though the placement supplies it. A placement that sets the reference to
// null is reported in the scene, at the placement's own component. Templates that place each other
// are reported in the file that closes the circle.
INSTANTIATE_TEST_SUITE_P(
    Errors, ValidationTest,
    ::testing::Values(
        Case{"text for an int",
             {{"scenes/a.json", SentryScene(R"("ammo": "three")")}},
             kLines[0].c_str()},
        Case{"fraction for an int",
             {{"scenes/a.json", SentryScene(R"("ammo": 3.5)")}},
             kLines[1].c_str()},
        Case{"int overflow",
             {{"scenes/a.json", SentryScene(R"("ammo": 3000000000)")}},
             kLines[2].c_str()},
        Case{"bool for a float",
             {{"scenes/a.json", SentryScene(R"("range": true)")}},
             kLines[3].c_str()},
        Case{"number for a bool",
             {{"scenes/a.json", SentryScene(R"("armed": 1)")}},
             kLines[4].c_str()},
        Case{"unknown field", {{"scenes/a.json", SentryScene(R"("amo": 1)")}}, kLines[5].c_str()},
        Case{"short vector",
             {{"scenes/a.json", SentryScene(R"("aim": [1, 2])")}},
             kLines[6].c_str()},
        Case{"colour by name",
             {{"scenes/a.json", SentryScene(R"("tint": "red")")}},
             kLines[7].c_str()},
        Case{"unknown enum name",
             {{"scenes/a.json", SentryScene(R"("stance": "Sleep")")}},
             kLines[8].c_str()},
        Case{"unknown layer in a mask",
             {{"scenes/a.json", SentryScene(R"("targets": ["Player", "Lava"])")}},
             kLines[9].c_str()},
        Case{"negative mask",
             {{"scenes/a.json", SentryScene(R"("targets": -1)")}},
             kLines[10].c_str()},
        Case{"number in a list of references",
             {{"scenes/a.json", SentryScene(R"("patrol": ["#a", 7])")}},
             kLines[11].c_str()},
        Case{"wrong value in a record",
             {{"scenes/a.json", SentryScene(R"("route": [{"wait": "soon"}])")}},
             kLines[12].c_str()},
        Case{"unknown field in a record",
             {{"scenes/a.json", SentryScene(R"("route": [{"pont": "#a"}])")}},
             kLines[13].c_str()},
        Case{"dangling reference",
             {{"scenes/a.json", SentryScene(R"("partner": "#ghost")")}},
             kLines[14].c_str()},
        Case{"component of the wrong type",
             {{"scenes/a.json", SentryScene(R"("buddy": "#a/Beacon")")}},
             kLines[15].c_str()},
        Case{"unknown type in a reference",
             {{"scenes/a.json", SentryScene(R"("muzzle": "#a/Turret")")}},
             kLines[16].c_str()},
        Case{"object for a template",
             {{"scenes/a.json", SentryScene(R"("shell": "#a")")}},
             kLines[17].c_str()},
        Case{"missing template",
             {{"scenes/a.json", SentryScene(R"("shell": "template:nope")")}},
             kLines[18].c_str()},
        Case{"template outside the folder",
             {{"scenes/a.json", SentryScene(R"("shell": "template:../build")")}},
             kLines[19].c_str()},
        Case{"absolute asset path",
             {{"scenes/a.json", SentryScene(R"("badge": "asset:/etc/passwd")")}},
             kLines[20].c_str()},
        Case{"asset of the wrong type",
             {{"scenes/a.json", SentryScene(R"("badge": "asset:mat")")}, kMaterial[0]},
             kLines[21].c_str()},
        Case{"missing asset",
             {{"scenes/a.json", SentryScene(R"("badge": "asset:gone")")}},
             kLines[22].c_str()},
        Case{"template for an object",
             {{"scenes/a.json", SentryScene(R"("partner": "template:t")")},
              {"templates/t.json", "{}"}},
             kLines[23].c_str()},
        Case{"file outside the folder",
             {{"scenes/a.json", SentryScene(R"("manual": "../../etc/passwd")")}},
             kLines[24].c_str()},
        Case{"missing file",
             {{"scenes/a.json", SentryScene(R"("manual": "docs/none.txt")")}},
             kLines[25].c_str()},
        Case{"call to a method the type lacks",
             {{"scenes/a.json",
               SentryScene(R"("onAlarm": [{"target": "#a/Sentry", "method": "Explode"}])")}},
             kLines[26].c_str()},
        Case{"call to a method no component has",
             {{"scenes/a.json",
               SentryScene(R"("onAlarm": [{"target": "#a", "method": "Explode"}])")}},
             kLines[27].c_str()},
        Case{"wrong argument",
             {{"scenes/a.json",
               SentryScene(
                   R"("onAlarm": [{"target": "#a", "method": "Reload", "argument": "many"}])")}},
             kLines[28].c_str()},
        Case{"argument to a method without one",
             {{"scenes/a.json",
               SentryScene(R"("onAlarm": [{"target": "#a", "method": "Fire", "argument": 2}])")}},
             kLines[29].c_str()},
        Case{"unknown key of a call",
             {{"scenes/a.json",
               SentryScene(R"("onAlarm": [{"target": "#a", "method": "Fire", "volume": 2}])")}},
             kLines[30].c_str()},
        Case{"unknown component type",
             {{"scenes/a.json", R"({"objects": [{"components": [{"type": "Turret"}]}]})"}},
             kLines[31].c_str()},
        Case{"asset type as a component",
             {{"scenes/a.json", R"({"objects": [{"components": [{"type": "sprite"}]}]})"}},
             kLines[32].c_str()},
        Case{"unknown object key",
             {{"scenes/a.json", R"({"objects": [{"nmae": "x"}]})"}},
             kLines[33].c_str()},
        Case{"duplicate id",
             {{"scenes/a.json", R"({"objects": [{"id": "a"}, {"id": "a"}]})"}},
             kLines[34].c_str()},
        Case{"unknown layer",
             {{"scenes/a.json", R"({"objects": [{"layer": "Water"}]})"}},
             kLines[35].c_str()},
        Case{"persistent child",
             {{"scenes/a.json", R"({"objects": [{"children": [{"persistent": true}]}]})"}},
             kLines[36].c_str()},
        Case{"unknown transform key",
             {{"scenes/a.json", R"({"objects": [{"transform": {"rotaton": [0, 1, 0]}}]})"}},
             kLines[37].c_str()},
        Case{"scene that is not an object", {{"scenes/a.json", "[]"}}, kLines[38].c_str()},
        Case{"template placing itself",
             {{"scenes/a.json", R"({"objects": [{"template": "template:loop"}]})"},
              {"templates/loop.json", R"({"template": "template:loop"})"}},
             kLines[39].c_str()},
        Case{"templates placing each other",
             {{"scenes/a.json", R"({"objects": [{"template": "template:a"}]})"},
              {"templates/a.json", R"({"children": [{"template": "template:b"}]})"},
              {"templates/b.json", R"({"children": [{"template": "template:a"}]})"}},
             kLines[40].c_str()},
        Case{"unknown asset type",
             {{"scenes/a.json", SentryScene(R"("prize": "asset:gun")")},
              {"assets/gun.json", R"({"type": "gun"})"}},
             kLines[41].c_str()},
        Case{"unknown asset field",
             {{"scenes/a.json", SentryScene(R"("prize": "asset:p2")")},
              {"assets/p2.json", R"({"type": "prize", "cont": 2})"}},
             kLines[42].c_str()},
        Case{"object reference in an asset",
             {{"scenes/a.json", SentryScene(R"("prize": "asset:p")")},
              {"assets/p.json", R"({"type": "prize", "next": "#a"})"}},
             kLines[43].c_str()},
        Case{"nesting too deep", {{"scenes/a.json", Deep()}}, kLines[44].c_str()},
        Case{"int below its minimum",
             {{"scenes/a.json", GaugeScene(R"("notches": 0)")}},
             kLines[45].c_str()},
        Case{"float above its maximum",
             {{"scenes/a.json", GaugeScene(R"("load": 0.2)")}},
             kLines[46].c_str()},
        Case{"float outside its range",
             {{"scenes/a.json", GaugeScene(R"("level": 1.5)")}},
             kLines[47].c_str()},
        Case{"float on an excluded bound",
             {{"scenes/a.json", GaugeScene(R"("angle": 180)")}},
             kLines[48].c_str()},
        Case{"vector component outside its range",
             {{"scenes/a.json", GaugeScene(R"("anchor": [0.5, -0.1])")}},
             kLines[49].c_str()},
        Case{"list element below its minimum",
             {{"scenes/a.json", GaugeScene(R"("marks": [2, -1])")}},
             kLines[50].c_str()},
        Case{"empty string that must not be",
             {{"scenes/a.json", GaugeScene(R"("label": "")")}},
             kLines[51].c_str()},
        Case{"empty list that must not be",
             {{"scenes/a.json",
               R"({"objects": [{"id": "a", "components": [{"type": "Gauge", "needle": "#a", )"
               R"("pins": []}]}]})"}},
             kLines[52].c_str()},
        Case{"required reference left out",
             {{"scenes/a.json",
               R"({"objects": [{"id": "a", "components": [{"type": "Gauge", "pins": ["#a"]}]}]})"}},
             kLines[53].c_str()},
        Case{"required reference set to null",
             {{"scenes/a.json",
               R"({"objects": [{"id": "a", "components": [{"type": "Gauge", "needle": null, )"
               R"("pins": ["#a"]}]}]})"}},
             kLines[54].c_str()},
        Case{"null in a list of required references",
             {{"scenes/a.json",
               R"({"objects": [{"id": "a", "components": [{"type": "Gauge", "needle": "#a", )"
               R"("pins": ["#a", null]}]}]})"}},
             kLines[55].c_str()},
        Case{"record in a list below its minimum",
             {{"scenes/a.json", GaugeScene(R"("stops": [{"wait": -1}])")}},
             kLines[56].c_str()},
        Case{"asset field below its minimum",
             {{"scenes/a.json", SentryScene(R"("prize": "asset:p3")")},
              {"assets/p3.json", R"({"type": "prize", "count": 0})"}},
             kLines[57].c_str()},
        Case{"template leaving a required reference to its placement",
             {{"scenes/a.json",
               R"({"objects": [{"id": "a", "template": "template:g", "components": [)"
               R"({"type": "Gauge", "needle": "#a"}]}]})"},
              {"templates/g.json", R"({"id": "g", "components": [{"type": "Gauge", )"
                                   R"("pins": ["#g"]}]})"}},
             kLines[58].c_str()},
        Case{"placement clearing a required reference",
             {{"scenes/a.json", R"({"objects": [{"template": "template:g", "components": [)"
                                R"({"type": "Gauge", "needle": null}]}]})"},
              {"templates/g.json", R"({"id": "g", "components": [{"type": "Gauge", )"
                                   R"("needle": "#g", "pins": ["#g"]}]})"}},
             kLines[59].c_str()}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and requires
        // each to be unique. "text for an int" becomes "text_for_an_int".
        std::string name;
        for (char c : std::string(info.param.what)) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// The counterpart to the range rows above: a value equal to an inclusive bound is accepted, while
// a bound that is itself excluded can only be approached.
TEST(Validation, ValuesOnTheirInclusiveBoundsLoad) {
    // Two gauges are needed because `level` can sit on just one end at a time: 1 in the first, 0
    // in the second. `angle` must be more than 0 and less than 180, so it comes close with 179.9
    // and 0.001. `load` is exactly at its maximum of 0.1, a number with no exact binary form, so
    // the check must not trip over rounding between float and double.
    const std::string scene = R"({"objects": [{"id": "a", "components": [
        {"type": "Gauge", "needle": "#a", "pins": ["#a"], "notches": 1, "level": 1, "load": 0.1,
         "angle": 179.9, "anchor": [0, 1], "marks": [0], "stops": [{"wait": 0}]},
        {"type": "Gauge", "needle": "#a", "pins": ["#a"], "level": 0, "angle": 0.001}]}]})";
    EXPECT_THAT(LoadErrors({{"scenes/a.json", scene}}), ::testing::IsEmpty());
}

// A placed template's component keeps what the template gave unless the placement says more.
TEST(Validation, APlacementNeedNotRepeatWhatItsTemplateGave) {
    // The placement names the Gauge again only to set `level`. Its `needle` and `pins` come from
    // the template's Gauge, so the required check has to look at the merged component and not at
    // the placement's text alone. The "#g" references are resolved inside the template, where that
    // id is defined.
    EXPECT_THAT(LoadErrors({{"scenes/a.json", R"({"objects": [{"template": "template:g",
                              "components": [{"type": "Gauge", "level": 0.25}]}]})"},
                            {"templates/g.json", R"({"id": "g", "components": [{"type": "Gauge",
                              "needle": "#g", "pins": ["#g"]}]})"}}),
                ::testing::IsEmpty());
}

// A load does not stop at the first problem; an author gets the full list in one go.
TEST(Validation, CollectsEveryErrorOfALoad) {
    // Holds six mistakes: an unknown layer, text for an integer, a number for a vector, a repeated
    // id, an unknown component type and a dangling reference. The Beacon follows the unknown
    // component and must still be checked, under its own index 1.
    const std::string scene = R"({"objects": [
        {"id": "a", "layer": "Water", "components": [{"type": "Sentry", "ammo": "x", "aim": 1}]},
        {"id": "a", "components": [{"type": "Nope"}, {"type": "Beacon", "target": "#zz"}]}
    ]})";
    // The order is part of the check. Problems with the objects themselves come first, for both
    // objects, and problems with field values follow. Within an object the keys are reported
    // alphabetically and not as written: `aim` comes before `ammo`, and `components` before `id`.
    EXPECT_THAT(
        LoadErrors({{"scenes/a.json", scene}}),
        ElementsAre(
            "content/scenes/a.json: /objects/0/layer: unknown layer \"Water\"",
            "content/scenes/a.json: /objects/1/components/0/type: unknown component type \"Nope\"",
            "content/scenes/a.json: /objects/1/id: duplicate id \"a\" (first at /objects/0/id)",
            "content/scenes/a.json: /objects/0/components/0/aim: expected [x, y, z], got 1",
            "content/scenes/a.json: /objects/0/components/0/ammo: expected an integer, got \"x\"",
            "content/scenes/a.json: /objects/1/components/1/target: no object or component with "
            "id \"zz\" in this file"));
}

TEST(Validation, SyntaxErrorsGiveTheLineAndColumn) {
    // The stray brace is where the value of "name" should be. On the second line there are two
    // spaces, the opening brace in column 3, "name" with its quotes in 4 to 9, the colon in 10 and
    // a space in 11, so the error falls in column 12.
    const auto errors = LoadErrors({{"scenes/a.json", "{\"objects\": [\n  {\"name\": }\n]}"}});
    // An ASSERT, since reading errors[0] from an empty list would be undefined behaviour.
    ASSERT_EQ(errors.size(), 1u);
    // Only the place is compared, so the rest of the parser's message may be worded in any way.
    EXPECT_THAT(errors[0], HasSubstr("content/scenes/a.json: parse error at line 2, column 12"));
}

// Mistakes in build.json are reported together as well, with pointers into that file.
TEST(Validation, BuildFileProblems) {
    // The tests that call Content::Load directly register the test types themselves first.
    RegisterTestTypes();
    // Used in place of LoadErrors because this test needs a build.json of its own.
    auto source = std::make_unique<MemorySource>();
    // Each scene entry fails in its own way: a file that does not exist, a path out of the folder,
    // and something that is not a path. Layer 40 is out of range, layers 8 and 9 share a name, and
    // "tagz" is not a known key.
    source->Add("build.json", R"({"scenes": ["scenes/none.json", "../x.json", 3],
        "layers": {"40": "Deep", "8": "Player", "9": "Player"}, "tagz": []})");
    ContentErrors errors;
    // The source is moved in, so the test cannot add files to it from here on. The result of the
    // load is ignored, as only the collected errors matter.
    Content::Load(std::move(source), errors);
    std::vector<std::string> lines;
    for (const ContentError& e : errors) {
        // ToString joins file, pointer and problem into the one-line form that the other tests
        // compare.
        lines.push_back(e.ToString());
    }
    // Unknown keys come first, then layers, then scenes, whatever their order in the file. For the
    // shared name the error is placed on layer 9, the second to claim it, and layer 8 is left
    // alone.
    EXPECT_THAT(lines,
                ElementsAre("content/build.json: /tagz: unknown key \"tagz\" of the build",
                            "content/build.json: /layers/40: expected a layer number from 0 to "
                            "31, got \"40\"",
                            "content/build.json: /layers/9: layer name \"Player\" is given twice",
                            "content/build.json: /scenes/0: content/scenes/none.json: no such file",
                            "content/build.json: /scenes/1: path \"../x.json\" leaves the content "
                            "folder",
                            "content/build.json: /scenes/2: expected a scene file, got 3"));
}

// Once the build file has a list of tags, a tag outside it is an error, which catches
// misspellings.
TEST(Validation, ListedTagsAreTheOnlyTags) {
    RegisterTestTypes();
    auto source = std::make_unique<MemorySource>();
    source->Add("build.json", R"({"scenes": ["scenes/a.json"], "tags": ["Enemy"]})");
    // The first object uses the listed tag and the second a misspelt one, so a single error at
    // /objects/1 shows both that listed tags pass and that others do not.
    source->Add("scenes/a.json", R"({"objects": [{"tag": "Enemy"}, {"tag": "Enemmy"}]})");
    ContentErrors errors;
    Content::Load(std::move(source), errors);
    // Guards the index below and also proves that the first object's tag raised nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "content/scenes/a.json: /objects/1/tag: unknown tag \"Enemmy\"");
}

// An ordinary load reads only what the scenes lead to, so faults in unused files stay hidden until
// everything is asked for.
TEST(Validation, CheckingEverythingReachesFilesNothingNames) {
    std::unique_ptr<Content> content;
    // Neither the template nor the asset is named by the scene, so this load has to succeed in
    // spite of the mistakes in both. It is an ASSERT because `content` is used right after it.
    ASSERT_THAT(LoadErrors({{"scenes/a.json", R"({"objects": []})"},
                            {"templates/spare.json", R"({"nmae": "x"})"},
                            {"assets/odd.json", R"({"type": "material", "color": "blue"})"}},
                           &content),
                ::testing::IsEmpty());
    ContentErrors errors;
    // Goes through the files of the content folder themselves instead of following references from
    // the scenes.
    content->LoadEverything(errors);
    std::vector<std::string> lines;
    for (const ContentError& e : errors) {
        lines.push_back(e.ToString());
    }
    // Assets are reported before templates, although the template was given first.
    EXPECT_THAT(
        lines,
        ElementsAre("content/assets/odd.json: /color: expected [r, g, b] or [r, g, b, a], "
                    "got \"blue\"",
                    "content/templates/spare.json: /nmae: unknown key \"nmae\" of an object"));
    // The list still holds the two errors from above; without this, the size check below would
    // fail.
    errors.clear();
    // Asking for a template that does not exist gives null and adds an error, so a caller can tell
    // the reason as well as the failure.
    EXPECT_EQ(content->FindTemplate("gone", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The request came from code and not from a content file, so the line has no file or pointer
    // in front. The same problem met in a scene has both, as in the "missing template" row.
    EXPECT_EQ(errors[0].ToString(),
              "no template \"gone\" (content/templates/gone.json: no such file)");
}

}  // namespace
}  // namespace sk::test
