// A stand-in target that records every call of the damage contract it receives.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/player/i_damagable.h"

namespace skirmish::player_test {

struct DamageCall {
    int amount;
    bool flagged;       // the two-argument form
    bool playerCredit;  // its flag
    friend bool operator==(const DamageCall&, const DamageCall&) = default;
};

class DamageRecorder : public sk::Component, public IDamagable {
  public:
    std::vector<DamageCall> calls;

    void Damage(int damageAmount) override { calls.push_back({damageAmount, false, false}); }
    void Damage(int damageAmount, bool isPlayerKilledMe) override {
        calls.push_back({damageAmount, true, isPlayerKilledMe});
    }
    bool IsDead() const override { return false; }
    void Heal(int) override {}
};

}  // namespace skirmish::player_test
