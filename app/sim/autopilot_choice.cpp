#include "app/sim/autopilot_choice.h"

#include <limits>

namespace sk {
namespace {

struct Nearest {
    int index = -1;
    float distance = std::numeric_limits<float>::infinity();
};

template <typename Seen>
Nearest NearestOf(const std::vector<Seen>& seen, Vector3 from, bool healsOnly = false) {
    Nearest nearest;
    for (size_t i = 0; i < seen.size(); ++i) {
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
    if (selected >= 0 && GunPreference(sight.guns[static_cast<size_t>(selected)].picture) >=
                             GunPreference(sight.guns[static_cast<size_t>(best)].picture)) {
        return -1;
    }
    return best;
}

}  // namespace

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
            const Vector3 from = sight.opponents[static_cast<size_t>(opponent.index)].position;
            Vector3 away = sight.player - from;
            away.y = 0;
            choice.goal = sight.player + away.normalized() * judgement.dangerReach;
        }
        return choice;
    }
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
