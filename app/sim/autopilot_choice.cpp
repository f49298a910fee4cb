/*
 * Turns one look at the screen into a decision and keeps no state between calls. Choose settles
 * the weapon button first, so that each of its returns carries it, then tries retreat, standing to
 * fire, the nearest item and the nearest opponent in that order; Move::kWander is left when none
 * applies. StandToFire and Reposition refine a standing choice: one turns on the spot or steps
 * back, the other gives a point to walk to.
 */
#include "app/sim/autopilot_choice.h"

#include <cmath>
#include <limits>

namespace sk {
namespace {

constexpr float kPointBlank = 0.8f;  // nearer, the muzzle is inside the other body
constexpr float kBackOffTo = 1.6f;
constexpr float kItemAtHand = 2.5f;
constexpr float kTurningTilt = 0.2f;
constexpr float kFacingCos = 0.72f;  // within about 45 degrees of the facing, well inside the view

float FlatDistance(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, 0, a.z - b.z}.magnitude();
}

// The stick is read to two decimals, as a thumb holds it.
float ThumbRound(float axis) {
    // Halves go away from zero, so 0.125 becomes 0.13 and -0.125 becomes -0.13.
    return std::round(axis * 100) / 100;
}

Vector3 StepBackFrom(const Sight& sight, Vector3 target) {
    Vector3 away = sight.player - target;
    away.y = 0;
    // On the very same spot there is no direction to normalize, so it backs off against its
    // facing.
    if (away.magnitude() < 1e-3f) {
        away = sight.facing * -1.f;
    }
    return target + away.normalized() * kBackOffTo;
}

struct Nearest {
    int index = -1;
    float distance = std::numeric_limits<float>::infinity();
};

// Heights are ignored, and the first of equal distances wins. An empty list leaves index -1 and an
// infinite distance, so callers can compare distances without asking whether anything was found.
template <typename Seen>
Nearest NearestOf(const std::vector<Seen>& seen, Vector3 from, bool healsOnly = false) {
    Nearest nearest;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Only SeenItem has a heals field, so for other types the filter is not compiled and
        // healsOnly has no effect.
        if constexpr (std::is_same_v<Seen, SeenItem>) {
            if (healsOnly && !seen[i].heals) {
                continue;
            }
        }
        const Vector3 d = seen[i].position - from;
        const float flat = Vector3{d.x, 0, d.z}.magnitude();
        if (flat < nearest.distance) {
            nearest = {static_cast<int>(i), flat};
        }
    }
    return nearest;
}

int BestWeaponSlot(const Sight& sight) {
    int selected = -1;
    int best = -1;
    int held = 0;
    for (int i = 0; i < kWeaponSlots; ++i) {
        const SeenGun& gun = sight.guns[static_cast<size_t>(i)];
        if (gun.picture.empty()) {
            continue;
        }
        ++held;
        if (gun.selected) {
            selected = i;
        }
        if (best < 0 || GunPreference(gun.picture) >
                            GunPreference(sight.guns[static_cast<size_t>(best)].picture)) {
            best = i;
        }
    }
    if (held < 2 || best == selected) {
        return -1;
    }
    // The first slot of the highest liking is best, so an equally liked gun may already be in
    // hand. With rifles in slots 0 and 2 and slot 2 selected, 5 >= 5 means no press.
    if (selected >= 0 && GunPreference(sight.guns[static_cast<size_t>(selected)].picture) >=
                             GunPreference(sight.guns[static_cast<size_t>(best)].picture)) {
        return -1;
    }
    return best;
}

}  // namespace

