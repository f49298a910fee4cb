/*
 * Loads small games from JSON, runs them in a real Engine and checks what reached the live
 * components. The fixture's Load turns pairs of path and text into a Content, installs it and
 * loads scene 0; tests then find components by object name with On and advance time with Frames.
 * One door graph serves the tests of field reading, sharing, early triggers and state behaviours,
 * while BadGraphTest calls LoadErrors itself because it expects a failure. The last test reads the
 * repository's own content directory instead and needs game types registered first. Layers keeps
 * static state, so it is reset after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation_controller.h"
#include "engine/anim/animator_graph_asset.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/engine.h"
#include "game/game_types.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Step in seconds for each engine frame. The door test counts on it: at speed 2 a frame moves the
// clip on by 0.2 s.
constexpr float kFrame = 0.1f;

// A state behaviour with a field of the content's own (an asset), so the graph's behaviour
// fields must be read through the content that loads the graph.
class Lookout final : public StateBehaviour {
  public:
    // The default differs from the 90 in the door graph, so a field that was never read shows up
    // as 30.
    float turnSpeed = 30;
    Ref<SpriteAsset> icon;
    static void Describe(RecordSchema<Lookout>& s) {
        s.Field("turnSpeed", &Lookout::turnSpeed);
        s.Field("icon", &Lookout::icon);
    }
};

// Closed until "Open" is triggered, then Opening for one clip length, then Open.
constexpr const char* kDoorGraph = R"({"type": "animator_graph",
    "parameters": [{"name": "Open", "type": "trigger"}],
    "entry": "Closed",
    "states": [{"name": "Closed", "loop": true},
               {"name": "Opening", "length": 1,
                "behaviours": [{"type": "WorldTypesLookout",
                                "fields": {"turnSpeed": 90, "icon": "asset:icons/eye"}}]},
               {"name": "Open"}],
    "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"param": "Open"}]},
                    {"from": "Opening", "to": "Open", "exitTime": 1}]})";

// The door graph names this sprite in its behaviour's icon field, so each test that loads the
// graph must supply it as assets/icons/eye.json; otherwise the load reports a missing asset.
constexpr const char* kEye = R"({"type": "sprite", "nativeSize": [4, 4]})";

// Opens the door on the model below it from its own OnCreate, which runs before the model's
// controller is created, by an id taken before any graph was read.
class DoorOpener : public Component {
  public:
    static inline const ParamId kOpen = AnimParams::Id("Open");
    // Sampled just before the trigger is set. If the controller already had its graph by then, the
    // test would pass without proving that an early write survives.
    bool graphReadBeforeTheWrite = false;

    // Looks in the children because the controller sits on an object below this one. ASSERT_NE
    // returns from OnCreate when none is found, so the null pointer is not used.
    void OnCreate() override {
        auto* door = object().GetComponentInChildren<AnimationController>();
        ASSERT_NE(door, nullptr);
        graphReadBeforeTheWrite = door->graph() != nullptr;
        door->SetTrigger(kOpen);
    }
    static void Describe(Schema<DoorOpener>&) {}
};

class WorldTypesTest : public ::testing::Test {
  protected:
    // Runs once per test suite, before its first test. BadGraphTest inherits it, so a full run
    // adds the same two names twice. The names must match the "type" strings in the JSON, and they
    // have to be known before any content is loaded.
    static void SetUpTestSuite() {
        StateBehaviourRegistry::Add<Lookout>("WorldTypesLookout");
        TypeRegistry::Add<DoorOpener>("WorldTypesDoorOpener");
    }
    void TearDown() override { Layers::Reset(); }

    // Expects content without errors. Order matters: the content is built first, then installed,
    // and only then can the engine load scene 0, which is scenes/a.json in these tests.
    void Load(const std::vector<std::pair<std::string, std::string>>& files) {
        ASSERT_THAT(LoadErrors(files, &content), IsEmpty());
        content->Install(engine);
        engine.LoadSceneNow(0);
    }

    // Searches root objects only and takes the first with a matching name; a child has to be
    // reached through its parent, as the Keeper test does. Returns null when no root has the name,
    // so callers assert before using the result.
    template <class T>
    T* On(std::string_view object) {
        for (Transform* root : engine.roots()) {
            if (root->object().name() == object) {
                return root->object().GetComponent<T>();
            }
        }
        return nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }

    ContentErrors errors;
    // Live components can point into the content, as the controller does with the graph owned by
    // its asset. Members are destroyed in reverse order, so moving this below the engine would
    // free such data while components still exist.
    std::unique_ptr<Content> content;
    Engine engine;  // after the content: it goes first
};

// Checks one component type after another in a single scene. Decimals such as 0.3 are compared
// exactly with EXPECT_EQ, so reading must give the same float as the literal in the code.
TEST_F(WorldTypesTest, AuthoredFieldsArriveOnTheLiveComponents) {
    Load({{"scenes/a.json", R"({"objects": [
            {"name": "Crate", "components": [{"type": "BoxCollider", "center": [0, 1, 0],
              "size": [2, 3, 4], "isTrigger": true, "navigationStatic": true}]},
            {"name": "Hero", "components": [{"type": "CharacterMover", "radius": 0.3,
              "height": 1.5, "center": [0, 0.75, 0]}]},
            {"name": "Walker", "components": [{"type": "NavAgent", "speed": 5,
              "acceleration": 12, "angularSpeed": 360, "stoppingDistance": 0.5,
              "radius": 0.25, "height": 1.8, "updateRotation": false}]},
            {"name": "Door", "components": [{"type": "AnimationController",
              "graph": "asset:anim/door", "speed": 2}]}
          ]})"},
          {"assets/anim/door.json", kDoorGraph},
          {"assets/icons/eye.json", kEye}});

    auto* crate = On<BoxCollider>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->center, Vector3(0, 1, 0));
    EXPECT_EQ(crate->size, Vector3(2, 3, 4));
    EXPECT_TRUE(crate->isTrigger);
    EXPECT_TRUE(crate->navigationStatic);
    EXPECT_GT(crate->joinOrder(), 0u) << "in the physics world";

    auto* hero = On<CharacterMover>("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->radius, 0.3f);
    EXPECT_EQ(hero->height, 1.5f);
    EXPECT_EQ(hero->center, Vector3(0, 0.75f, 0));
    EXPECT_GT(hero->joinOrder(), 0u);

    auto* walker = On<NavAgent>("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->speed, 5.f);
    EXPECT_EQ(walker->acceleration, 12.f);
    EXPECT_EQ(walker->angularSpeed, 360.f);
    EXPECT_EQ(walker->stoppingDistance, 0.5f);
    EXPECT_EQ(walker->radius, 0.25f);
    EXPECT_EQ(walker->height, 1.8f);
    EXPECT_FALSE(walker->updateRotation);

    auto* door = On<AnimationController>("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->speed, 2.f);
    // FindAsset takes the id without the "asset:" prefix that the JSON uses, and anim/door stands
    // for assets/anim/door.json. The cast is needed to reach the graph, which the controller must
    // share by pointer rather than copy.
    auto* asset = dynamic_cast<AnimatorGraphAsset*>(content->FindAsset("anim/door", errors));
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->graph, nullptr);
    EXPECT_EQ(door->graph(), asset->graph.get()) << "applied when the controller woke";
    EXPECT_EQ(door->currentStateName(), "Closed");
}

// Both objects come from one template whose own name is Door; the name given in the scene replaces
// it, which is how On can tell them apart. Only Left is triggered, so any change in Right would
// mean that state leaked through the shared graph.
TEST_F(WorldTypesTest, GraphAssetDrivesEachPlacedControllerOnItsOwn) {
    Load({{"scenes/a.json", R"({"objects": [
            {"template": "template:door", "name": "Left"},
            {"template": "template:door", "name": "Right"}]})"},
          {"templates/door.json", R"({"name": "Door", "components": [
            {"type": "AnimationController", "graph": "asset:anim/door", "speed": 2}]})"},
          {"assets/anim/door.json", kDoorGraph},
          {"assets/icons/eye.json", kEye}});
    auto* left = On<AnimationController>("Left");
    auto* right = On<AnimationController>("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->graph(), right->graph()) << "one graph per file, shared";

    Frames(1);
    left->SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(left->currentStateName(), "Opening");
    EXPECT_EQ(right->currentStateName(), "Closed");
    EXPECT_FALSE(left->TriggerPending("Open")) << "the transition consumed it";

    // At speed 2 the one-second clip is through in half a second; at 1 it would not be.
    Frames(3);
    EXPECT_EQ(left->currentStateName(), "Opening");
    // Three frames after entering Opening the clip has advanced about 0.6 s, and after six about
    // 1.2 s, past its length of 1. At speed 1 six frames would give only about 0.6 s.
    Frames(3);
    EXPECT_EQ(left->currentStateName(), "Open");
    EXPECT_EQ(right->currentStateName(), "Closed");
}

TEST_F(WorldTypesTest, AParameterWrittenBeforeTheControllerIsCreatedHolds) {
    Load({{"scenes/a.json", R"({"objects": [{"name": "Keeper",
            "components": [{"type": "WorldTypesDoorOpener"}],
            "children": [{"name": "Door", "components": [
              {"type": "AnimationController", "graph": "asset:anim/door"}]}]}]})"},
          {"assets/anim/door.json", kDoorGraph},
          {"assets/icons/eye.json", kEye}});
    auto* opener = On<DoorOpener>("Keeper");
    ASSERT_NE(opener, nullptr);
    EXPECT_FALSE(opener->graphReadBeforeTheWrite) << "the write must come first to show it holds";
    // The door is a child of Keeper, so On would not find it.
    auto* door = opener->object().GetComponentInChildren<AnimationController>();
    EXPECT_TRUE(door->TriggerPending(DoorOpener::kOpen)) << "the controller's creation kept it";
    Frames(1);
    EXPECT_EQ(door->currentStateName(), "Opening");
}

TEST_F(WorldTypesTest, BehaviourFieldsInAGraphAssetResolveThroughTheContent) {
    Load({{"scenes/a.json", R"({"objects": [{"name": "Door", "components": [
            {"type": "AnimationController", "graph": "asset:anim/door"}]}]})"},
          {"assets/anim/door.json", kDoorGraph},
          {"assets/icons/eye.json", kEye}});
    auto* door = On<AnimationController>("Door");
    ASSERT_NE(door, nullptr);
    // The door is still in Closed here, yet the behaviour belongs to Opening: it can be fetched
    // before its state is entered.
    const auto* lookout = door->GetBehaviour<Lookout>();
    ASSERT_NE(lookout, nullptr);
    EXPECT_EQ(lookout->turnSpeed, 90.f);
    // Compares pointers, so the field must refer to the very asset the content holds, not to a
    // second copy of the sprite.
    EXPECT_EQ(lookout->icon.get(), content->FindAsset("icons/eye", errors));
    EXPECT_THAT(errors, IsEmpty());
}

// One broken graph and the single error it must produce. The error starts with a JSON pointer to
// the faulty value, with array positions counted from 0.
struct BadGraph {
    const char* name;
    const char* graph;  // the body of assets/anim/bad.json after its "type"
    const char* error;
};

class BadGraphTest : public WorldTypesTest, public ::testing::WithParamInterface<BadGraph> {};

TEST_P(BadGraphTest, IsReportedAtItsPointerAndLeavesTheControllerWithoutAGraph) {
    const std::string file = std::string(R"({"type": "animator_graph", )") + GetParam().graph + "}";
    std::vector<std::string> lines =
        LoadErrors({{"scenes/a.json", R"({"objects": [{"name": "Door", "components": [
            {"type": "AnimationController", "graph": "asset:anim/bad"}]}]})"},
                    {"assets/anim/bad.json", file}},
                   &content);
    // ElementsAre with one entry demands exactly one line, so a mistake that sets off follow-up
    // errors fails the test too.
    EXPECT_THAT(lines,
                ElementsAre(std::string("content/assets/anim/bad.json: ") + GetParam().error));
    // Content is still installed after the error: a bad graph must not stop the scene from loading
    // or the object from getting its controller.
    content->Install(engine);
    engine.LoadSceneNow(0);
    auto* door = On<AnimationController>("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->graph(), nullptr);
    // Running frames shows that a controller without a graph can be updated, and that it stays at
    // -1, meaning no current state.
    Frames(2);
    EXPECT_EQ(door->currentState(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    WorldTypes, BadGraphTest,
    ::testing::Values(
        BadGraph{"NoStates", R"("states": [])", "/states: a graph needs at least one state"},
        BadGraph{"UnknownState",
                 R"("entry": "A", "states": [{"name": "A"}],
                    "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}])",
                 "/transitions/0/to: no state named \"Nowhere\""},
        BadGraph{"UnknownKey", R"("entry": "A", "states": [{"name": "A"}], "stats": 1)",
                 "/stats: unknown key \"stats\""},
        BadGraph{"ClipEventNamingAMethodNoComponentHas",
                 R"("entry": "A", "states": [{"name": "A",
                      "events": [{"time": 0.5, "method": "OpenSesame"}]}])",
                 "/states/0/events/0/method: no component type has a method named "
                 "\"OpenSesame\""},
        BadGraph{"BehaviourFieldOfTheWrongType",
                 R"("entry": "A", "states": [{"name": "A", "behaviours": [
                      {"type": "WorldTypesLookout", "fields": {"turnSpeed": "fast"}}]}])",
                 "/states/0/behaviours/0/fields/turnSpeed: expected a number, got \"fast\""},
        BadGraph{"BehaviourFieldNamingAMissingAsset",
                 R"("entry": "A", "states": [{"name": "A", "behaviours": [
                      {"type": "WorldTypesLookout", "fields": {"icon": "asset:gone"}}]}])",
                 "/states/0/behaviours/0/fields/icon: no asset \"gone\" "
                 "(content/assets/gone.json: no such file)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no fixture, so it builds content and engine itself, in that order, and resets Layers at the
// end. The message on the errors check is evaluated only on failure, so front() is not called on
// an empty list.
TEST(ShippedLevel, FloorAndObstacleMakeAMeshTheAgentWalksAround) {
    skirmish::RegisterGameTypes();
    ContentErrors errors;
    auto content = Content::Load(std::make_unique<DirectorySource>(RepoContentDir()), errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    Engine engine;
    content->Install(engine);
    engine.LoadSceneNow(1);
    NavAgent* agent = engine.FindOne<NavAgent>();
    ASSERT_NE(agent, nullptr);
    // One frame runs before the mesh is looked up, and another after SetDestination before the
    // path is read.
    engine.Frame(kFrame);
    const NavWorld* world = engine.FindService<NavWorld>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->mesh(), nullptr);

    // Straight across the level, through where the obstacle stands.
    const Vector3 start = agent->transform().position();
    // Mirrors the start through the origin: (a, y, b) becomes (-a, y, -b), so the straight line
    // crosses x = z = 0. A path at least 0.5 longer than that line must have bent.
    const Vector3 goal(-start.x, start.y, -start.z);
    agent->SetDestination(goal);
    engine.Frame(kFrame);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), Distance(start, goal) + 0.5f) << "goes around it";
    Layers::Reset();
}

}  // namespace
}  // namespace sk::test
