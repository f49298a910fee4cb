/*
 * Fills a Sight from what the scene's objects show at this moment. Look empties the lists, works
 * out which screen is up, reads the counters and then the player, opponents, items and guns. Shown
 * decides what counts as visible, and Pressable adds that a button must be interactable. Missing
 * objects and labels turn into null or a fallback number, so a half-built scene can still be read.
 */
#include "app/sim/autopilot_eyes.h"

#include <cstdlib>
#include <string_view>

#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/scene/paths.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sk {
namespace {

// Active, and not scaled down to nothing by it or any of its parents.
bool Shown(const SceneObject* object) {
    if (!object || !object->activeInHierarchy()) {
        return false;
    }
    // The walk runs from the object itself up to its root, since a zero scale on a parent hides
    // everything below it. Depth is not checked: a z of 0 still counts as shown.
    for (const Transform* t = &object->transform(); t; t = t->parent()) {
        const Vector3 scale = t->localScale();
        if (scale.x == 0 || scale.y == 0) {
            return false;
        }
    }
    return true;
}

// A missing child comes back as null, which LabelNumber accepts, so the result can be passed
// straight on.
SceneObject* Child(const SceneObject& object, std::string_view name) {
    Transform* child = object.transform().Find(name);
    return child ? &child->object() : nullptr;
}

}  // namespace

float ReadNumber(const std::string& text, float fallback) {
    // Marks around the number ("/100", "x2") are read past, as an eye does.
    const size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos) {
        return fallback;
    }
    // A minus counts only directly before the first digit. The parse stops at the first character
    // that cannot belong to the number, so "-5/100" gives -5.
    const bool negative = digit > 0 && text[digit - 1] == '-';
    return std::strtof(text.c_str() + digit - (negative ? 1 : 0), nullptr);
}

// A null object, an object without a Text and a text without digits all give the fallback.
float LabelNumber(const SceneObject* object, float fallback) {
    const Text* label = object ? object->GetComponent<Text>() : nullptr;
    return label ? ReadNumber(label->text(), fallback) : fallback;
}

SceneObject* AutopilotEyes::Pressable(const char* path) const {
    SceneObject* object = FindByPath(engine_, path);
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    return button && button->interactable && Shown(object) ? object : nullptr;
}

SceneObject* AutopilotEyes::WeaponButton(int slot) const {
    static constexpr const char* kSlots[kWeaponSlots] = {
        "ArenaKit/HUD/Weapon0", "ArenaKit/HUD/Weapon1", "ArenaKit/HUD/Weapon2",
        "ArenaKit/HUD/Weapon3"};
    return slot >= 0 && slot < kWeaponSlots ? Pressable(kSlots[slot]) : nullptr;
}

// The first match wins, so the order settles what is reported when several screens are up at once.
// The needle and defeat screens count only once their button can be pressed.
Screen AutopilotEyes::ReadScreen() const {
    if (Shown(FindByPath(engine_, "Canvas/ShopScreen"))) {
        return Screen::kShop;
    }
    if (Shown(FindByPath(engine_, "Canvas/StartScreen"))) {
        return Screen::kStart;
    }
    if (Shown(FindByPath(engine_, "Canvas/PrizeScreen"))) {
        return Screen::kPrize;
    }
    if (Pressable("Canvas/LevelCompletedScreen/Panel/StopButton")) {
        return Screen::kNeedle;
    }
    if (Pressable("Canvas/DefeatScreen/Panel/RetryButton")) {
        return Screen::kDefeat;
    }
    // The level is not reported as playing while either of these covers it.
    if (Shown(FindByPath(engine_, "Canvas/ProtectPanel")) ||
        Shown(FindByPath(engine_, "Canvas/Countdown"))) {
        return Screen::kNone;
    }
    // Playing has no mark of its own: it is what remains when nothing above matched.
    return Screen::kPlaying;
}

