// An arena around opponents built the way their templates are: a flow manager with its kill
// counter, remaining count and boss banners, a director counting the opponents down, the popup
// factory, and templates for the popup, the coin and the death effects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/player_animations.h"
#include "game/presentation/damage_pop_up_static.h"
#include "game/tag_manager.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"
#include "tests/game/scene_roots.h"

namespace skirmish::enemy_test {

// The graph has a single state and no transitions, so nothing uses up a trigger once it is set.
// That lets the tests read it afterwards with TriggerPending.
inline constexpr const char* kOpponentGraph = R"({
  "parameters": [
    {"name": "isWalking", "type": "bool"}, {"name": "isShooting", "type": "bool"},
    {"name": "isChasing", "type": "bool"}, {"name": "isDeath", "type": "bool"},
    {"name": "death", "type": "trigger"}, {"name": "runAndSearch", "type": "trigger"},
    {"name": "goShootState", "type": "trigger"}, {"name": "goRunForItem", "type": "trigger"}
  ],
  "entry": "Idle", "states": [{"name": "Idle", "loop": true}]
})";

// The parts of one opponent the tests look at.
struct Opponent {
    // These are plain pointers to objects that live in the engine, so they must not be used after
    // the root is destroyed.
    sk::SceneObject* root = nullptr;
    EnemyController* controller = nullptr;
    EnemyHealth* health = nullptr;
    sk::AnimationController* animator = nullptr;
    sk::MeshView* body = nullptr;
};

