// Guns for the pickup and inventory tests: six kinds (1 is the pistol every fighter starts with),
// each with its own definition, icon, bullet and pickup template, a director with four weapon
// buttons, and a player: a solid body tagged "Player" with a hand holding the weapon manager and
// a firing child with its own muzzle. Gun k fires every 0.1 + 0.1 k s, deals 5 k damage, and is
// held at (0.1 k, 0.2, 0.3) turned 10 k degrees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/clone.h"
#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/flow/ui_second_manager.h"
#include "game/game_types.h"
#include "game/items/gun_pickable.h"
#include "game/player/player_shoot.h"
#include "game/player/player_weapon_manager.h"
#include "game/tag_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish::test {

inline constexpr int kGunKinds = 6;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kTargetLayer = 9;
inline constexpr float kStep = 0.02f;  // one fixed step a frame

inline std::string GunDefinition(int k) {
    const std::string n = std::to_string(k);
    return R"({"type": "GunSO", "gunImage": "asset:sprites/icon)" + n +
           R"(", "bulletPrefab": "template:shot)" + n + R"(", "damageAmount": )" +
           std::to_string(5 * k) + R"(, "fireRate": )" + std::to_string(0.1 + 0.1 * k) +
           R"(, "gunPosition": [)" + std::to_string(0.1 * k) +
           R"(, 0.2, 0.3], "gunRotation": [0, )" + std::to_string(10 * k) + ", 0]}";
}

inline std::string GunPickup(int k) {
    const std::string n = std::to_string(k);
    return R"({"name": "Gun)" + n + R"(", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [0.5, 0.5, 0.5]},
        {"type": "GunPickable", "gunSo": "asset:guns/g)" +
           n + R"(", "bulletSpawnPosition": "#muzzle", "GunPowerOrder": )" + n +
           R"(, "basicZoneWhite": "#zone"},
        {"type": "RotateAroundY", "_custom_speed": 2}],
      "children": [{"id": "muzzle", "name": "Muzzle", "transform": {"position": [0, 0, 0.4)" +
           n +
           R"(]}},
                   {"id": "zone", "name": "Zone"}]})";
}

class GunTest : public FlowTest {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        auto source = std::make_unique<sk::MemorySource>();
        source->Add("build.json", R"({"scenes": []})");
        for (int k = 1; k <= kGunKinds; ++k) {
            const std::string n = std::to_string(k);
            source->Add("assets/sprites/icon" + n + ".json", R"({"type": "sprite"})");
            source->Add("assets/guns/g" + n + ".json", GunDefinition(k));
            source->Add("templates/shot" + n + ".json",
                        R"({"name": "Shot)" + n +
                            R"(", "components": [{"type": "Bullet", "_bulletSpeed": 0}]})");
            source->Add("templates/pickup" + n + ".json", GunPickup(k));
        }
        sk::ContentErrors errors;
        content = sk::Content::Load(std::move(source), errors);
        ASSERT_TRUE(errors.empty()) << errors[0].ToString();
        BuildDirector();
        BuildPlayer();
    }

    sk::ObjectTemplate& Pickup(int k) {
        sk::ContentErrors errors;
        return *content->FindTemplate("pickup" + std::to_string(k), errors);
    }
    GunSO* Definition(int k) {
        sk::ContentErrors errors;
        return dynamic_cast<GunSO*>(content->FindAsset("guns/g" + std::to_string(k), errors));
    }
    const sk::SpriteAsset* Icon(int k) { return Definition(k)->gunImage.get(); }

    // A gun of kind `k` lying in the arena at `at`.
    GunPickable* Lay(int k, sk::Vector3 at) {
        return sk::Clone(Pickup(k), at, sk::Quaternion::identity())->GetComponent<GunPickable>();
    }

    // A solid body tagged `tag` (none when empty) at `at`, on the player's layer.
    sk::SceneObject* Body(const std::string& tag, sk::Vector3 at) {
        sk::SceneObject* body = engine.CreateDormant("body");
        if (!tag.empty()) {
            body->setTag(tag);
        }
        body->setLayer(kPlayerLayer);
        body->transform().setPosition(at);
        body->AddComponent<sk::BoxCollider>()->size = {0.6f, 1, 0.6f};
        engine.BringToLife(*body);
        return body;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kStep);
        }
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    // The player walks onto a gun of kind `k`: the gun is laid on it and the contact is heard.
    // A duplicate is destroyed by then: the pointer is for a gun of a new kind only.
    GunPickable* WalkOver(int k) {
        GunPickable* gun = Lay(k, player->transform().position());
        Frames(1);
        return gun;
    }

    int Count(const std::string& rootName) const {
        int count = 0;
        for (const sk::Transform* root : engine.roots()) {
            count += root->object().name() == rootName ? 1 : 0;
        }
        return count;
    }
    const GunPickable& Held(size_t slot) const {
        return *inventory->collected_guns.at(slot)->GetComponent<GunPickable>();
    }
    sk::Button& ButtonAt(int i) const { return *director->buttons[static_cast<size_t>(i)]; }
    const sk::SpriteAsset* Picture(int i) const {
        return ButtonAt(i).object().GetComponent<sk::Image>()->sprite.get();
    }

    std::unique_ptr<sk::Content> content;
    UISecondManager* director = nullptr;
    sk::SceneObject* player = nullptr;
    PlayerWeaponManager* inventory = nullptr;
    PlayerShoot* shoot = nullptr;

  private:
    void BuildDirector() {
        sk::SceneObject* object = engine.CreateDormant("director");
        director = object->AddComponent<UISecondManager>();
        for (int i = 0; i < 4; ++i) {
            sk::SceneObject* button = engine.CreateObject("button", &object->transform());
            button->transform().setPosition({100.f * i, 100, 0});
            button->AddComponent<sk::Image>();
            auto* press = button->AddComponent<sk::Button>();
            press->interactable = false;
            director->buttons.push_back(press);
        }
        engine.BringToLife(*object);
    }

    void BuildPlayer() {
        player = engine.CreateDormant("player");
        player->setTagId(TagManager::PLAYER_TAG);
        player->setLayer(kPlayerLayer);
        player->AddComponent<sk::BoxCollider>()->size = {0.6f, 1, 0.6f};
        sk::SceneObject* shooter = engine.CreateObject("shooter", &player->transform());
        sk::SceneObject* muzzle = engine.CreateObject("muzzle", &shooter->transform());
        muzzle->transform().setLocalPosition({0, 0, 0.5f});
        shoot = shooter->AddComponent<PlayerShoot>();
        shoot->spawnPosition = &muzzle->transform();
        shoot->gunSO = Definition(kGunKinds);  // the character's own until the pistol comes
        shoot->targetMask = sk::LayerMask::Of(kTargetLayer);
        shoot->viewAngles = 360;
        sk::SceneObject* hand = engine.CreateObject("hand", &player->transform());
        hand->transform().setLocalPosition({0.3f, 0.9f, 0.25f});
        inventory = hand->AddComponent<PlayerWeaponManager>();
        sk::ContentErrors errors;
        inventory->pistol_default_gun = content->FindTemplate("pickup1", errors);
        inventory->playerShoot = shoot;
        director->playerWeaponManager = inventory;
        engine.BringToLife(*player);
    }
};

}  // namespace skirmish::test
