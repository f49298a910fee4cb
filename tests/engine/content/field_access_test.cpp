/*
 * Reads and writes a live component's fields and calls its methods by name, with values given as
 * JSON or its text, and checks the results and error messages. The tests start from a Sentry on
 * object "S" and add a Gauge, Slider or Text where limits or setters matter. Writes and calls
 * return a list of errors that is empty on success. A refused write must leave the old value in
 * place, so the tests look at the field afterwards as well as at the message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/field_access.h"
#include "engine/content/internal/field_json.h"
#include "engine/scene/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns errors into their full messages, in the order reported, so that a matcher can compare path
// and wording together.
std::vector<std::string> Lines(const ContentErrors& errors) {
    std::vector<std::string> out;
    for (const ContentError& e : errors) {
        out.push_back(e.ToString());
    }
    return out;
}

class FieldAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        Journal().clear();
        object = engine.CreateObject("S");
        sentry = object->AddComponent<Sentry>();
        Journal().clear();
    }

    Engine engine;
    SceneObject* object = nullptr;
    Sentry* sentry = nullptr;
};

TEST_F(FieldAccessTest, ReadsFieldsAsJsonText) {
    // 0.1f widened to a double would print as 0.10000000149; the expected text is the short "0.1".
    sentry->range = 0.1f;
    // A reference to a live object reads back as "scene:" and the object's name, and the whole
    // number 2 in a float field as "2.0".
    sentry->route = {{&object->transform(), 2}};
    sentry->badge = nullptr;
    std::string error;
    EXPECT_EQ(GetFieldText(*sentry, "ammo", &error), "3");
    EXPECT_EQ(GetFieldText(*sentry, "range", &error), "0.1");
    EXPECT_EQ(GetFieldText(*sentry, "stance", &error), "\"Idle\"");
    EXPECT_EQ(GetFieldText(*sentry, "route", &error), R"([{"point":"scene:S","wait":2.0}])");
    EXPECT_EQ(GetFieldText(*sentry, "badge", &error), "null");
    // The good reads must leave the error untouched. The misspelled name below returns empty text,
    // so the error is what tells a failed read from a value.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(GetFieldText(*sentry, "ammmo", &error), "");
    EXPECT_EQ(error, "unknown field \"ammmo\" of Sentry");
}

TEST_F(FieldAccessTest, WritesAreCheckedAsALoadChecksThem) {
    EXPECT_THAT(SetFieldText(*sentry, "ammo", "12"), IsEmpty());
    EXPECT_THAT(SetFieldText(*sentry, "callsign", "delta"), IsEmpty());  // not JSON: a string
    EXPECT_THAT(SetFieldText(*sentry, "stance", "\"Guard\""), IsEmpty());
    EXPECT_EQ(sentry->ammo, 12);
    EXPECT_EQ(sentry->callsign, "delta");
    EXPECT_EQ(sentry->stance, Stance::Guard);

    // A bad value is reported under the field's path. An unknown field has no path, so its message
    // names the field and the type instead.
    EXPECT_THAT(Lines(SetFieldText(*sentry, "ammo", "\"x\"")),
                ElementsAre("/ammo: expected an integer, got \"x\""));
    EXPECT_THAT(Lines(SetField(*sentry, "partner", "#a")),
                ElementsAre("/partner: \"#id\" references only work inside content files"));
    EXPECT_THAT(Lines(SetField(*sentry, "nope", 1)),
                ElementsAre("unknown field \"nope\" of Sentry"));
    EXPECT_EQ(sentry->ammo, 12);
}

TEST_F(FieldAccessTest, AWriteWithAnErrorChangesNothing) {
    // A wait of 9 appears nowhere in the new list, so a partly written route would show.
    sentry->route = {{nullptr, 9}};
    // Entries 0 and 2 are fine and entry 1 is not. One bad entry refuses the whole list, so route
    // keeps its single old entry instead of taking the wait of 1.
    const auto errors =
        SetField(*sentry, "route", nlohmann::json::parse(R"([{"wait": 1}, {"wait": "x"}, {}])"));
    EXPECT_THAT(Lines(errors), ElementsAre("/route/1/wait: expected a number, got \"x\""));
    ASSERT_EQ(sentry->route.size(), 1u);
    EXPECT_EQ(sentry->route[0].wait, 9.f);
}

TEST_F(FieldAccessTest, AWriteOutsideTheFieldsLimitsChangesNothing) {
    Gauge* gauge = object->AddComponent<Gauge>();
    // The needle needs a target first; otherwise a null that slipped through would look the same
    // as a refused one.
    gauge->needle = &object->transform();
    EXPECT_THAT(Lines(SetFieldText(*gauge, "level", "2")),
                ElementsAre("/level: expected from 0 to 1, got 2"));
    EXPECT_THAT(Lines(SetFieldText(*gauge, "needle", "null")),
                ElementsAre("/needle: expected a reference (required), got null"));
    // The limit holds for the list's entries: 3 passes, -2 is named by its index, and the list
    // stays empty because nothing is stored.
    EXPECT_THAT(Lines(SetFieldText(*gauge, "marks", "[3, -2]")),
                ElementsAre("/marks/1: expected at least 0, got -2"));
    EXPECT_EQ(gauge->level, 0.5f);
    EXPECT_EQ(gauge->needle.get(), &object->transform());
    EXPECT_TRUE(gauge->marks.empty());
    // The ends of the range are allowed: 1 is accepted where 2 was refused.
    EXPECT_THAT(SetFieldText(*gauge, "level", "1"), IsEmpty());
    EXPECT_EQ(gauge->level, 1.f);
}

// Through the field's setter: the slider clamps to its range, the label tells its observer.
TEST_F(FieldAccessTest, AWriteGoesThroughTheSetterAFieldDeclares) {
    Slider* slider = object->AddComponent<Slider>();
    slider->setMaxValue(4);
    EXPECT_THAT(SetFieldText(*slider, "value", "9"), IsEmpty());
    EXPECT_EQ(slider->value(), 4.f);
    // Lowering the maximum also pulls the held value down, from 4 to 2, though the write names
    // maxValue alone.
    EXPECT_THAT(SetFieldText(*slider, "maxValue", "2"), IsEmpty());
    EXPECT_EQ(slider->value(), 2.f);

    Text* label = object->AddComponent<Text>();
    std::vector<std::string> heard;
    Text::SetObserver([&heard](const Text& t) { heard.push_back(t.text()); });
    EXPECT_THAT(SetFieldText(*label, "text", "\"ready\""), IsEmpty());
    // The observer is set on the class and captures the local list by reference, so it must be
    // removed before the test returns.
    Text::SetObserver(nullptr);
    EXPECT_EQ(label->text(), "ready");
    EXPECT_THAT(heard, ElementsAre("ready"));
}

TEST_F(FieldAccessTest, AssetsAndTemplatesResolveThroughTheContent) {
    std::unique_ptr<Content> content;
    ASSERT_THAT(LoadErrors({{"scenes/a.json", R"({"objects": []})"},
                            {"assets/star.json", R"({"type": "sprite"})"},
                            {"templates/shell.json", "{}"}},
                           &content),
                IsEmpty());
    // "asset:star" stands for assets/star.json, without folder or extension. Finding it takes the
    // loaded content, and the same text is refused below when no content is passed.
    EXPECT_THAT(SetFieldText(*sentry, "badge", "\"asset:star\"", content.get()), IsEmpty());
    EXPECT_THAT(SetFieldText(*sentry, "shell", "\"template:shell\"", content.get()), IsEmpty());
    ASSERT_TRUE(sentry->badge);
    EXPECT_EQ(sentry->badge->assetPath(), "star");
    EXPECT_EQ(GetFieldText(*sentry, "shell", nullptr), "\"template:shell\"");
    EXPECT_THAT(Lines(SetFieldText(*sentry, "badge", "\"asset:star\"")),
                ElementsAre("/badge: no content to find assets in"));
}

TEST_F(FieldAccessTest, MethodsAreCalledByNameWithACheckedArgument) {
    EXPECT_THAT(CallMethodText(*sentry, "Reload", "4"), IsEmpty());
    // Empty text means no argument, which fits Fire.
    EXPECT_THAT(CallMethodText(*sentry, "Fire", ""), IsEmpty());
    EXPECT_THAT(Lines(CallMethodText(*sentry, "Reload", "\"lots\"")),
                ElementsAre("the method takes an integer, got \"lots\""));
    EXPECT_THAT(Lines(CallMethod(*sentry, "Explode", nullptr)),
                ElementsAre("no method \"Explode\" on Sentry"));
    // 3 to start with plus 4. The call with "lots" was refused before Reload ran, so it changed
    // neither ammo nor the journal.
    EXPECT_EQ(sentry->ammo, 7);
    EXPECT_THAT(Journal(), ElementsAre("S.Reload 4", "S.Fire"));
}

TEST_F(FieldAccessTest, TheInspectorListsEveryFieldInOrder) {
    const auto lines = InspectFields(*sentry);
    // The count comes from the registry, but the indices below rely on the order in which Sentry
    // describes its fields: one put in the middle shifts those after it.
    ASSERT_EQ(lines.size(), TypeRegistry::Find("Sentry")->fields().size());
    EXPECT_EQ(lines[0].name, "ammo");
    EXPECT_EQ(lines[0].type, "int");
    EXPECT_EQ(lines[0].value, "3");
    EXPECT_EQ(lines[6].type, "Color");
    EXPECT_EQ(lines[6].value, "[1.0,0.0,0.0,1.0]");
    EXPECT_EQ(lines[15].name, "patrol");
    EXPECT_EQ(lines[15].type, "list of Ref<Transform>");
    EXPECT_EQ(lines[16].type, "list of record");
    EXPECT_EQ(lines[14].type, "Ref<prize>");
    EXPECT_EQ(lines[0].limits, "");
}

TEST_F(FieldAccessTest, TheInspectorShowsEachFieldsLimits) {
    std::vector<std::pair<std::string, std::string>> limits;
    for (const FieldLine& line : InspectFields(*object->AddComponent<Gauge>())) {
        limits.emplace_back(line.name, line.limits);
    }
    // "from 0 to 1" includes its ends, while "more than" and "less than" leave them out. Two
    // limits on one field are joined with a comma, and a field without limits gives an empty text.
    EXPECT_THAT(
        limits,
        ElementsAre(std::pair("notches", "at least 1"), std::pair("level", "from 0 to 1"),
                    std::pair("load", "at most 0.1"),
                    std::pair("angle", "more than 0 and less than 180"),
                    std::pair("anchor", "from 0 to 1"), std::pair("label", "non-empty"),
                    std::pair("marks", "at least 0"), std::pair("pins", "non-empty, required"),
                    std::pair("stops", ""), std::pair("needle", "required")));
}

}  // namespace
}  // namespace sk::test
