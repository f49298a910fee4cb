// Sections: names · creation and first frame · hits · death · armour and healing · schema.
#include "game/enemies/enemy_health.h"

#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/content/clone.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "game/enemies/enemy_shooting.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/i_pickable.h"
#include "game/presentation/damage_pop_up_static.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr float kPopupRise = 0.5f;     // the damage number starts this far above the feet
constexpr float kHeadShotRise = 0.4f;  // the death effect over the body
// Compared with the share of maximum health left, in percent: above it a hit provokes return fire,
// below it a hit may start a flight.
constexpr float kFightBackPercent = 20;
constexpr int kFlightDraws = 15;  // one hit in 15 below the threshold sends it fleeing
// Positions in the boss's list of child transforms, counted from 0, so reordering those children
// changes what EnemyDead hides.
constexpr size_t kBossFirstHiddenChild = 5;
constexpr size_t kBossSecondHiddenChild = 4;
constexpr float kDeadAgentRadius = 0.001f;  // other agents walk through the body

void Show(const sk::Ref<sk::Text>& label, const std::string& text) {
    if (sk::Text* t = label.get()) {
        t->setText(text);
    }
}

void SetActive(const sk::Ref<sk::SceneObject>& object, bool active) {
    if (sk::SceneObject* o = object.get()) {
        o->SetActive(active);
    }
}

}  // namespace

// --- Names ---

const std::array<const char*, EnemyHealth::kNameCount> EnemyHealth::names = {"Jooe",
                                                                             "Bob",
                                                                             "Martin",
                                                                             "Ellie",
                                                                             "Maria",
                                                                             "Charlotte",
                                                                             "Amelia",
                                                                             "Ava",
                                                                             "Emma",
                                                                             "The Falcon",
                                                                             "AllGoodNamesRGone",
                                                                             "Personallyvictimized",
                                                                             "Lizzosflute",
                                                                             "thanoslefthand",
                                                                             "blousesandhouses",
                                                                             "unfriendme",
                                                                             "MasterCheif",
                                                                             "kim_chi",
                                                                             "fluffycookie",
                                                                             "aDistraction",
                                                                             "loliateyourcat",
                                                                             "Babushka",
                                                                             "Nial",
                                                                             "coolshirtbra",
                                                                             "ElfishPresley",
                                                                             "enki",
                                                                             "Ziaa_34"};

// --- Creation and first frame ---

void EnemyHealth::OnCreate() {
    enemyAnim = object().GetComponent<PlayerAnimations>();
    _healthSystem = std::make_unique<HealthSystem>(_startHealth);
    if (sk::Slider* bar = health_slider.get()) {
        bar->setMaxValue(static_cast<float>(_healthSystem->HealthMax()));
        bar->setValue(static_cast<float>(_healthSystem->Health()));
    }
    std::string maximum = "/";
    maximum += std::to_string(_healthSystem->HealthMax());
    Show(max_health_txt, maximum);
    Show(current_health_txt, std::to_string(_healthSystem->Health()));
    if (isBoss) {
        Show(name_of_User, "BOSS");
    } else {
        SetTheNameOfUser();
    }
    myMaterial = sk::FirstRenderer(object());
}

void EnemyHealth::SetTheNameOfUser() {
    // The draw must stay within 0 to 26, the indexes of the 27 names, so this relies on Range
    // leaving its upper bound out. Nothing stops two opponents from drawing the same name.
    _my_name = names[static_cast<size_t>(sk::Random::Range(0, kNameCount))];
    Show(name_of_User, _my_name);
}

// Runs after OnCreate, so the name drawn there is ready for the director's comment.
void EnemyHealth::OnFirstFrame() {
    if (isBoss) {
        if (const UIManager* flow = UIManager::Instance.get()) {
            StartRoutine(Banner(flow->bossAppeared));
        }
    } else if (UISecondManager* director = UISecondManager::instance.get()) {
        // On the director, so the comment still arrives if this opponent dies first.
        director->SpawnCommentVoid(_my_name);
    }
}

sk::TimedRoutine EnemyHealth::Banner(sk::Ref<sk::SceneObject> banner) {
    // A count rather than a flag, because the arrival and defeat banners overlap when the boss
    // falls within 3 seconds: the count goes 1, 2, 1, 0 and stays above zero until the second one
    // is down.
    ++bannersUp_;
    SetActive(banner, true);
    co_await sk::Seconds(kBannerSeconds);
    SetActive(banner, false);
    --bannersUp_;
}

