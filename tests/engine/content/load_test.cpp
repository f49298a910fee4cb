/*
 * Loads content, installs it in an engine, loads a scene by its index and checks the objects that
 * result. The first test does this with the repository's own content and the game's types; the
 * others use small files held in memory and the test types. They cover how references resolve,
 * what absent fields become, how a placement is merged over its template, and how assets are
 * shared. Installing also fills the static layer names, which are reset after each test so that
 * none leak into the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/material_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/follow.h"
#include "game/game_types.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

std::vector<std::string> Lines(const ContentErrors& errors) {
    std::vector<std::string> out;
    for (const ContentError& e : errors) {
        out.push_back(e.ToString());
    }
    return out;
}

// Looks at root objects alone, so a child's name is not found. The first match wins, and null
// means there is none; the engine keeps ownership of the object.
SceneObject* Root(Engine& engine, std::string_view name) {
    for (Transform* t : engine.roots()) {
        if (t->object().name() == name) {
            return &t->object();
        }
    }
    return nullptr;
}

TEST(DefaultContent, LoadsWithoutErrorsIntoTheBuildOrder) {
    // The content names component types by string, so they have to be registered before it is
    // loaded.
    skirmish::RegisterGameTypes();
    ContentErrors errors;
    auto content = Content::Load(std::make_unique<DirectorySource>(RepoContentDir()), errors);
    // Adds to the same list as Load, so the check below covers the errors of both steps.
    content->LoadEverything(errors);
    EXPECT_THAT(Lines(errors), ::testing::IsEmpty());
    // A scene added to or removed from the build has to be counted here. The indices follow the
    // build order, which makes 1 the level loaded below.
    ASSERT_EQ(content->sceneCount(), 10);
    EXPECT_EQ(content->sceneName(0), "startup");
    EXPECT_EQ(content->sceneName(1), "level01");

    Engine engine;
    content->Install(engine);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 9);
    engine.LoadSceneNow(1);
    SceneObject* enemies = Root(engine, "Enemies");
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->transform().childCount(), 2);
    // Each placed enemy's health bar follows its own body.
    for (Transform* enemy : enemies->transform().children()) {
        auto* bar = enemy->Find("HealthBar")->object().GetComponent<Follow>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->target.get(), enemy->Find("Body"));
        EXPECT_TRUE(enemy->object().CompareTag("enemy"));
    }
    EXPECT_EQ(enemies->transform().GetChild(0)->object().name(), "EnemyLeft");
    EXPECT_EQ(enemies->transform().GetChild(0)->position(), Vector3(-4, 0, 5));

    // Follow needs a frame to place the bar. Both positions are read after that frame, so the
    // offset of 1.4 upwards holds even if the body moved in it.
    engine.Frame(0.02f);
    Transform* body = enemies->transform().GetChild(1)->Find("Body");
    Transform* bar = enemies->transform().GetChild(1)->Find("HealthBar");
    EXPECT_EQ(bar->position(), body->position() + Vector3(0, 1.4f, 0));
    // This test has no fixture to do the reset for it.
    Layers::Reset();
}

class LoadTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Layers::Reset(); }

    // Loads the files, expecting no errors, and installs them. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value. Tests hold the returned content in a
    // local while they load scenes from it.
    std::unique_ptr<Content> Load(std::vector<std::pair<std::string, std::string>> files) {
        std::unique_ptr<Content> content;
        EXPECT_THAT(LoadErrors(files, &content), ::testing::IsEmpty());
        content->Install(engine);
        return content;
    }

    Engine engine;
};

// One object sets a field of each kind, and the checks below follow them one by one. References
// may point forward: "#tip" is used before the child with that id appears.
TEST_F(LoadTest, FieldsOfEveryKindComeFromTheFile) {
    auto content =
        Load({{"scenes/a.json", R"({"objects": [
            {"id": "gun", "name": "Gun", "layer": "Player", "active": true,
             "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
             "components": [{"type": "Sentry", "id": "main",
               "ammo": 7, "range": 1.5, "armed": false, "callsign": "bravo", "size": [3, 4],
               "aim": [1, 0, 0], "tint": [0, 1, 0], "targets": ["Player", "Enemy"],
               "stance": "Charge", "partner": "#gun", "muzzle": "#tip", "buddy": "#main",
               "shell": "template:shell", "badge": "asset:icons/star", "prize": "asset:gold",
               "patrol": ["#tip", "#gun"], "route": [{"point": "#tip", "wait": 2}],
               "phrases": ["hi", "bye"], "manual": "docs/manual.txt",
               "onAlarm": [{"target": "#main", "method": "Say", "argument": "stop"}]}],
             "children": [{"id": "tip", "name": "Tip"}]}
         ]})"},
              {"templates/shell.json", R"({"name": "Shell"})"},
              {"assets/icons/star.json", R"({"type": "sprite", "nativeSize": [8, 8]})"},
              {"assets/gold.json", R"({"type": "prize", "count": 5, "icon": "asset:icons/star"})"},
              {"docs/manual.txt", "read me"}});
    engine.LoadSceneNow(0);
    SceneObject* gun = Root(engine, "Gun");
    ASSERT_NE(gun, nullptr);
    Sentry* s = gun->GetComponent<Sentry>();
    ASSERT_NE(s, nullptr);
    Transform* tip = gun->transform().GetChild(0);
    // The file gives the layer by name, and the object holds its number.
    EXPECT_EQ(gun->layer(), 8);
    EXPECT_EQ(gun->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(gun->transform().localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(gun->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(s->ammo, 7);
    EXPECT_EQ(s->range, 1.5f);
    EXPECT_FALSE(s->armed);
    EXPECT_EQ(s->callsign, "bravo");
    EXPECT_EQ(s->size, Vector2(3, 4));
    EXPECT_EQ(s->aim, Vector3(1, 0, 0));
    // Three numbers are enough for a colour: the alpha left out becomes 1.
    EXPECT_EQ(s->tint, Color(0, 1, 0, 1));
    // Names turn into bits: layer 8 is 256 and layer 9 is 512, together 768, the number the next
    // test writes directly.
    EXPECT_EQ(s->targets, LayerMask::Of(8) | LayerMask::Of(9));
    EXPECT_EQ(s->stance, Stance::Charge);
    // The field's type decides what an id yields: partner takes the object itself, muzzle the
    // Transform of the object "tip", and buddy the component whose own id is "main".
    EXPECT_EQ(s->partner.get(), gun);
    EXPECT_EQ(s->muzzle.get(), tip);
    EXPECT_EQ(s->buddy.get(), s);
    ASSERT_TRUE(s->shell);
    // A template goes by its file name, "shell", not by the "Shell" that its object is called.
    EXPECT_EQ(s->shell->name(), "shell");
    ASSERT_TRUE(s->badge);
    EXPECT_EQ(s->badge->nativeSize, Vector2(8, 8));
    ASSERT_TRUE(s->prize);
    EXPECT_EQ(s->prize->count, 5);
    // One asset per file, shared by everything that names it.
    EXPECT_EQ(s->prize->icon.get(), s->badge.get());
    EXPECT_EQ(s->patrol, (std::vector<Ref<Transform>>{tip, &gun->transform()}));
    ASSERT_EQ(s->route.size(), 1u);
    EXPECT_EQ(s->route[0].point.get(), tip);
    EXPECT_EQ(s->route[0].wait, 2.f);
    EXPECT_EQ(s->phrases, (std::vector<std::string>{"hi", "bye"}));
    EXPECT_EQ(s->manual.path, "docs/manual.txt");
    s->onAlarm.Raise();
    // Contains is used because loading the scene also journals lines, such as those from waking
    // components.
    EXPECT_THAT(Journal(), ::testing::Contains("Gun.Say stop"));
}

TEST_F(LoadTest, AbsentFieldsKeepTheirDefaultsAndMasksTakeBits) {
    auto content = Load({{"scenes/a.json", R"({"objects": [{"components": [{"type": "Sentry",
                "targets": 768}]}]})"}});
    engine.LoadSceneNow(0);
    Sentry* s = engine.FindOne<Sentry>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ammo, 3);
    EXPECT_EQ(s->callsign, "alpha");
    // A mask may be given as a plain number, which is kept as its bits: 768 is 256 + 512, layers 8
    // and 9.
    EXPECT_EQ(s->targets.bits, 768u);
    // An object with neither a name nor a template is called "Object".
    EXPECT_EQ(s->object().name(), "Object");
}

TEST_F(LoadTest, ReferencesPickTheComponentThatFits) {
    // "#a" for a Ref<Sentry> is the Sentry even after a Beacon; "#b" is a component's own id.
    auto content = Load({{"scenes/a.json", R"({"objects": [
        {"id": "a", "components": [{"type": "Beacon", "target": "#a"}, {"type": "Sentry"},
                                   {"type": "Sentry", "id": "b", "buddy": "#a"}]},
        {"components": [{"type": "Sentry", "buddy": "#b"}]}]})"}});
    engine.LoadSceneNow(0);
    SceneObject& a = engine.roots()[0]->object();
    SceneObject& other = engine.roots()[1]->object();
    // Components keep the file's order, with the Beacon at 0, so the casts at 1 and 2 rely on the
    // JSON above staying as it is.
    auto* first = static_cast<Sentry*>(a.components()[1].get());
    auto* second = static_cast<Sentry*>(a.components()[2].get());
    EXPECT_EQ(a.GetComponent<Beacon>()->target.get(), &a.transform());
    // "#a" gives the first Sentry on the object, even when the one asking is a later Sentry on
    // that same object.
    EXPECT_EQ(second->buddy.get(), first);
    EXPECT_EQ(other.GetComponent<Sentry>()->buddy.get(), second);
}

TEST_F(LoadTest, InactiveAndDisabledAsAuthored) {
    auto content = Load({{"scenes/a.json", R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "Sentry"}]},
        {"name": "On", "components": [{"type": "Sentry", "enabled": false}]}]})"}});
    engine.LoadSceneNow(0);
    EXPECT_FALSE(Root(engine, "Off")->activeSelf());
    EXPECT_FALSE(Root(engine, "On")->GetComponent<Sentry>()->enabled());
    // The inactive object's component waits; the disabled one wakes but is not enabled.
    EXPECT_THAT(Journal(), ::testing::ElementsAre("On.OnCreate"));
}

TEST_F(LoadTest, PersistentRootsSurviveTheNextScene) {
    // This test builds its source by hand to get two scenes, so it registers the types itself. The
    // list given to TestSource sets the build order: index 0 is a and index 1 is b.
    RegisterTestTypes();
    auto source = TestSource({"scenes/a.json", "scenes/b.json"});
    source->Add("scenes/a.json", R"({"objects": [{"name": "Keep", "persistent": true},
                                               {"name": "Drop"}]})");
    source->Add("scenes/b.json", R"({"objects": [{"name": "New"}]})");
    ContentErrors errors;
    auto content = Content::Load(std::move(source), errors);
    ASSERT_TRUE(errors.empty());
    content->Install(engine);
    engine.LoadSceneNow(0);
    // Loading b removes the roots that a left behind, except those marked persistent.
    engine.LoadSceneNow(1);
    EXPECT_NE(Root(engine, "Keep"), nullptr);
    EXPECT_EQ(Root(engine, "Drop"), nullptr);
    EXPECT_NE(Root(engine, "New"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "b");
}

TEST_F(LoadTest, TemplatesMayReferToThemselves) {
    // A field naming a template is a reference, not a placement: no loop.
    auto content = Load({{"scenes/a.json", R"({"objects": [{"template": "template:egg"}]})"},
                         {"templates/egg.json",
                          R"({"components": [{"type": "Sentry", "shell": "template:egg"}]})"}});
    engine.LoadSceneNow(0);
    Sentry* s = engine.FindOne<Sentry>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->shell);
    EXPECT_EQ(s->shell->name(), "egg");
    // The template gives its object no name, so the placed object takes the file's name and not
    // the "Object" of a plain one.
    EXPECT_EQ(s->object().name(), "egg");
}

TEST_F(LoadTest, APlacedTemplateTakesTheFieldsAndChildrenItsPlacementNames) {
    // The placement sets one field of the root's Sentry and repoints another, moves the named
    // child Tip and gives it an id the scene refers to, and adds a child of its own.
    auto content = Load({{"scenes/a.json", R"({"objects": [
            {"id": "other", "name": "Other"},
            {"template": "template:turret", "name": "Placed",
             "components": [{"type": "Sentry", "ammo": 9, "partner": "#other"}, {"type": "Beacon"}],
             "children": [{"name": "Tip", "id": "tip", "transform": {"position": [1, 0, 0]},
                           "components": [{"type": "Sentry", "callsign": "tipped"}]},
                          {"name": "Extra"}]},
            {"name": "Watcher", "components": [{"type": "Beacon", "target": "#tip"}]}]})"},
                         {"templates/turret.json", R"({"id": "self", "name": "Turret",
            "components": [{"type": "Sentry", "callsign": "kept", "partner": "#self",
                            "muzzle": "#tip"}],
            "children": [{"id": "tip", "name": "Tip", "transform": {"position": [0, 2, 0]},
                          "components": [{"type": "Sentry"}]},
                         {"name": "Barrel"}]})"}});
    engine.LoadSceneNow(0);
    SceneObject* placed = Root(engine, "Placed");
    ASSERT_NE(placed, nullptr);
    // The placement's Sentry is matched with the template's by type and merged into it. The Beacon
    // has no match and is added at the end.
    ASSERT_EQ(placed->components().size(), 2u);  // the template's Sentry, then the Beacon
    auto* sentry = placed->GetComponent<Sentry>();
    // Ammo comes from the placement and callsign from the template: a field the placement leaves
    // out keeps the template's value.
    EXPECT_EQ(sentry->ammo, 9);
    EXPECT_EQ(sentry->callsign, "kept");
    // The placement's "#other" is looked up in the scene and wins over the template's "#self".
    EXPECT_EQ(sentry->partner.get(), Root(engine, "Other"));
    Transform* tip = placed->transform().Find("Tip");
    ASSERT_NE(tip, nullptr);
    // The template's "#tip" still means its own child, now the moved one. The id the scene gives
    // that child leads to the same object, as the Watcher check at the end shows.
    EXPECT_EQ(sentry->muzzle.get(), tip);
    // The position is replaced, not added: (0, 2, 0) in the template becomes (1, 0, 0), not (1, 2,
    // 0).
    EXPECT_EQ(tip->localPosition(), Vector3(1, 0, 0));
    // A count of 1 shows that the child's Sentry was merged too, not joined by a second one.
    ASSERT_EQ(tip->object().components().size(), 1u);
    EXPECT_EQ(tip->object().GetComponent<Sentry>()->callsign, "tipped");
    // Tip matches by name and stays one child, so there are three and not four: Tip and Barrel in
    // the template's order, then the placement's Extra.
    ASSERT_EQ(placed->transform().childCount(), 3);
    EXPECT_EQ(placed->transform().GetChild(1)->object().name(), "Barrel");
    EXPECT_EQ(placed->transform().GetChild(2)->object().name(), "Extra");
    EXPECT_EQ(Root(engine, "Watcher")->GetComponent<Beacon>()->target.get(), tip);
}

TEST_F(LoadTest, APlacementSwitchesOffTheTemplatesComponentItNames) {
    auto content = Load({{"scenes/a.json", R"({"objects": [
            {"template": "template:pair", "name": "Placed",
             "components": [{"type": "Sentry", "enabled": false}]}]})"},
                         {"templates/pair.json", R"({"name": "Pair",
            "components": [{"type": "Sentry"}, {"type": "Beacon"}]})"}});
    engine.LoadSceneNow(0);
    SceneObject* placed = Root(engine, "Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->GetComponent<Sentry>()->enabled());
    // The placement says nothing about the Beacon, so it stays on.
    EXPECT_TRUE(placed->GetComponent<Beacon>()->enabled());
}

TEST_F(LoadTest, AssetsThatNameEachOtherShareOneObjectEach) {
    auto content = Load({{"scenes/a.json", R"({"objects": [{"components": [
                              {"type": "Sentry", "prize": "asset:ping"}]}]})"},
                         {"assets/ping.json", R"({"type": "prize", "next": "asset:pong"})"},
                         {"assets/pong.json", R"({"type": "prize", "next": "asset:ping"})"}});
    engine.LoadSceneNow(0);
    Prize* ping = engine.FindOne<Sentry>()->prize.get();
    ASSERT_NE(ping, nullptr);
    ASSERT_TRUE(ping->next);
    // Two steps along next lead from ping to pong and back to the very same ping, so the loop
    // closes on one object instead of loading a new copy at each step.
    EXPECT_EQ(ping->next->next.get(), ping);
    ContentErrors errors;
    // Asking by name, without the "asset:" prefix, returns the object that ping already points to.
    EXPECT_EQ(content->FindAsset("pong", errors), ping->next.get());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace sk::test