Stance StandToFire(const Sight& sight, Vector3 opponent) {
    Vector3 aim = opponent;
    // A box takes over only when strictly nearer. Heights count here, while the point-blank test
    // below is flat.
    for (const Vector3& box : sight.boxes) {
        if (Distance(box, sight.player) < Distance(aim, sight.player)) {
            aim = box;
        }
    }
    Stance stance;
    if (FlatDistance(aim, sight.player) < kPointBlank) {
        stance.stepBack = true;
        stance.goal = StepBackFrom(sight, aim);
        return stance;
    }
    Vector3 to = aim - sight.player;
    to.y = 0;
    to = to.normalized();
    // For flat unit vectors the dot product is the cosine of the angle: 30 degrees gives about
    // 0.87 and a still stick, 60 degrees gives 0.5 and a tilt toward the target.
    if (Dot(to, sight.facing) < kFacingCos) {
        // World x and z map straight to the stick's axes: a direction of (0.6, 0.8) gives tilts of
        // 0.12 and 0.16.
        stance.stickX = ThumbRound(to.x * kTurningTilt);
        stance.stickY = ThumbRound(to.z * kTurningTilt);
    }
    return stance;
}

Vector3 Reposition(const Sight& sight, Vector3 opponent) {
    // The first item within reach in list order is taken, not the nearest.
    for (const SeenItem& item : sight.items) {
        if (Distance(item.position, sight.player) < kItemAtHand) {
            return item.position;
        }
    }
    return FlatDistance(opponent, sight.player) < kPointBlank ? StepBackFrom(sight, opponent)
                                                              : opponent;
}

int GunPreference(std::string_view picture) {
    // Steady fire at the short reach the auto-aim works in beats one big slow shot.
    constexpr std::pair<std::string_view, int> kLiked[] = {
        {"rifle", 5}, {"smg", 4}, {"shotgun", 3}, {"sniper", 2}, {"pistol", 1}};
    for (const auto& [name, liking] : kLiked) {
        if (picture.find(name) != std::string_view::npos) {
            return liking;
        }
    }
    return 0;
}

Choice Choose(const Sight& sight, const AutopilotJudgement& judgement) {
    Choice choice;
    choice.weaponSlot = BestWeaponSlot(sight);
    const Nearest opponent = NearestOf(sight.opponents, sight.player);
    // A maxHealth of 0 never counts as low. With the default judgement and a maximum of 100, 49 is
    // low and 50 is not.
    const bool low = sight.maxHealth > 0 &&
                     static_cast<float>(sight.health) < judgement.lowHealth * sight.maxHealth;
    const Nearest heal = NearestOf(sight.items, sight.player, true);
    int near = 0;
    for (const SeenOpponent& o : sight.opponents) {
        near += Distance(o.position, sight.player) < judgement.dangerReach;
    }
    // Hurt and in danger: to a health pack if one is in sight, else away when outnumbered. One
    // opponent alone is fought on: running from the last one would never end the level.
    if (low && near > 0 && (heal.index >= 0 || near > 1)) {
        choice.move = Move::kStepAway;
        if (heal.index >= 0) {
            choice.goal = sight.items[static_cast<size_t>(heal.index)].position;
        } else {
            // Without a health pack this is reached only when near > 1, so opponent.index is
            // valid.
            const Vector3 from = sight.opponents[static_cast<size_t>(opponent.index)].position;
            Vector3 away = sight.player - from;
            away.y = 0;
            choice.goal = sight.player + away.normalized() * judgement.dangerReach;
        }
        return choice;
    }
    // With no opponent the distance is infinite and the test fails, which keeps the index below
    // valid.
    if (opponent.distance < judgement.firingReach) {
        choice.move = Move::kStand;
        choice.goal = sight.opponents[static_cast<size_t>(opponent.index)].position;
        return choice;
    }
    const Nearest item = NearestOf(sight.items, sight.player);
    if (item.index >= 0 && item.distance < opponent.distance) {
        choice.move = Move::kWalkTo;
        choice.goal = sight.items[static_cast<size_t>(item.index)].position;
    } else if (opponent.index >= 0) {
        choice.move = Move::kWalkTo;
        choice.goal = sight.opponents[static_cast<size_t>(opponent.index)].position;
    }
    return choice;
}

}  // namespace sk