void EnemyHealth::OnDestroyed() {
    const UIManager* flow = UIManager::Instance.get();
    // At zero the shared banners are left alone, so an ordinary opponent being destroyed cannot
    // take down the boss's. Otherwise both are hidden, because the count does not tell which was
    // up.
    if (bannersUp_ > 0 && flow) {
        SetActive(flow->bossAppeared, false);
        SetActive(flow->bossDefeated, false);
    }
}

// --- Hits ---

void EnemyHealth::OnEnemyDamaged(int damageAmount) {
    // Without the flag a killing hit still runs the death steps, but the player's kill count stays
    // put.
    OnEnemyDamaged(damageAmount, false);
}

// The record changes first; the pop-up, bar and label follow, and then the hit ends in either
// death or a reaction. For the reaction, 70 of 100 left triggers the shooting state, while 15 of
// 100 leaves the one-in-15 draw for flight.
void EnemyHealth::OnEnemyDamaged(int damageAmount, bool isPlayerKilledMe) {
    // Two contacts in one physics step may both reach a body; only the first one counts.
    if (!_healthSystem || _healthSystem->IsDead()) {
        return;
    }
    _healthSystem->Damage(damageAmount);
    if (DamagePopUpStatic* popups = DamagePopUpStatic::instance.get()) {
        // Shown before the death test, so the killing hit gets its number too. The number is the
        // damage asked for, not the health actually lost.
        popups->Create(transform().position() + sk::Vector3{0, kPopupRise, 0}, damageAmount, false);
    }
    if (sk::Slider* bar = health_slider.get()) {
        bar->setValue(static_cast<float>(_healthSystem->Health()));
    }
    if (!isBoss) {
        StartRoutine(RedFlash());
    }
    Show(current_health_txt, std::to_string(_healthSystem->Health()));
    if (_healthSystem->IsDead()) {
        Die(isPlayerKilledMe);
        // Stops here so a dying opponent gets no shoot or flight animation on top of its death.
        return;
    }
    const float percent = 100 * _healthSystem->GetHealthPercent();
    if (percent > kFightBackPercent) {
        if (auto* animation = object().GetComponentInChildren<sk::AnimationController>(true)) {
            animation->SetTrigger(TagManager::GO_SHOOT_STATE_TRIGGER);
        }
    }
    // The draw is made only below the threshold, since && stops at a false first test; of the
    // values 0 to 14, just 14 sends it running.
    if (percent < kFightBackPercent && sk::Random::Range(0, kFlightDraws) == kFlightDraws - 1) {
        if (PlayerAnimations* animations = enemyAnim.get()) {
            animations->RunAndDeathAnim();
        }
    }
}

// Each hit runs its own flash; an earlier one ending puts the white back early.
sk::TimedRoutine EnemyHealth::RedFlash() {
    if (sk::MeshView* body = myMaterial.get()) {
        body->material = redMat;
    }
    co_await sk::Seconds(kFlashSeconds);
    // Looked up again because the renderer may have gone during the wait.
    if (sk::MeshView* body = myMaterial.get()) {
        body->material = whiteMaterial;
    }
}

// --- Death ---

void EnemyHealth::Die(bool isPlayerKilledMe) {
    // Credit is settled here and not in EnemyDead, so a call to EnemyDead by itself leaves the
    // player's kill count alone and does not prompt the director.
    if (isPlayerKilledMe) {
        if (UIManager* flow = UIManager::Instance.get()) {
            // Raised before the update call, so a display refreshed there already includes this
            // kill.
            ++flow->myKillCount;
            flow->UpdateMyKillCount();
        }
    }
    if (UISecondManager* director = UISecondManager::instance.get()) {
        // OnEnemyDamaged has already recorded the death, so a count that asks IsDead leaves this
        // opponent out.
        director->CheckHowManyEnemy();
    }
    const sk::Vector3 at = transform().position();
    if (death_head_shot_prefab) {
        // This effect is handed the body's transform as its parent and goes with it; the particle
        // effect below is given none and does not depend on the body.
        sk::Clone(*death_head_shot_prefab, at + sk::Vector3{0, kHeadShotRise, 0},
                  sk::Quaternion::identity(), &transform());
    }
    SetActive(circleObject, false);
    EnemyDead();
    if (enemyDeadParticleEffect) {
        sk::Clone(*enemyDeadParticleEffect, at, sk::Quaternion::identity());
    }
}

