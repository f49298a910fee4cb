// The autopilot's judgement on one look at the screen: where to go, whether to stand and let the
// auto-aim fire, and which weapon button to press. Pure, so small hand-made sights test it.
#pragma once

#include <string_view>

#include "app/sim/autopilot_sight.h"

namespace sk {

enum class Move {
    kStand,     // an opponent within firing reach: stand still so the auto-aim fires
    kWalkTo,    // toward `goal` along the floor
    kStepAway,  // health low and an opponent near: away from it, or to a health pack
    kWander,    // nothing in sight: to `goal`, a point the caller picks
};

struct Choice {
    Move move = Move::kWander;
    Vector3 goal;
    int weaponSlot = -1;  // a weapon button to press; -1: none
};

struct AutopilotJudgement {
    float firingReach = 1.8f;  // the player fires from about 2 units
    float lowHealth = 0.5f;    // of the most health, below which it steps away
    float dangerReach = 9.f;   // an opponent this near is a danger when health is low
};

// How it stands while the auto-aim fires at `opponent`. The auto-aim takes the nearest of the
// opponents and boxes, fires only inside the character's view and misses from point-blank.
struct Stance {
    bool stepBack = false;  // too close to hit: walk to `goal`, away from what is aimed at
    Vector3 goal;
    // Otherwise the stick: a slight tilt turns the character at full rate while it hardly walks;
    // still when it already faces what the auto-aim takes.
    float stickX = 0, stickY = 0;
};
Stance StandToFire(const Sight& sight, Vector3 opponent);

// Standing while no hit lands: an item at hand is taken first (it may be what holds the
// opponent's eye), else a step back from point-blank, else nearer.
Vector3 Reposition(const Sight& sight, Vector3 opponent);

// How much a person comes to like a gun, by the picture on its button; 0 for an unknown one.
int GunPreference(std::string_view picture);

Choice Choose(const Sight& sight, const AutopilotJudgement& judgement = {});

}  // namespace sk
