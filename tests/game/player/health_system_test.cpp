/*
 * Checks the health record's arithmetic, then the way a hit finds its target. A table drives a
 * fresh HealthSystem through one operation per row and compares health, maximum, death and
 * percentage. The lookup test puts such a record behind IDamagable on a scene object and reaches
 * it from a child, so the calls pass from the interface through the component to the record.
 */
#include "game/player/health_system.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "game/player/i_damagable.h"

namespace skirmish {
namespace {

enum class Op { None, Damage, Heal, IncreaseMaxHealth };

// A record at `health` of `max`, reached the way play reaches it; 0 leaves it dead.
HealthSystem RecordAt(int health, int max) {
    // Goes through Damage, not a setter, so the dead flag is set as well: (0, 100) takes 100 and
    // dies. A start above the maximum works because negative damage is not capped: (120, 100)
    // takes -20.
    HealthSystem record(max);
    if (health != max) {
        record.Damage(max - health);
    }
    return record;
}

TEST(HealthSystem, ArithmeticOfDamageHealingAndRaisingTheMaximum) {
    struct Case {
        const char* name;
        int startHealth, startMax;
        Op op;
        int amount;
        int health, healthMax;
        bool dead;
        float percent;
    };
    // Limits differ by operation: Damage stops at zero but not at the maximum, while Heal stops at
    // the maximum but not at zero. Raising the maximum adds the amount to health too, so 95 of 100
    // raised by 10 gives 105 of 110. Death is never undone, which is why some rows are dead with
    // health above zero.
    const Case cases[] = {
        {"a new record is full and alive", 100, 100, Op::None, 0, 100, 100, false, 1},
        {"damage below health", 100, 100, Op::Damage, 30, 70, 100, false, 0.7f},
        {"damage down to exactly zero kills", 70, 100, Op::Damage, 70, 0, 100, true, 0},
        {"overkill stops at zero", 100, 100, Op::Damage, 150, 0, 100, true, 0},
        {"last hit point", 1, 100, Op::Damage, 1, 0, 100, true, 0},
        {"one point left", 2, 100, Op::Damage, 1, 1, 100, false, 0.01f},
        {"no damage at one point", 1, 100, Op::Damage, 0, 1, 100, false, 0.01f},
        {"damage on the dead", 0, 100, Op::Damage, 10, 0, 100, true, 0},
        {"negative damage heals past the maximum", 100, 100, Op::Damage, -20, 120, 100, false,
         1.2f},
        {"negative damage never revives", 0, 100, Op::Damage, -20, 20, 100, true, 0.2f},
        {"float division, not integer", 3, 3, Op::Damage, 2, 1, 3, false, 1.f / 3},
        {"a quarter", 100, 100, Op::Damage, 75, 25, 100, false, 0.25f},
        {"heal stops at the maximum", 80, 100, Op::Heal, 50, 100, 100, false, 1},
        {"heal below the maximum", 80, 100, Op::Heal, 10, 90, 100, false, 0.9f},
        {"heal on the dead raises health only", 0, 100, Op::Heal, 30, 30, 100, true, 0.3f},
        {"heal pulls health above the maximum down", 120, 100, Op::Heal, 0, 100, 100, false, 1},
        {"negative heal is not stopped at zero", 20, 100, Op::Heal, -50, -30, 100, false, -0.3f},
        {"raise below full gains the amount", 50, 100, Op::IncreaseMaxHealth, 10, 60, 110, false,
         60.f / 110},
        {"raise at full stays full", 100, 100, Op::IncreaseMaxHealth, 10, 110, 110, false, 1},
        {"raise near full stays within the new maximum", 95, 100, Op::IncreaseMaxHealth, 10, 105,
         110, false, 105.f / 110},
        {"lowering the maximum cuts health", 100, 100, Op::IncreaseMaxHealth, -10, 90, 90, false,
         1},
        {"raise on the dead", 0, 100, Op::IncreaseMaxHealth, 10, 10, 110, true, 10.f / 110},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        HealthSystem record = RecordAt(c.startHealth, c.startMax);
        switch (c.op) {
            case Op::None:
                break;
            case Op::Damage:
                record.Damage(c.amount);
                break;
            case Op::Heal:
                record.Heal(c.amount);
                break;
            case Op::IncreaseMaxHealth:
                record.IncreaseMaxHealth(c.amount);
                break;
        }
        EXPECT_EQ(record.Health(), c.health);
        EXPECT_EQ(record.HealthMax(), c.healthMax);
        EXPECT_EQ(record.IsDead(), c.dead);
        EXPECT_FLOAT_EQ(record.GetHealthPercent(), c.percent);
    }
}

// What a bullet or bomb meets: a component that carries the contract next to unrelated ones.
class Target : public sk::Component, public IDamagable {
  public:
    HealthSystem record{50};
    bool creditedToPlayer = false;

    void Damage(int damageAmount) override { record.Damage(damageAmount); }
    void Damage(int damageAmount, bool isPlayerKilledMe) override {
        record.Damage(damageAmount);
        // Credit needs both the flag and a dead record after this hit. A later flagged call
        // overwrites it; the one-argument form leaves it alone.
        creditedToPlayer = isPlayerKilledMe && record.IsDead();
    }
    bool IsDead() const override { return record.IsDead(); }
    void Heal(int healAmount) override { record.Heal(healAmount); }
};

// Carries no contract; on the body it is added before Target, so the lookup has to pass over it.
class Unrelated : public sk::Component {};

TEST(IDamagableLookup, FoundOnItsObjectAndFromAChildThroughTheContract) {
    sk::Engine engine;
    sk::SceneObject* body = engine.CreateObject("body");
    body->AddComponent<Unrelated>();
    Target* target = body->AddComponent<Target>();
    sk::SceneObject* arm = engine.CreateObject("arm", &body->transform());
    arm->AddComponent<Unrelated>();
    sk::SceneObject* bystander = engine.CreateObject("bystander");

    // Target has two bases, so the comparison converts it to its IDamagable part, whose address
    // may differ from the component's.
    EXPECT_EQ(body->GetComponent<IDamagable>(), target);
    // GetComponent stays on its own object; only GetComponentInParent climbs from the arm to the
    // body.
    EXPECT_EQ(arm->GetComponent<IDamagable>(), nullptr);
    EXPECT_EQ(bystander->GetComponentInParent<IDamagable>(), nullptr);

    IDamagable* hit = arm->GetComponentInParent<IDamagable>();
    ASSERT_EQ(hit, target);
    // 50 - 20 + 5 leaves 35, so the flagged hit of 35 lands exactly on zero and kills with credit.
    hit->Damage(20);
    EXPECT_FALSE(hit->IsDead());
    hit->Heal(5);
    EXPECT_EQ(target->record.Health(), 35);
    hit->Damage(35, true);
    EXPECT_TRUE(hit->IsDead());
    EXPECT_TRUE(target->creditedToPlayer);
}

}  // namespace
}  // namespace skirmish
