// An opponent's health record, display name, the bar and labels floating over it, the hit
// reactions and the whole death sequence: the remaining count, the player's kill credit, the
// dropped coins and the death effects. The boss shows "BOSS", announces its arrival and defeat
// with banners and does not flash red.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/content/material_asset.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/render/mesh_view.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/player/health_system.h"
#include "game/player/player_animations.h"

namespace skirmish {

class EnemyHealth : public sk::Component {
  public:
    static constexpr int kNameCount = 27;
    static const std::array<const char*, kNameCount> names;
    static constexpr int kCoinsDropped = 4;
    static constexpr float kFlashSeconds = 0.09f;
    static constexpr float kBannerSeconds = 3;

    bool isBoss = false;
    int _startHealth = 100;                       // starting and maximum health
    std::unique_ptr<HealthSystem> _healthSystem;  // made when created
    sk::Ref<sk::Slider> health_slider;
    sk::Ref<sk::Text> current_health_txt;
    sk::Ref<sk::Text> max_health_txt;  // "/" and the starting maximum; armour leaves it as it was
    sk::Ref<sk::Text> name_of_User;
    std::string _my_name;                 // drawn from `names`; empty for the boss
    sk::Ref<PlayerAnimations> enemyAnim;  // on the same object
    sk::Ref<sk::MeshView> myMaterial;     // the first renderer: the body that flashes
    sk::Ref<sk::MaterialAsset> redMat;
    sk::Ref<sk::MaterialAsset> whiteMaterial;             // put back after the flash
    sk::Ref<sk::SceneObject> circleObject;                // the ring, hidden at death
    sk::Ref<sk::ObjectTemplate> death_head_shot_prefab;   // over the body at death
    sk::Ref<sk::ObjectTemplate> enemyDeadParticleEffect;  // where it fell
    sk::Ref<sk::ObjectTemplate> moneyPrefab;              // dropped four times

    void OnCreate() override;
    void OnFirstFrame() override;
    // A banner still up when the boss goes with its scene would stay on the surviving canvas
    // for good: it is taken down here.
    void OnDestroyed() override;

    // A hit that reaches an opponent already dead changes nothing: the death steps, and the
    // remaining count with them, happen once.
    void OnEnemyDamaged(int damageAmount);
    void OnEnemyDamaged(int damageAmount, bool isPlayerKilledMe);
    void EnemyDead();
    void AddMaxHealth(int healthAmount);
    bool CheckFullHP() const;
    bool IsDead() const;
    void AddHealth(int healAmount);

    static void Describe(sk::Schema<EnemyHealth>& s);

  private:
    void SetTheNameOfUser();
    void ShowHealth();
    void Die(bool isPlayerKilledMe);
    void InstantiateMoney();
    void RunFromEnemies();
    sk::TimedRoutine RedFlash();
    sk::TimedRoutine Banner(sk::Ref<sk::SceneObject> banner);

    int bannersUp_ = 0;  // banner routines of this boss still running
};

}  // namespace skirmish
