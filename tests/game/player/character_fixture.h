// A floor whose top is y = 0, the scene's joystick, and a character standing on the floor: a
// capsule mover on its root, the animation controller on a model below it, then the movement
// and animation components, the way the character template is built.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/on_screen_joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/engine.h"
#include "game/player/player_animations.h"
#include "game/player/player_movement_controller.h"
#include "game/tag_manager.h"
#include "tests/engine/anim/anim_test_support.h"

namespace skirmish::player_test {

// The parameters a character's graph must define. The flight on "runAndSearch" needs the three
// action bools clear, so it shows whether they were cleared by the time the trigger counts.
inline constexpr const char* kCharacterGraph = R"({
  "parameters": [
    {"name": "isWalking", "type": "bool"},
    {"name": "isShooting", "type": "bool"},
    {"name": "isChasing", "type": "bool"},
    {"name": "isDeath", "type": "bool"},
    {"name": "death", "type": "trigger"},
    {"name": "runAndSearch", "type": "trigger"}
  ],
  "entry": "Idle",
  "states": [
    {"name": "Idle", "loop": true},
    {"name": "Flee", "loop": true},
    {"name": "Dying"}
  ],
  "transitions": [
    {"from": "*", "to": "Dying", "conditions": [{"param": "death"}]},
    {"from": "Idle", "to": "Flee", "conditions": [
      {"param": "runAndSearch"},
      {"param": "isShooting", "value": false},
      {"param": "isWalking", "value": false},
      {"param": "isChasing", "value": false}
    ]}
  ]
})";

inline constexpr float kDt = 0.02f;
inline constexpr float kStandingHeight = 1.005f;  // capsule centre: feet half a skin up

class CharacterTest : public ::testing::Test {
  protected:
    sk::Engine engine;
    sk::SceneObject* ground = MakeGround();
    sk::OnScreenJoystick* joystick =
        engine.CreateObject("joystick")->AddComponent<sk::OnScreenJoystick>();
    sk::SceneObject* character = engine.CreateObject("player");
    sk::CharacterMover* mover = character->AddComponent<sk::CharacterMover>();
    sk::AnimationController* animator =
        engine.CreateObject("model", &character->transform())
            ->AddComponent<sk::AnimationController>(sk::anim_test::Graph(kCharacterGraph));
    PlayerMovementController* movement = character->AddComponent<PlayerMovementController>();
    PlayerAnimations* animations = character->AddComponent<PlayerAnimations>();

    void SetUp() override { character->transform().setPosition({0, kStandingHeight, 0}); }

    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
    sk::Vector3 Position() const { return character->transform().position(); }
    sk::Quaternion Rotation() const { return character->transform().rotation(); }
    // Degrees clockwise from world +z, seen from above.
    float Heading() const {
        const sk::Vector3 f = Rotation() * sk::Vector3::forward();
        return std::atan2(f.x, f.z) * 180 / 3.14159265f;
    }
    bool Bool(sk::ParamId parameter) const { return animator->GetBool(parameter); }

  private:
    sk::SceneObject* MakeGround() {
        sk::SceneObject* o = engine.CreateObject("ground");
        o->transform().setPosition({0, -0.5f, 0});
        o->AddComponent<sk::BoxCollider>()->size = {100, 1, 100};
        return o;
    }
};

}  // namespace skirmish::player_test
