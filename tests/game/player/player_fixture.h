// The opponents' arena (flow manager, director, popup factory) with the player's character
// built the way its templates are: body mover, movement, animation wrapper and health on the
// root, the firing component below it, the canvas with the bar and labels, and the armour
// controller with its five attachment points. The flow manager also has its defeat screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/vibration.h"
#include "engine/physics/character_mover.h"
#include "engine/ui/canvas.h"
#include "game/player/player_armor_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_shoot.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skirmish::player_test {

// The parts of the player's character the tests look at.
struct PlayerParts {
    sk::SceneObject* root = nullptr;
    PlayerHealth* health = nullptr;
    PlayerArmorController* armor = nullptr;
    sk::AnimationController* animator = nullptr;
    sk::CharacterMover* mover = nullptr;
    PlayerMovementController* movement = nullptr;
    PlayerShoot* shoot = nullptr;
    sk::Canvas* canvas = nullptr;
    sk::Slider* bar = nullptr;
};

// The attachment points' names, as every armour controller in this file has them.
inline const std::vector<std::string> kArmorPoints = {"Helmet", "BodyUp", "RightShoe", "LeftShoe",
                                                      "Belt"};

class PlayerTest : public enemy_test::EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        defeatScreen = engine.CreateObject("DefeatScreen", &flow->transform());
        defeatScreen->SetActive(false);
        flow->defeatScreen = defeatScreen;
        buzz = sk::Vibration::Requests().Connect([this](int ms) { buzzes.push_back(ms); });
    }
    void TearDown() override { sk::Vibration::Requests().Disconnect(buzz); }

    PlayerParts MakePlayer(bool armoredFromStart = false, sk::Vector3 at = {0, 1, 0}) {
        PlayerParts p;
        p.root = engine.CreateDormant("Player");
        p.root->setTagId(TagManager::PLAYER_TAG);
        p.root->transform().setPosition(at);
        p.mover = p.root->AddComponent<sk::CharacterMover>();
        p.movement = p.root->AddComponent<PlayerMovementController>();
        p.root->AddComponent<PlayerAnimations>();
        p.health = p.root->AddComponent<PlayerHealth>();
        p.animator = Child(p.root, "Model")
                         ->AddComponent<sk::AnimationController>(
                             sk::anim_test::Graph(enemy_test::kOpponentGraph));
        p.shoot = Child(p.root, "Shooter")->AddComponent<PlayerShoot>();
        sk::SceneObject* display = Child(p.root, "Display");
        p.canvas = display->AddComponent<sk::Canvas>();
        p.bar = Child(display, "Bar")->AddComponent<sk::Slider>();
        p.health->health_slider = p.bar;
        p.health->healthText = Label("Health", display);
        p.health->maxHealthText = Label("Max", display);
        p.armor = AddArmorController(Child(p.root, "Armour"), true);
        p.armor->isArmoredPlayer = armoredFromStart;
        engine.BringToLife(*p.root);
        return p;
    }

    // An armour controller with its five points under `holder`, for the player or an opponent.
    PlayerArmorController* AddArmorController(sk::SceneObject* holder, bool isPlayer) {
        auto* armor = holder->AddComponent<PlayerArmorController>();
        armor->isPlayer = isPlayer;
        std::vector<sk::Ref<sk::Transform>*> points = {
            &armor->helmet_Transform, &armor->body_up_armor_Transform, &armor->rightShoeTansform,
            &armor->leftShoeTansform, &armor->kemer};
        for (size_t i = 0; i < points.size(); ++i) {
            *points[i] = &Child(holder, kArmorPoints[i])->transform();
        }
        return armor;
    }

    // What each attachment point holds, by name, in the order of kArmorPoints.
    static std::vector<std::vector<std::string>> Worn(const PlayerArmorController& armor) {
        std::vector<std::vector<std::string>> worn;
        for (const sk::Ref<sk::Transform>* point :
             {&armor.helmet_Transform, &armor.body_up_armor_Transform, &armor.rightShoeTansform,
              &armor.leftShoeTansform, &armor.kemer}) {
            std::vector<std::string> names;
            for (const sk::Transform* model : (*point)->children()) {
                names.push_back(model->object().name());
            }
            worn.push_back(names);
        }
        return worn;
    }

    // The text of every damage number standing in the scene, oldest first.
    std::vector<std::string> Popups() const {
        std::vector<std::string> texts;
        for (const sk::Transform* root : engine.roots()) {
            if (root->object().name() == "Popup") {
                texts.push_back(root->object().GetComponent<sk::Text>()->text());
            }
        }
        return texts;
    }

    sk::SceneObject* defeatScreen = nullptr;
    sk::ConnectionId buzz = 0;
    std::vector<int> buzzes;
};

}  // namespace skirmish::player_test
