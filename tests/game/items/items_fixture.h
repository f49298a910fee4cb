// Boxes and bombs in the player's and opponents' arena (its flow manager, director with two way
// points at x = 10 and 20, the player and opponent makers), with templates for what they drop and
// spawn.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/content/type_registry.h"
#include "engine/physics/box_collider.h"
#include "game/items/bomb_explosion.h"
#include "game/items/box_item_controller.h"
#include "game/player/i_pickable.h"
#include "tests/engine/anim/anim_test_support.h"
#include "tests/game/player/player_fixture.h"

namespace skirmish::items_test {

// The item the test boxes drop: it counts the throw-outs it is asked for.
class ThrowRecorder : public sk::Component, public IPickable {
  public:
    int throws = 0;
    void Picked() override {}
    void MoveBakAlittle() override { ++throws; }
    static void Describe(sk::Schema<ThrowRecorder>&) {}
};

inline constexpr const char* kBoxGraph = R"({
  "parameters": [{"name": "hit", "type": "trigger"}],
  "entry": "Idle", "states": [{"name": "Idle", "loop": true}]
})";
inline constexpr int kNumberEntries = 10;

// The parts of one box the tests look at. Child 3 of the root is the lid.
struct Box {
    sk::SceneObject* root = nullptr;
    BoxItemController* controller = nullptr;
    sk::BoxCollider* volume = nullptr;
    sk::SceneObject* body = nullptr;
    sk::SceneObject* lid = nullptr;
    sk::AnimationController* animator = nullptr;
};

class ItemsTest : public player_test::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        sk::TypeRegistry::Add<ThrowRecorder>("ThrowRecorder");
        items = test::TemplateContent({
            {"loot", R"({"name": "Loot", "transform": {"position": [0, 0.2, 0],
                         "scale": [0.5, 0.5, 0.5]}, "components": [{"type": "ThrowRecorder"}]})"},
            {"burst", R"({"name": "Burst"})"},
            {"blast", R"({"name": "Blast"})"},
        });
    }

    // A standing box, its first frame run, with `count` hits (both bounds set to it).
    Box MakeBox(int count, bool boss = false, sk::Vector3 at = {0, 0.5f, 0}) {
        Box b;
        b.root = engine.CreateDormant(boss ? "BossBox" : "Box");
        b.root->transform().setPosition(at);
        b.volume = b.root->AddComponent<sk::BoxCollider>();
        b.volume->isTrigger = true;
        b.controller = b.root->AddComponent<BoxItemController>();
        b.animator = b.root->AddComponent<sk::AnimationController>(sk::anim_test::Graph(kBoxGraph));
        b.body = Child(b.root, "Body");
        sk::SceneObject* holder = Child(b.root, "Numbers");
        Child(b.root, "Spare");
        b.lid = Child(b.root, "Lid");
        for (int k = 1; k <= kNumberEntries; ++k) {
            sk::SceneObject* number = Child(holder, std::to_string(k));
            number->SetActive(false);
            b.controller->numbers.push_back(number);
        }
        b.controller->box = b.body;
        b.controller->minCounts = count;
        b.controller->maxCounts = count;
        b.controller->isBoss = boss;
        b.controller->gunPrefab = test::FindTemplate(*items, "loot");
        b.controller->boxExplodedParticleEffect = test::FindTemplate(*items, "burst");
        engine.BringToLife(*b.root);
        engine.Frame(0.02f);
        return b;
    }

    // Indices of the number displays now shown.
    static std::vector<int> Shown(const Box& b) {
        std::vector<int> shown;
        for (size_t k = 0; k < b.controller->numbers.size(); ++k) {
            if (b.controller->numbers[k]->activeSelf()) {
                shown.push_back(static_cast<int>(k));
            }
        }
        return shown;
    }

    static bool Standing(const Box& b) {
        return b.body->activeSelf() && b.lid->activeSelf() && b.volume->enabled();
    }

    std::unique_ptr<sk::Content> items;
};

}  // namespace skirmish::items_test
