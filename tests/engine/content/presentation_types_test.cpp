/*
 * Loads small scenes written as JSON text and checks that the authored values arrive in the live
 * camera, UI, mesh and effect components; then checks the messages given for bad enum names and
 * for names the engine no longer uses. The tests with an engine follow one path: LoadScene insists
 * on a load without errors, installs the content and starts the scene, and At then fetches
 * components by object path. The table-driven tests need no engine: they compare the error list
 * with one exact line or read the type registry. The text observer and the layer names are global,
 * so fixtures reset them after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_selector.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/material_asset.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/render/mesh_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A file is a path and its text. Scenes refer to this one as "asset:icons/star", without the
// assets folder and the extension. Width and height differ so that a swap of the two would show.
const std::pair<std::string, std::string> kStar = {"assets/icons/star.json",
                                                   R"({"type": "sprite", "nativeSize": [32, 48]})"};
// Gives nothing but its type, which is enough for a reference to "asset:stone" to resolve.
const std::pair<std::string, std::string> kStone = {"assets/stone.json", R"({"type": "material"})"};

// Holds one engine with one loaded scene for each test. GoogleTest builds a new fixture object per
// test, so no scene carries over to the next.
class PresentationTypesTest : public ::testing::Test {
  protected:
    // Runs after the test body has ended, when an observer that captured the body's locals by
    // reference would be left pointing at dead variables.
    void TearDown() override {
        Text::SetObserver(nullptr);
        Layers::Reset();
    }

    // Loads `scene` as scenes/a.json (with the star sprite and the stone material) and makes it
    // live.
    void LoadScene(const std::string& scene) {
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // body then runs on with no scene loaded.
        ASSERT_THAT(LoadErrors({{"scenes/a.json", scene}, kStar, kStone}, &content), IsEmpty());
        // Installing comes first because the 0 below is an index into the scenes of the installed
        // content, where scenes/a.json is the one scene given.
        content->Install(engine);
        engine.LoadSceneNow(0);
    }

    // The T on the object at `path`; a missing one ends the test.
    template <class T>
    T& At(std::string_view path) {
        // The path is made of object names joined by slashes, such as "Hud/Bar/Fill". The ids that
        // "#fill" and the like refer to play no part here.
        SceneObject* object = FindByPath(engine, path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        // A missing object and a missing component end the same way. Throwing lets At return a
        // plain reference, so callers need no null check, and GoogleTest reports the escaped
        // exception as a failure of that test.
        if (!component) {
            throw std::runtime_error("no such component at " + std::string(path));
        }
        return *component;
    }

    // Members are destroyed in reverse order of declaration, so the engine goes first and the
    // content after it. Swapping the two lines would turn that round.
    std::unique_ptr<Content> content;  // outlives the engine's Refs to its assets
    Engine engine;
};

// Covers the kinds of authored value side by side: numbers, booleans, strings, enum names,
// vectors, colours, "#id" references and "asset:" references.
TEST_F(PresentationTypesTest, AuthoredFieldsReachTheLiveComponents) {
    // References go by id and may point forward: the slider names "#fill" before the child with
    // that id appears in the text. Ids are lower case and names capitalised here, which keeps the
    // two apart when reading the paths below.
    LoadScene(R"({"objects": [
        {"name": "Hud", "components": [
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 3},
            {"type": "WidgetRect", "sizeDelta": [300, 400],
             "anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8], "pivot": [0, 1]}],
         "children": [
            {"name": "Picture", "components": [{"type": "Image", "sprite": "asset:icons/star",
              "color": [0.2, 0.7, 0.3, 0.5], "imageType": "Filled", "fillMethod": "Vertical",
              "fillOrigin": "Top", "fillAmount": 0.25}]},
            {"name": "Label", "components": [{"type": "Text", "text": "START",
              "color": [0, 0, 1], "fontSize": 48, "alignment": "BottomRight",
              "sortingOrder": 2}]},
            {"name": "Press", "components": [{"type": "Button", "interactable": false}]},
            {"name": "Bar", "components": [{"type": "Slider", "fillRect": "#fill",
              "minValue": 2, "maxValue": 10, "wholeNumbers": true, "value": 7}],
             "children": [{"id": "fill", "name": "Fill",
                           "components": [{"type": "WidgetRect",
                                           "anchoredPosition": [10, -20]}]}]},
            {"name": "List", "components": [{"type": "ScrollView", "content": "#rows",
              "viewportSize": [300, 200], "spacing": 8, "verticalNormalizedPosition": 0.4}],
             "children": [{"id": "rows", "name": "Rows",
                           "components": [{"type": "WidgetRect"}]}]},
            {"name": "Sparks", "components": [{"type": "UIParticle", "scale": 50}]}]},
        {"id": "crate", "name": "Crate", "components": [{"type": "MeshView", "shape": "Ring",
          "size": [2, 0.5, 3], "material": "asset:stone"}]},
        {"name": "Smoke", "components": [{"type": "ParticleEffect", "duration": 2.5,
          "loop": true, "playOnEnabled": false, "stopAction": "Destroy"}]},
        {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera",
          "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200,
          "canvasSize": [720, 1280]}, {"type": "CameraSelector"}, {"type": "AudioListener"}]},
        {"name": "Rig", "components": [{"type": "VirtualCamera", "priority": 20,
          "follow": "#crate", "followOffset": [0, 3, -8], "lookAt": "#crate"},
          {"type": "CameraNoise", "amplitudeGain": 2, "frequencyGain": 0.5,
           "positionAmplitude": 0.3, "rotationAmplitude": 4, "frequency": 12}]},
        {"name": "Stick", "components": [{"type": "OnScreenJoystick"}]}]})");

    const auto& canvas = At<Canvas>("Hud");
    EXPECT_EQ(canvas.renderMode, RenderMode::WorldSpace);
    EXPECT_EQ(canvas.sortingOrder, 3);
    // Canvas and WidgetRect sit on the same object, so the same path serves both and the template
    // argument picks the component. The anchors are compared exactly, which holds as long as 0.1
    // in the file ends up as the same float as 0.1f.
    const auto& rect = At<WidgetRect>("Hud");
    EXPECT_EQ(rect.sizeDelta, Vector2(300, 400));
    EXPECT_EQ(rect.anchorMin, Vector2(0.1f, 0.2f));
    EXPECT_EQ(rect.anchorMax, Vector2(0.9f, 0.8f));
    EXPECT_EQ(rect.pivot, Vector2(0, 1));
    // A widget's authored anchored position places its transform.
    EXPECT_EQ(At<WidgetRect>("Hud/Bar/Fill").anchoredPosition(), Vector2(10, -20));

    const auto& image = At<Image>("Hud/Picture");
    // An ASSERT, because the next line reads through the reference and a null one would crash the
    // whole test program.
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->nativeSize, Vector2(32, 48));
    EXPECT_EQ(image.color, Color(0.2f, 0.7f, 0.3f, 0.5f));
    // The file's key is "imageType" while the member is `type`, since "type" in a component's JSON
    // already names the component.
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_EQ(image.fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);

    const auto& label = At<Text>("Hud/Label");
    EXPECT_EQ(label.text(), "START");
    // The file gives three numbers for this colour, so alpha has to come out as 1.
    EXPECT_EQ(label.color, Color(0, 0, 1, 1));
    EXPECT_EQ(label.fontSize, 48);
    EXPECT_EQ(label.alignment, TextAlignment::BottomRight);
    EXPECT_EQ(label.sortingOrder, 2);

    EXPECT_FALSE(At<Button>("Hud/Press").interactable);

    const auto& slider = At<Slider>("Hud/Bar");
    // "#fill" names an object, yet the slider holds that object's WidgetRect: the reference is
    // resolved to the component type the field wants.
    EXPECT_EQ(slider.fillRect.get(), &At<WidgetRect>("Hud/Bar/Fill"));
    EXPECT_EQ(slider.minValue(), 2);
    EXPECT_EQ(slider.maxValue(), 10);
    EXPECT_TRUE(slider.wholeNumbers());
    // 7 is whole and lies within 2 to 10, so it is kept as written. It sits (7 - 2) / (10 - 2) =
    // 0.625 of the way along the range, which is where the fill's right anchor must be.
    EXPECT_EQ(slider.value(), 7);
    // The fill shows the loaded value from the start.
    EXPECT_FLOAT_EQ(At<WidgetRect>("Hud/Bar/Fill").anchorMax.x, 0.625f);

    const auto& list = At<ScrollView>("Hud/List");
    EXPECT_EQ(list.content.get(), &At<WidgetRect>("Hud/List/Rows"));
    EXPECT_EQ(list.viewportSize, Vector2(300, 200));
    EXPECT_EQ(list.spacing, 8);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0.4f);

    EXPECT_EQ(At<UIParticle>("Hud/Sparks").scale, 50);

    const auto& crate = At<MeshView>("Crate");
    EXPECT_EQ(crate.shape, PrimitiveShape::Ring);
    EXPECT_EQ(crate.size, Vector3(2, 0.5f, 3));
    ASSERT_TRUE(crate.material);
    // The asset path is relative to the assets folder and has no extension, just as it is written
    // after "asset:".
    EXPECT_EQ(crate.material->assetPath(), "stone");

    const auto& smoke = At<ParticleEffect>("Smoke");
    EXPECT_EQ(smoke.duration, 2.5f);
    EXPECT_TRUE(smoke.loop);
    EXPECT_FALSE(smoke.playOnEnabled);
    // Looping alone does not start an effect: with playOnEnabled off it is still silent once the
    // scene is live.
    EXPECT_FALSE(smoke.playing());
    EXPECT_EQ(smoke.stopAction, StopAction::Destroy);

    auto& eye = At<Camera>("Eye");
    EXPECT_EQ(eye.fieldOfView, 40);
    EXPECT_EQ(eye.nearClipPlane, 0.5f);
    EXPECT_EQ(eye.farClipPlane, 200);
    EXPECT_EQ(eye.canvasSize, Vector2(720, 1280));
    // The scene has one Camera, on the object tagged MainCamera, and main() must give that very
    // component rather than an equal one.
    EXPECT_EQ(Camera::main(), &eye);
    EXPECT_TRUE(At<AudioListener>("Eye").enabled());

    auto& rig = At<VirtualCamera>("Rig");
    EXPECT_EQ(rig.priority, 20);
    // The same "#crate" that names an object resolves to its transform here, because that is what
    // the follow field refers to.
    EXPECT_EQ(rig.follow.get(), &FindByPath(engine, "Crate")->transform());
    EXPECT_EQ(rig.followOffset, Vector3(0, 3, -8));
    EXPECT_EQ(rig.lookAt.get(), rig.follow.get());
    const auto& noise = At<CameraNoise>("Rig");
    EXPECT_EQ(noise.amplitudeGain, 2);
    EXPECT_EQ(noise.frequencyGain, 0.5f);
    EXPECT_EQ(noise.positionAmplitude, 0.3f);
    EXPECT_EQ(noise.rotationAmplitude, 4);
    EXPECT_EQ(noise.frequency, 12);

    EXPECT_EQ(OnScreenJoystick::Live(), &At<OnScreenJoystick>("Stick"));
    // The selector is asked only after a frame has run, so it has had the chance to choose. Rig
    // holds the scene's only VirtualCamera, so its priority of 20 meets no rival.
    engine.Frame(0.02f);
    EXPECT_EQ(At<CameraSelector>("Eye").liveCamera(), &rig);
}

// Values a setter would clamp are clamped when they are loaded too.
TEST_F(PresentationTypesTest, LoadedValuesAreClampedAsSetOnesAre) {
    // Over lies above each range and Under below it, so both ends are tested. Whole checks
    // rounding, with 2.5 well inside its range so that clamping cannot hide the result.
    LoadScene(R"({"objects": [
        {"name": "Over", "components": [{"type": "Image", "fillAmount": 1.5},
          {"type": "ScrollView", "verticalNormalizedPosition": 1.7},
          {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 12}]},
        {"name": "Under", "components": [{"type": "Image", "fillAmount": -2},
          {"type": "ScrollView", "verticalNormalizedPosition": -0.3},
          {"type": "Slider", "minValue": 5, "maxValue": 1, "value": -4}]},
        {"name": "Whole", "components": [
          {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 2.5}]}]})");
    EXPECT_EQ(At<Image>("Over").fillAmount(), 1);
    EXPECT_EQ(At<ScrollView>("Over").verticalNormalizedPosition(), 1);
    EXPECT_EQ(At<Slider>("Over").value(), 10);
    EXPECT_EQ(At<Image>("Under").fillAmount(), 0);
    EXPECT_EQ(At<ScrollView>("Under").verticalNormalizedPosition(), 0);
    // The range is 5 down to 1 and -4 lies below both ends, so the value lands on the lower end,
    // 1, although the file calls that end maxValue.
    EXPECT_EQ(At<Slider>("Under").value(), 1);  // a reversed range still bounds the value
    // 2.5 becomes 2, where std::round would give 3.
    EXPECT_EQ(At<Slider>("Whole").value(), 2);  // halves round to even
}

// Loading must set a label's text without telling the observer, and later only a text that differs
// from the current one counts as a change.
TEST_F(PresentationTypesTest, LoadedTextIsWhereTheLabelStartsNotAChange) {
    std::vector<std::string> heard;
    // Set before the scene is loaded, otherwise a report made during loading would go unheard and
    // the first check would prove nothing.
    Text::SetObserver([&heard](const Text& t) { heard.push_back(t.text()); });
    LoadScene(R"({"objects": [{"name": "Label",
                              "components": [{"type": "Text", "text": "READY"}]}]})");
    auto& label = At<Text>("Label");
    EXPECT_EQ(label.text(), "READY");
    EXPECT_THAT(heard, IsEmpty());
    // Setting the text it already has must stay silent, so `heard` is still empty; "GO" below is
    // then its only entry.
    label.setText("READY");
    EXPECT_THAT(heard, IsEmpty());
    label.setText("GO");
    EXPECT_THAT(heard, ElementsAre("GO"));
}

TEST_F(PresentationTypesTest, ButtonClickRunsItsContentCallsOnOtherComponents) {
    // The calls use two forms of target. "#burst" and "#icon" name an object and leave it to the
    // loader to find a component with that method, while "#smoke/ParticleEffect" names the
    // component itself.
    LoadScene(R"({"objects": [
        {"name": "Start", "components": [{"type": "Button", "onClick": [
            {"target": "#burst", "method": "Play"},
            {"target": "#smoke/ParticleEffect", "method": "Stop"},
            {"target": "#icon", "method": "SetNativeSize"}]}]},
        {"id": "burst", "name": "Burst", "components": [{"type": "UIParticle"}],
         "children": [{"name": "Spark", "components": [
             {"type": "ParticleEffect", "playOnEnabled": false}]}]},
        {"id": "smoke", "name": "Smoke", "components": [
            {"type": "ParticleEffect", "loop": true, "stopAction": "Disable"}]},
        {"id": "icon", "name": "Icon", "components": [{"type": "WidgetRect"},
            {"type": "Image", "sprite": "asset:icons/star"}]}]})");
    const auto& spark = At<ParticleEffect>("Burst/Spark");
    // Both starting states are asserted because the checks after the click mean something only if
    // the click changed them: the spark silent, the smoke running.
    ASSERT_FALSE(spark.playing());
    ASSERT_TRUE(At<ParticleEffect>("Smoke").playing());

    EXPECT_TRUE(At<Button>("Start").Click());
    // Play was called on the UIParticle of Burst, while the effect sits on its child Spark, so the
    // call has to be passed down.
    EXPECT_TRUE(spark.playing());
    EXPECT_FALSE(FindByPath(engine, "Smoke")->activeSelf());  // stopped: its stop action ran
    // The size comes from the star sprite's nativeSize; the Image writes it to the WidgetRect
    // beside it.
    EXPECT_EQ(At<WidgetRect>("Icon").sizeDelta, Vector2(32, 48));
}

// One enum field of a component, with the names its error message should offer.
struct BadName {
    const char* type;
    const char* field;
    // Written exactly as the message prints it, quotes and commas included, so the order of the
    // names matters too.
    const char* allowed;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BadName. Failures then show "Canvas.renderMode" rather than raw bytes.
void PrintTo(const BadName& c, std::ostream* os) {
    *os << c.type << "." << c.field;
}

class EnumNameTest : public ::testing::TestWithParam<BadName> {
  protected:
    void TearDown() override { Layers::Reset(); }
};

TEST_P(EnumNameTest, ABadNameListsTheAllowedOnes) {
    const BadName& c = GetParam();
    // For the first row this gives {"type": "Canvas", "renderMode": "Sideways"} as the only
    // component of the only object, hence the fixed /objects/0/components/0/ in the expected
    // pointer.
    const std::string scene = std::string(R"({"objects": [{"components": [{"type": ")") + c.type +
                              R"(", ")" + c.field + R"(": "Sideways"}]}]})";
    // ElementsAre with one entry also demands that the bad name causes no second error.
    EXPECT_THAT(LoadErrors({{"scenes/a.json", scene}}),
                ElementsAre(std::string("content/scenes/a.json: /objects/0/components/0/") +
                            c.field + ": expected one of " + c.allowed + ", got \"Sideways\""));
}

TEST_P(EnumNameTest, EachNameKeepsItsOwnValue) {
    // This test loads no content, so it cannot count on an earlier test having registered the
    // engine's types.
    RegisterEngineTypes();
    const FieldInfo* field = TypeRegistry::Find(GetParam().type)->FindField(GetParam().field);
    ASSERT_NE(field, nullptr);
    // Asserted before enumInfo is read below, as that is meaningful only for an enum field.
    ASSERT_EQ(field->type->kind, FieldKind::Enum);
    std::set<int64_t> values;
    for (const auto& [name, value] : field->type->enumInfo->values) {
        // insert() reports false in `second` when the value is already in the set, which would
        // mean two names had been registered with one number.
        EXPECT_TRUE(values.insert(value).second) << name << " repeats a value";
    }
}

// Both EnumNameTest tests run for each row. Adding or reordering the names of one of these enums
// changes its message, so its row must change with it.
INSTANTIATE_TEST_SUITE_P(
    PresentationEnums, EnumNameTest,
    ::testing::Values(
        BadName{"Canvas", "renderMode", R"("ScreenSpace", "WorldSpace")"},
        BadName{"Image", "imageType", R"("Simple", "Filled")"},
        BadName{"Image", "fillMethod", R"("Vertical")"},
        BadName{"Image", "fillOrigin", R"("Bottom", "Top")"},
        BadName{"Text", "alignment",
                R"("TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", )"
                R"("Bottom", "BottomRight")"},
        BadName{"MeshView", "shape", R"("Box", "Capsule", "Sphere", "Cylinder", "Quad", "Ring")"},
        BadName{"ParticleEffect", "stopAction", R"("None", "Disable", "Destroy")"}));

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Content written with the names the engine used before names what to write now.
struct OldName {
    const char* component;  // the component as the file has it
    // Starts with the last part of the JSON pointer: "type" for a renamed component, the field's
    // old name for a renamed field.
    const char* error;      // after the file and the component's pointer
};

void PrintTo(const OldName& c, std::ostream* os) {
    *os << c.component;
}

class OldNameTest : public ::testing::TestWithParam<OldName> {
  protected:
    void TearDown() override { Layers::Reset(); }
};

TEST_P(OldNameTest, IsRefusedWithTheNewName) {
    // The whole component is spliced in as written, so a row can test either an old type name or
    // an old field on a current type.
    const std::string scene =
        std::string(R"({"objects": [{"components": [)") + GetParam().component + "]}]}";
    // The stone material is always supplied so that "asset:stone" exists and the old field name is
    // the one thing left to report.
    EXPECT_THAT(LoadErrors({{"scenes/a.json", scene}, kStone}),
                ElementsAre(std::string("content/scenes/a.json: /objects/0/components/0/") +
                            GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    RenamedNames, OldNameTest,
    ::testing::Values(
        OldName{R"({"type": "RectTransform"})",
                R"(type: unknown component type "RectTransform": it is called "WidgetRect" now)"},
        OldName{R"({"type": "MeshRenderer"})",
                R"(type: unknown component type "MeshRenderer": it is called "MeshView" now)"},
        OldName{R"({"type": "CameraBrain"})",
                R"(type: unknown component type "CameraBrain": it is called "CameraSelector" now)"},
        OldName{R"({"type": "MeshView", "sharedMaterial": "asset:stone"})",
                R"(sharedMaterial: unknown field "sharedMaterial" of MeshView: it is called )"
                R"("material" now)"},
        OldName{R"({"type": "ParticleEffect", "playOnAwake": false})",
                R"(playOnAwake: unknown field "playOnAwake" of ParticleEffect: it is called )"
                R"("playOnEnabled" now)"}));

}  // namespace
}  // namespace sk::test