// The arena is built in a fixed order: templates first, since later steps look them up, then the
// scene, the flow manager, the director and the popup factory. Opponents come last, made by each
// test through Make.
class EnemyTest : public test::FlowTest {
  protected:
    void SetUp() override {
        content = test::TemplateContent({
            {"popup", R"({"name": "Popup", "components": [{"type": "Text"},
                                                         {"type": "DamagePopUp"}]})"},
            {"coin", R"({"name": "Coin", "transform": {"position": [0.5, 0, 0]}})"},
            {"head_shot", R"({"name": "HeadShot"})"},
            {"death_fx", R"({"name": "DeathFx"})"},
            {"comment", R"({"id": "line", "name": "Comment", "components": [
                {"type": "Text"}, {"type": "CommentHandler", "_id": "#line/Text"}]})"},
        });
        // The scene's builder does nothing, so what stands in the arena is what the fixture and
        // the tests create.
        engine.scenes().Add({"arena", [](sk::Engine&) {}});
        engine.LoadSceneNow(0);

        // Objects are created dormant, given their components and references, and brought to life
        // last, so that their start-up code finds the fields already filled.
        sk::SceneObject* flowObject = engine.CreateDormant("flow");
        flow = flowObject->AddComponent<UIManager>();
        flow->kalanOyuncu = Label("Remaining", flowObject);
        flow->myKillCountTxt = Label("Kills", flowObject);
        flow->bossAppeared = engine.CreateObject("BossAppeared", &flowObject->transform());
        flow->bossDefeated = engine.CreateObject("BossDefeated", &flowObject->transform());
        // Both banners start hidden, so a test that finds one active knows the flow manager was
        // asked to show it.
        flow->bossAppeared->SetActive(false);
        flow->bossDefeated->SetActive(false);
        engine.BringToLife(*flowObject);
        // The director and the popup factory are made after this frame, so that the reload is over
        // before they exist.
        engine.Frame(0.02f);  // its first frame loads the arena afresh

        sk::SceneObject* directorObject = engine.CreateDormant("director");
        director = directorObject->AddComponent<UISecondManager>();
        // One death must bring this to 2, which the tests use to tell a single count from a double
        // one.
        director->enemyCount = 3;
        director->commentBase = test::FindTemplate(*content, "comment");
        // Joined comments appear as children of this object, and the tests count them there.
        director->spawnParent =
            &engine.CreateObject("Feed", &directorObject->transform())->transform();
        // Opponents that have no way points of their own take over this list.
        for (float x : {10.f, 20.f}) {
            sk::SceneObject* point = engine.CreateObject("way", &directorObject->transform());
            point->transform().setPosition({x, 0, 0});
            director->wayPoints.push_back(&point->transform());
        }
        engine.BringToLife(*directorObject);

        engine.CreateObject("popups")->AddComponent<DamagePopUpStatic>()->popUpPrefab =
            test::FindTemplate(*content, "popup");
    }

    // The object's name matters: the death test tells the labels apart by it when it records the
    // order of their changes.
    sk::Text* Label(const std::string& name, sk::SceneObject* parent) {
        return engine.CreateObject(name, &parent->transform())->AddComponent<sk::Text>();
    }

    // An ordinary opponent or the boss at `at`; the boss's children 4 and 5 are its crown and
    // cape.
    Opponent Make(bool boss, sk::Vector3 at = {2, 0, 3}) {
        Opponent o;
        o.root = engine.CreateDormant(boss ? "Boss" : "Opponent");
        o.root->setTagId(boss ? TagManager::BOSS_TAG : TagManager::ENEMY_TAG);
        o.root->transform().setPosition(at);
        o.root->AddComponent<sk::BoxCollider>();
        o.root->AddComponent<sk::NavAgent>();
        o.controller = o.root->AddComponent<EnemyController>();
        o.health = o.root->AddComponent<EnemyHealth>();
        o.root->AddComponent<PlayerAnimations>();
        // The order in which children are created fixes their indexes, which the tests use
        // directly: Model 0, Body 1, Ring 2, Bar 3, Crown 4, Cape 5, then the three labels. A
        // child added before Cape would make the boss test look at the wrong objects.
        o.animator =
            Child(o.root, "Model")
                ->AddComponent<sk::AnimationController>(sk::anim_test::Graph(kOpponentGraph));
        o.body = Child(o.root, "Body")->AddComponent<sk::MeshView>();
        // Grey differs from both flash materials, so a body that is still grey has never flashed.
        o.body->material = &grey;
        sk::SceneObject* ring = Child(o.root, "Ring");
        o.controller->circleAroundEnemy = ring->AddComponent<sk::MeshView>();
        o.health->health_slider = Child(o.root, "Bar")->AddComponent<sk::Slider>();
        Child(o.root, "Crown");
        Child(o.root, "Cape");
        o.health->current_health_txt = Label("Current", o.root);
        o.health->max_health_txt = Label("Max", o.root);
        o.health->name_of_User = Label("Name", o.root);
        // This is set before the object comes to life, because the name and the announcement at
        // the start already depend on it.
        o.health->isBoss = boss;
        o.health->redMat = &red;
        o.health->whiteMaterial = &white;
        o.health->circleObject = ring;
        o.health->death_head_shot_prefab = test::FindTemplate(*content, "head_shot");
        o.health->enemyDeadParticleEffect = test::FindTemplate(*content, "death_fx");
        o.health->moneyPrefab = test::FindTemplate(*content, "coin");
        engine.BringToLife(*o.root);
        return o;
    }

    sk::SceneObject* Child(sk::SceneObject* parent, const std::string& name) {
        return engine.CreateObject(name, &parent->transform());
    }

    // Looks at direct children alone, in child order, and returns an empty list when none has the
    // name. Objects without a parent are counted by Roots instead.
    static std::vector<sk::SceneObject*> Named(const sk::SceneObject& parent,
                                               const std::string& name) {
        std::vector<sk::SceneObject*> found;
        for (sk::Transform* child : parent.transform().children()) {
            if (child->object().name() == name) {
                found.push_back(&child->object());
            }
        }
        return found;
    }
    int Roots(const std::string& name) const { return test::CountRoots(engine, name); }

    // Steps whole frames until the time is covered, so 0.05 seconds at 0.02 a frame takes three
    // frames and really runs 0.06. The small margin keeps rounding in the running sum from adding
    // a frame: 0.08 seconds is four frames, not five.
    void RunFor(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }

    std::unique_ptr<sk::Content> content;
    UIManager* flow = nullptr;
    UISecondManager* director = nullptr;
    // Tests compare materials by address, so each colour is one object that stays put for the
    // whole test.
    sk::MaterialAsset grey;
    sk::MaterialAsset red;
    sk::MaterialAsset white;
};

}  // namespace skirmish::enemy_test
