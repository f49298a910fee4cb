// Opponents built the way their templates are (finder, agent, path turning and body collider on
// the root; the shipped state graph, the firing component and a muzzle on the model), a floor
// with a navigation mesh, and the things they look at: dummies that take damage and items.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_shooting.h"
#include "game/enemies/enemy_target_finder.h"
#include "game/game_types.h"
#include "game/player/bullet.h"
#include "game/player/gun_so.h"
#include "game/player/i_damagable.h"
#include "game/player/i_pickable.h"
#include "game/player/player_animations.h"
#include "game/tag_manager.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/game/presentation/template_content.h"
#include "tests/game/scene_roots.h"

namespace skirmish::fighter_test {

inline constexpr float kDt = 0.02f;
inline constexpr int kFighterLayer = 9;
inline constexpr int kObstacleLayer = 11;
inline constexpr int kItemLayer = 12;

// Something that takes damage and can be told to be dead.
class Dummy : public sk::Component, public IDamagable {
  public:
    bool dead = false;
    int damage = 0;
    void Damage(int amount) override { damage += amount; }
    void Damage(int amount, bool) override { damage += amount; }
    bool IsDead() const override { return dead; }
    void Heal(int) override {}
};

class Item : public sk::Component, public IPickable {
  public:
    void Picked() override {}
    void MoveBakAlittle() override {}
};

// The graph of content/assets/anim/enemy.json, without the asset's type.
inline std::string ShippedEnemyGraph() {
    std::ifstream in(std::string(SKIRMISH_CONTENT_DIR) + "/assets/anim/enemy.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json graph = sk::anim_test::Parse(text.str());
    graph.erase("type");
    return graph.dump();
}

struct Fighter {
    sk::SceneObject* root = nullptr;
    EnemyTargetFinder* finder = nullptr;
    EnemyMovement* movement = nullptr;
    sk::NavAgent* agent = nullptr;
    sk::AnimationController* animator = nullptr;
    EnemyShooting* shooting = nullptr;
    sk::Transform* muzzle = nullptr;

    bool InState(const char* name) const { return animator->currentStateName() == name; }
};

class FighterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        content = test::TemplateContent({
            {"shot", R"({"name": "Shot", "components": [{"type": "Bullet", "_bulletSpeed": 0}]})"},
            {"other_shot",
             R"({"name": "OtherShot", "components": [{"type": "Bullet", "_bulletSpeed": 0}]})"},
        });
        pistol.fireRate = 0.5f;
        pistol.bulletPrefab = test::FindTemplate(*content, "shot");
        rifle.fireRate = 0.2f;
        rifle.bulletPrefab = test::FindTemplate(*content, "other_shot");
        graph = sk::anim_test::Graph(ShippedEnemyGraph());
    }

    // A flat floor, its top at y = 0, with its navigation mesh.
    void Floor(sk::Vector3 centre = {}, float half = 10) {
        std::string error;
        ASSERT_TRUE(engine.Service<sk::NavWorld>().Rebuild(
            {{centre + sk::Vector3{0, -0.5f, 0}, sk::Quaternion::identity(), {half, 0.5f, half}}},
            &error))
            << error;
    }

    // An opponent at `at` facing world +z, armed with the pistol.
    Fighter MakeFighter(sk::Vector3 at, const char* name = "Fighter") {
        Fighter f;
        f.root = engine.CreateDormant(name);
        f.root->setTagId(TagManager::ENEMY_TAG);
        f.root->setLayer(kFighterLayer);
        f.root->transform().setPosition(at);
        f.root->AddComponent<sk::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        f.agent = f.root->AddComponent<sk::NavAgent>();
        f.agent->stoppingDistance = 0.2f;
        f.agent->radius = 0.2f;
        f.root->AddComponent<EnemyController>();
        f.root->AddComponent<PlayerAnimations>();
        f.finder = f.root->AddComponent<EnemyTargetFinder>();
        f.finder->targetMask = sk::LayerMask::Of(kFighterLayer) | sk::LayerMask::Of(kItemLayer);
        f.finder->obstacleMask = sk::LayerMask::Of(kObstacleLayer);
        f.movement = f.root->AddComponent<EnemyMovement>();
        sk::SceneObject* model = engine.CreateObject("Model", &f.root->transform());
        f.animator = model->AddComponent<sk::AnimationController>(graph);
        f.shooting = model->AddComponent<EnemyShooting>();
        f.shooting->gunSO = &pistol;
        f.shooting->viewAngles = 90;
        f.shooting->obstacleMask = sk::LayerMask::Of(kObstacleLayer);
        sk::SceneObject* muzzle = engine.CreateObject("Muzzle", &model->transform());
        muzzle->transform().setLocalPosition({0, 0, 0.4f});
        muzzle->transform().setLocalRotation(sk::Quaternion::Euler(0, 180, 0));
        f.shooting->spawnPosition = &muzzle->transform();
        f.muzzle = &muzzle->transform();
        engine.BringToLife(*f.root);
        return f;
    }

    // A body on the fighters' layer that takes damage.
    Dummy* MakeDummy(sk::Vector3 at, const char* name = "Dummy") {
        sk::SceneObject* o = Body(name, at, kFighterLayer);
        return o->AddComponent<Dummy>();
    }
    // A pickup's volume on the items' layer.
    sk::SceneObject* MakeItem(sk::Vector3 at) {
        sk::SceneObject* o = Body("Item", at, kItemLayer);
        o->GetComponent<sk::BoxCollider>()->isTrigger = true;
        o->AddComponent<Item>();
        return o;
    }
    // A wall across the line between the origin side and +z, `at` its centre.
    sk::SceneObject* MakeWall(sk::Vector3 at) {
        sk::SceneObject* o = engine.CreateObject("Wall");
        o->setLayer(kObstacleLayer);
        o->transform().setPosition(at);
        o->AddComponent<sk::BoxCollider>()->size = {3, 2, 0.1f};
        return o;
    }
    sk::SceneObject* Body(const char* name, sk::Vector3 at, int layer) {
        sk::SceneObject* o = engine.CreateObject(name);
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->AddComponent<sk::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return o;
    }

    void RunFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
        }
    }
    // Runs frames until `done` holds or `seconds` pass; true if it held.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            engine.Frame(kDt);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    int Count(const std::string& name) const { return test::CountRoots(engine, name); }
    sk::SceneObject* Find(const std::string& name) const { return test::FindRoot(engine, name); }

    sk::Engine engine;
    std::unique_ptr<sk::Content> content;
    std::shared_ptr<const sk::AnimatorGraph> graph;
    GunSO pistol;
    GunSO rifle;
};

}  // namespace skirmish::fighter_test