void AutopilotEyes::ReadPlayer(Sight& sight) {
    const SceneObject* player = engine_.FindWithTag("Player");
    sight.playerSeen = Shown(player);
    // The position, facing and health keep their values from the previous look, so a caller must
    // check playerSeen before using them.
    if (!sight.playerSeen) {
        return;
    }
    sight.player = player->transform().position();
    // Dropping the height and normalizing again gives the flat unit vector that StandToFire needs
    // for its cosine test.
    const Vector3 forward = player->transform().forward();
    sight.facing = Vector3{forward.x, 0, forward.z}.normalized();
    if (const SceneObject* display = Child(*player, "Display")) {
        sight.health = static_cast<int>(LabelNumber(Child(*display, "Health")));
        sight.maxHealth = static_cast<int>(LabelNumber(Child(*display, "MaxHealth")));
    }
}

void AutopilotEyes::ReadOpponents(Sight& sight) {
    // The list is a member so that its memory serves again on the next look; it has to be emptied
    // before the two searches.
    found_.clear();
    engine_.FindAllWithTag(Tags::Find("enemy"), found_);
    engine_.FindAllWithTag(Tags::Find("boss"), found_);
    for (const SceneObject* opponent : found_) {
        if (!Shown(opponent)) {
            continue;
        }
        const SceneObject* bar = Child(*opponent, "HealthBar");
        // Without a readable health bar the fallback of 1 keeps the opponent in the list; a
        // fallback of 0 would drop it as dead.
        const int health = static_cast<int>(LabelNumber(bar ? Child(*bar, "Current") : nullptr, 1));
        if (health > 0) {
            sight.opponents.push_back({opponent->transform().position(), health});
        }
    }
}

void AutopilotEyes::ReadItems(Sight& sight) const {
    const int itemLayer = Layers::NameToLayer("Item");
    const int boxLayer = Layers::NameToLayer("Box");
    auto seeIfItem = [&](const SceneObject& o) {
        // The layer comparison comes first, so most objects can be turned away before the walk up
        // the parents and the component lookup.
        if ((o.layer() != itemLayer && o.layer() != boxLayer) || !Shown(&o) ||
            !o.GetComponent<BoxCollider>()) {
            return;
        }
        if (o.layer() == boxLayer) {
            sight.boxes.push_back(o.transform().position());
            return;
        }
        // The match is case-sensitive and may fall anywhere in the name, so "HealthPack" counts as
        // well.
        const bool heals = o.name().find("Heal") != std::string::npos;
        sight.items.push_back({o.transform().position(), heals});
    };
    for (const Transform* root : engine_.roots()) {
        const SceneObject& o = root->object();
        // Children of a hidden root would fail Shown too, so the whole branch is skipped.
        if (!Shown(&o)) {
            continue;
        }
        seeIfItem(o);
        for (const Transform* child : o.transform().children()) {
            seeIfItem(child->object());
        }
    }
}

void AutopilotEyes::ReadGuns(Sight& sight) const {
    for (int i = 0; i < kWeaponSlots; ++i) {
        SeenGun& gun = sight.guns[static_cast<size_t>(i)];
        // Resetting first makes a slot whose button has gone read as empty instead of keeping the
        // last look's gun.
        gun = {};
        const SceneObject* button = WeaponButton(i);
        const Image* picture = button ? button->GetComponent<Image>() : nullptr;
        if (!picture || !picture->sprite) {
            continue;
        }
        gun.picture = picture->sprite->assetPath();
        // The green outline marks the gun in hand.
        for (const Transform* child : button->transform().children()) {
            if (Shown(&child->object())) {
                gun.selected = true;
            }
        }
    }
}

void AutopilotEyes::Look(Sight& sight) {
    // The readers below only append to these lists, so without clearing, each look would add to
    // the one before.
    sight.opponents.clear();
    sight.items.clear();
    sight.boxes.clear();
    sight.screen = ReadScreen();
    // A fallback of -1 keeps a missing counter apart from a true score of 0.
    sight.score = LabelNumber(FindByPath(engine_, "Canvas/ScoreCounter"), -1);
    sight.kills = static_cast<int>(LabelNumber(FindByPath(engine_, "Canvas/KillCounter")));
    ReadPlayer(sight);
    ReadOpponents(sight);
    ReadItems(sight);
    ReadGuns(sight);
}

}  // namespace sk
