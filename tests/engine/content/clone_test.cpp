/*
 * Checks that cloning a live object or a loaded template gives a separate tree whose inner
 * references lead into the copy, while references to things outside stay as they were. The live
 * tests build their objects by hand; the template tests load a similar turret from JSON and clone
 * that. When a copy wakes up is read from the shared journal that the Sentry components write to,
 * so a test empties it with Take just before the step it watches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/clone.h"
#include "engine/scene/engine.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CloneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        // The journal is a static that outlives a single test, so entries from an earlier test
        // would otherwise turn up in this one.
        Journal().clear();
    }
    // Returns the entries so far and leaves the journal empty, so the next call reports just what
    // happened in between.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    Engine engine;
};

// A live turret: root "Turret" (Sentry) > "Barrel" (Sentry) > "Tip", plus an object outside.
struct LiveTurret {
    SceneObject* turret;
    SceneObject* barrel;
    SceneObject* tip;
    SceneObject* outside;
    Sentry* main;
    Sentry* inner;
    Beacon* far;

    explicit LiveTurret(Engine& e) {
        turret = e.CreateObject("Turret");
        barrel = e.CreateObject("Barrel", &turret->transform());
        tip = e.CreateObject("Tip", &barrel->transform());
        outside = e.CreateObject("Outside");
        main = turret->AddComponent<Sentry>();
        inner = barrel->AddComponent<Sentry>();
        far = outside->AddComponent<Beacon>();
        // From here on the references cover the root itself, a descendant, a component on a child,
        // and lists that mix targets inside and outside the tree.
        main->partner = turret;
        main->muzzle = &tip->transform();
        main->buddy = inner;
        main->patrol = {&tip->transform(), &outside->transform()};
        main->route = {{&outside->transform(), 1.f}, {&barrel->transform(), 2.f}};
        // One call goes to a component inside the tree and the next to one outside, so both ways
        // of treating a call target are seen.
        main->onAlarm.AddCall({inner, "Fire", {}});
        main->onAlarm.AddCall({far, "Ping", {}});
        inner->partner = outside;
        // Points back up at the root's Sentry, which already points down at this one. With such a
        // cycle no order of copying has all targets ready, so references can be settled only once
        // both copies exist.
        inner->buddy = main;
        // A reference from outside into the tree. Cloning must leave it on the original barrel.
        far->target = &barrel->transform();
    }
};

TEST_F(CloneTest, InsideReferencesFollowTheCopyOutsideOnesStay) {
    LiveTurret t(engine);
    SceneObject* copy = Clone(*t.turret);
    ASSERT_NE(copy, nullptr);
    SceneObject* barrel = &copy->transform().GetChild(0)->object();
    Transform* tip = barrel->transform().GetChild(0);
    auto* main = copy->GetComponent<Sentry>();
    auto* inner = barrel->GetComponent<Sentry>();
    // Without this the checks below could pass on the original itself.
    ASSERT_NE(main, t.main);
    ASSERT_NE(inner, nullptr);

    EXPECT_EQ(main->partner.get(), copy);
    EXPECT_EQ(main->muzzle.get(), tip);
    EXPECT_EQ(main->buddy.get(), inner);
    // The inside entry is remapped and the outside one kept within the same list, and their order
    // stays.
    EXPECT_EQ(main->patrol, (std::vector<Ref<Transform>>{tip, &t.outside->transform()}));
    EXPECT_EQ(main->route[0].point.get(), &t.outside->transform());
    EXPECT_EQ(main->route[1].point.get(), &barrel->transform());
    auto calls = main->onAlarm.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->target.get(), inner);
    EXPECT_EQ(calls[1]->target.get(), t.far);
    EXPECT_EQ(inner->partner.get(), t.outside);
    EXPECT_EQ(inner->buddy.get(), main);

    // The original is untouched.
    EXPECT_EQ(t.main->buddy.get(), t.inner);
    EXPECT_EQ(t.main->onAlarm.calls()[0]->target.get(), t.inner);
    EXPECT_EQ(t.far->target.get(), &t.barrel->transform());
}

TEST_F(CloneTest, SchemaFieldsAreCopiedOtherStateStartsFresh) {
    SceneObject* o = engine.CreateObject("Gun");
    auto* s = o->AddComponent<Sentry>();
    s->ammo = 40;
    s->phrases = {"go"};
    s->shots = 9;
    int heard = 0;
    s->onAlarm.AddListener([&heard] { ++heard; });
    s->setEnabled(false);

    auto* copy = Clone(*o)->GetComponent<Sentry>();
    EXPECT_EQ(copy->ammo, 40);
    EXPECT_EQ(copy->phrases, (std::vector<std::string>{"go"}));
    // Sentry's Describe does not name this field, so the copy has the default 0 and not 9.
    EXPECT_EQ(copy->shots, 0);
    // The enabled flag is carried over even though it is not among the fields Sentry describes.
    EXPECT_FALSE(copy->enabled());
    copy->onAlarm.Raise();
    EXPECT_EQ(heard, 0);  // code listeners belong to the original's code
}

TEST_F(CloneTest, ACloneComesToLifeLikeANewObject) {
    SceneObject* o = engine.CreateObject("Gun");
    o->AddComponent<Sentry>();
    engine.CreateObject("Mount", &o->transform())->AddComponent<Sentry>();
    Take();
    SceneObject* copy = Clone(*o);
    EXPECT_TRUE(copy->live());
    // The copy wakes inside Clone, with no frame needed. Each object gets OnCreate and OnEnabled
    // together, the parent before its child.
    EXPECT_THAT(Take(),
                ElementsAre("Gun.OnCreate", "Gun.OnEnabled", "Mount.OnCreate", "Mount.OnEnabled"));
    engine.Frame(0.02f);
    // The original tree has not seen a frame yet either, so both trees report here: two pairs of
    // Gun and Mount.
    EXPECT_THAT(Take(), ElementsAre("Gun.OnFirstFrame", "Mount.OnFirstFrame", "Gun.OnFirstFrame",
                                    "Mount.OnFirstFrame"));
}

TEST_F(CloneTest, ACloneUnderAnInactiveParentWaitsUntilActivated) {
    SceneObject* shelf = engine.CreateObject("Shelf");
    shelf->SetActive(false);
    SceneObject* o = engine.CreateObject("Gun");
    o->AddComponent<Sentry>();
    Take();
    SceneObject* copy = Clone(*o, &shelf->transform());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(engine.FindOne<Sentry>(), o->GetComponent<Sentry>());
    // Activating the parent wakes the clone within this call, before any frame runs.
    shelf->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Gun.OnCreate", "Gun.OnEnabled"));
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(CloneTest, AnInactiveOriginalGivesAnInactiveClone) {
    SceneObject* o = engine.CreateObject("Gun");
    o->AddComponent<Sentry>();
    o->SetActive(false);
    // The original ran its OnCreate before it was switched off. Dropping those entries leaves the
    // clone's alone in the journal.
    Take();
    SceneObject* copy = Clone(*o);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(Take(), IsEmpty());
    // OnCreate was held back, not lost: the first activation runs it.
    copy->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Gun.OnCreate", "Gun.OnEnabled"));
}

TEST_F(CloneTest, PlacementAndParent) {
    SceneObject* holder = engine.CreateObject("Holder");
    holder->transform().setPosition({10, 0, 0});
    SceneObject* o = engine.CreateObject("Gun");
    o->transform().setLocalPosition({1, 2, 3});

    // Given just a parent, the clone keeps its local position, so (1, 2, 3) under a holder at (10,
    // 0, 0) stands at (11, 2, 3) in the world.
    SceneObject* kept = Clone(*o, &holder->transform());
    EXPECT_EQ(kept->transform().parent(), &holder->transform());
    EXPECT_EQ(kept->transform().localPosition(), Vector3(1, 2, 3));

    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    // An explicit place is in world space: the clone stands at (5, 5, 5) although its parent is at
    // (10, 0, 0).
    SceneObject* placed = Clone(*o, {5, 5, 5}, turn, &holder->transform());
    EXPECT_EQ(placed->transform().position(), Vector3(5, 5, 5));
    EXPECT_EQ(placed->transform().rotation(), turn);
    // Holder and Gun are the two roots; both clones hang under the holder.
    EXPECT_EQ(engine.roots().size(), 2u);
}

// A template whose root Sentry points inside it and at a shared asset.
const char* kTurretTemplate = R"({
    "name": "Turret",
    "components": [{"type": "Sentry", "muzzle": "#tip", "buddy": "#barrel/Sentry",
                    "partner": "#root", "patrol": ["#tip"], "route": [{"point": "#barrel"}],
                    "prize": "asset:gold",
                    "onAlarm": [{"target": "#barrel", "method": "Reload", "argument": 2}]}],
    "id": "root",
    "children": [{"id": "barrel", "name": "Barrel", "components": [{"type": "Sentry"}],
                  "children": [{"id": "tip", "name": "Tip"}]}]
})";

// Loads the turret template anew for each test. The turret pointer owns nothing; it is obtained
// from content, which the fixture keeps until the test is over.
class TemplateCloneTest : public CloneTest {
  protected:
    void SetUp() override {
        CloneTest::SetUp();
        // The test build.json lists scenes/a.json, so an empty scene is supplied along with the
        // template and the asset it refers to.
        EXPECT_THAT(LoadErrors({{"scenes/a.json", R"({"objects": []})"},
                                {"templates/turret.json", kTurretTemplate},
                                {"assets/gold.json", R"({"type": "prize"})"}},
                               &content),
                    IsEmpty());
        ContentErrors errors;
        turret = content->FindTemplate("turret", errors);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use turret without
        // checking it again.
        ASSERT_NE(turret, nullptr);
    }

    std::unique_ptr<Content> content;
    ObjectTemplate* turret = nullptr;
};

TEST_F(TemplateCloneTest, EachCopyPointsAtItsOwnObjects) {
    SceneObject* a = Clone(*turret);
    SceneObject* b = Clone(*turret, {3, 0, 0}, Quaternion::identity());
    for (SceneObject* copy : {a, b}) {
        SceneObject& barrel = copy->transform().GetChild(0)->object();
        Transform* tip = barrel.transform().GetChild(0);
        auto* s = copy->GetComponent<Sentry>();
        EXPECT_EQ(s->partner.get(), copy);
        EXPECT_EQ(s->muzzle.get(), tip);
        EXPECT_EQ(s->buddy.get(), barrel.GetComponent<Sentry>());
        EXPECT_EQ(s->patrol, (std::vector<Ref<Transform>>{tip}));
        EXPECT_EQ(s->route[0].point.get(), &barrel.transform());
        EXPECT_EQ(s->onAlarm.calls()[0]->target.get(), barrel.GetComponent<Sentry>());
    }
    // What lies outside the template is shared.
    EXPECT_EQ(a->GetComponent<Sentry>()->prize.get(), b->GetComponent<Sentry>()->prize.get());
    EXPECT_EQ(b->transform().position(), Vector3(3, 0, 0));

    // The call runs Reload with 2 on the barrel of this copy, taking its ammo from 3 to 5. The
    // other copy's barrel keeps 3, which shows that the call target was remapped per copy.
    b->GetComponent<Sentry>()->onAlarm.Raise();
    EXPECT_EQ(b->transform().GetChild(0)->object().GetComponent<Sentry>()->ammo, 5);
    EXPECT_EQ(a->transform().GetChild(0)->object().GetComponent<Sentry>()->ammo, 3);
}

TEST_F(TemplateCloneTest, ATemplateIsNeverLive) {
    // Loading is not given the engine, so the template's objects are not counted there, and their
    // Sentry components have written nothing to the journal.
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(engine.FindOne<Sentry>(true), nullptr);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TemplateCloneTest, CloningALiveCopyOfATemplateRemapsAgain) {
    // The first copy's references were already remapped once, to its own objects. The second must
    // lead to its own barrel and tip, not to those of the first copy or the template.
    SceneObject* first = Clone(*turret);
    SceneObject* second = Clone(*first);
    SceneObject& barrel = second->transform().GetChild(0)->object();
    EXPECT_EQ(second->GetComponent<Sentry>()->buddy.get(), barrel.GetComponent<Sentry>());
    EXPECT_EQ(second->GetComponent<Sentry>()->muzzle.get(), barrel.transform().GetChild(0));
}

TEST_F(TemplateCloneTest, AClonePlacedWhileASceneLoadsWakesWithTheScene) {
    engine.scenes().Add({"s", [this](Engine& e) {
                             SceneObject* stage = e.CreateObject("Stage");
                             Clone(*turret, &stage->transform());
                             // Marks the end of populating. If Clone woke the turret at once, its
                             // entries would come before this one.
                             Journal().push_back("populated");
                         }});
    engine.LoadSceneNow(0);
    EXPECT_THAT(Take(), ElementsAre("populated", "Turret.OnCreate", "Turret.OnEnabled",
                                    "Barrel.OnCreate", "Barrel.OnEnabled"));
}

TEST_F(TemplateCloneTest, ClonesDieWithTheirReferencesGoingEmpty) {
    SceneObject* a = Clone(*turret);
    // Taken before the barrel is destroyed. A Ref turns false once its target is gone, whereas a
    // plain pointer would be left dangling.
    Ref<Sentry> inner = a->transform().GetChild(0)->object().GetComponent<Sentry>();
    auto* s = a->GetComponent<Sentry>();
    s->onAlarm.Raise();  // reaches the barrel
    engine.Destroy(&a->transform().GetChild(0)->object());
    engine.Frame(0.02f);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(s->buddy);
    s->onAlarm.Raise();  // the call to the dead barrel is skipped
    // This is the root's own ammo. The first Raise reloaded the barrel's Sentry, so the root still
    // has 3.
    EXPECT_EQ(s->ammo, 3);
}

}  // namespace
}  // namespace sk::test