void EnemyHealth::EnemyDead() {
    if (isBoss) {
        if (const UIManager* flow = UIManager::Instance.get()) {
            StartRoutine(Banner(flow->bossDefeated));
        }
        const auto& children = transform().children();
        for (size_t index : {kBossFirstHiddenChild, kBossSecondHiddenChild}) {
            // Guards against a boss with fewer children: with five, index 5 is skipped and index 4
            // is still hidden.
            if (index < children.size()) {
                children[index]->object().SetActive(false);
            }
        }
    }
    InstantiateMoney();
    if (PlayerAnimations* animations = enemyAnim.get()) {
        animations->DeathBoolSetTrue();
    }
    // The shooting component sits on the model below this object, hence the search through
    // children. Switching it off ends the firing step, so the body stops turning toward its target
    // and decides on no new shots.
    if (auto* shooting = object().GetComponentInChildren<EnemyShooting>(true)) {
        shooting->setEnabled(false);
    }
    // With the collider off, the body no longer blocks shots or turns up in other opponents'
    // target searches.
    if (auto* body = object().GetComponent<sk::BoxCollider>()) {
        body->setEnabled(false);
    }
    if (const sk::Slider* bar = health_slider.get()) {
        bar->object().SetActive(false);
    }
    if (auto* agent = object().GetComponent<sk::NavAgent>()) {
        agent->radius = kDeadAgentRadius;
    }
    if (PlayerAnimations* animations = enemyAnim.get()) {
        animations->DeathAnimation();
    }
}

void EnemyHealth::InstantiateMoney() {
    if (!moneyPrefab) {
        return;
    }
    for (int i = 0; i < kCoinsDropped; ++i) {
        // Each coin is cloned under the body's transform, then told to move itself; a prefab
        // without IPickable stays where it was cloned.
        sk::SceneObject* coin = sk::Clone(*moneyPrefab, &transform());
        if (auto* pickable = coin->GetComponent<IPickable>()) {
            pickable->MoveBakAlittle();
        }
    }
}

void EnemyHealth::RunFromEnemies() {
    if (PlayerAnimations* animations = enemyAnim.get()) {
        animations->RunAndDeathAnim();
    }
}

// --- Armour and healing ---

void EnemyHealth::AddMaxHealth(int healthAmount) {
    if (!_healthSystem) {
        return;
    }
    // The numbers shown are read back from the record instead of being computed here, so whatever
    // the increase does to current health shows at once.
    _healthSystem->IncreaseMaxHealth(healthAmount);
    Show(current_health_txt, std::to_string(_healthSystem->Health()));
    if (sk::Slider* bar = health_slider.get()) {
        bar->setMaxValue(static_cast<float>(_healthSystem->HealthMax()));
        bar->setValue(static_cast<float>(_healthSystem->Health()));
    }
}

bool EnemyHealth::CheckFullHP() const {
    // Whole numbers, so the equality is exact. Without a record the answer is false.
    return _healthSystem && _healthSystem->Health() == _healthSystem->HealthMax();
}

bool EnemyHealth::IsDead() const {
    return _healthSystem && _healthSystem->IsDead();
}

void EnemyHealth::AddHealth(int healAmount) {
    if (_healthSystem) {
        _healthSystem->Heal(healAmount);
    }
}

// --- Schema ---

void EnemyHealth::Describe(sk::Schema<EnemyHealth>& s) {
    // _healthSystem, _my_name, enemyAnim and myMaterial are left out because OnCreate sets them up
    // for each opponent.
    s.Field("isBoss", &EnemyHealth::isBoss);
    s.Field("_startHealth", &EnemyHealth::_startHealth);
    s.Field("health_slider", &EnemyHealth::health_slider);
    s.Field("current_health_txt", &EnemyHealth::current_health_txt);
    s.Field("max_health_txt", &EnemyHealth::max_health_txt);
    s.Field("name_of_User", &EnemyHealth::name_of_User);
    s.Field("redMat", &EnemyHealth::redMat);
    s.Field("whiteMaterial", &EnemyHealth::whiteMaterial);
    s.Field("circleObject", &EnemyHealth::circleObject);
    s.Field("death_head_shot_prefab", &EnemyHealth::death_head_shot_prefab);
    s.Field("enemyDeadParticleEffect", &EnemyHealth::enemyDeadParticleEffect);
    s.Field("moneyPrefab", &EnemyHealth::moneyPrefab);

    // Registered by name, which also opens RunFromEnemies, a private method, to callers outside
    // the class.
    s.Method("EnemyDead", &EnemyHealth::EnemyDead);
    s.Method("RunFromEnemies", &EnemyHealth::RunFromEnemies);
}

}  // namespace skirmish
