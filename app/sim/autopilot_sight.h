// What the autopilot sees of the game, as a player reads the screen: where the characters and
// items stand, the health labels, the names, the gun pictures on the weapon buttons and which
// screen is up. Nothing of an opponent's inner state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace sk {

enum class Screen { kNone, kStart, kShop, kPlaying, kPrize, kNeedle, kDefeat };

struct SeenOpponent {
    Vector3 position;
    int health = 0;  // the number on its health bar
};

struct SeenItem {
    Vector3 position;
    bool heals = false;  // a health pack, by its name
};

struct SeenGun {
    std::string picture;  // the button's sprite ("sprites/gun_rifle"); empty: an empty slot
    bool selected = false;
};

inline constexpr int kWeaponSlots = 4;

struct Sight {
    Screen screen = Screen::kNone;
    bool playerSeen = false;
    Vector3 player;
    Vector3 facing;  // the way the character looks, flat
    int health = 0;
    int maxHealth = 0;
    std::vector<SeenOpponent> opponents;  // the live ones: health above 0
    std::vector<SeenItem> items;
    std::vector<Vector3> boxes;  // the auto-aim fires at these too, when one is the nearest
    std::array<SeenGun, kWeaponSlots> guns;
    float score = -1;  // the score counter; -1 while it shows none
    int kills = 0;     // the kill counter
};

}  // namespace sk
