// A crate that takes a number of hits, shows the hits still needed on its number displays, bursts
// into the item it holds and, unless it is a boss box, stands again 20 to 24 s later on a spot of
// the arena no other box has claimed. Its object stays active throughout: the body, child 3 and
// the trigger volume carry the state.
#pragma once

#include <optional>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/player/health_system.h"
#include "game/player/i_damagable.h"

namespace skirmish {

class BoxItemController final : public sk::Component, public IDamagable {
  public:
    static constexpr int kRespawnSecondsMin = 20;  // whole seconds, both ends drawn
    static constexpr int kRespawnSecondsMax = 24;
    static constexpr int kCountsMin = 5;  // the authored bounds of the hit count
    static constexpr int kCountsMax = 30;

    sk::Ref<sk::ObjectTemplate> gunPrefab;  // any pickup: gun, armour, heal, money or bomb
    sk::Ref<sk::SceneObject> box;           // the visible crate body
    sk::Ref<sk::ObjectTemplate> boxExplodedParticleEffect;
    int totalHealthOfBox = 0;  // drawn once when created; every respawn starts from it
    // Entry k shows k + 1 hits remaining; one is shown while the box stands.
    std::vector<sk::Ref<sk::SceneObject>> numbers;
    sk::Ref<sk::AnimationController> boxanim;  // on this object, with the trigger "hit"
    // Spots to respawn on; the director's way points when left empty.
    std::vector<sk::Ref<sk::Transform>> randomBoxGoPositions;
    bool isBoss = false;  // drops its item in place, unthrown, and never comes back
    int boxNum = 0;       // the spot held, an index into the candidates; 0 until a respawn
    std::optional<HealthSystem> _healthSystem;  // built on the first frame and at each respawn
    sk::Ref<sk::SceneObject> gunpref;           // the item of the last burst
    int minCounts = kCountsMin;                 // hit counts run from minCounts to maxCounts - 1
    int maxCounts = kCountsMin + 3;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnVolumeEnter(sk::Collider& other) override;

    // One hit of that size; a broken box takes none.
    void Damage(int damageAmount) override;
    // Not supported on a box: logs a warning and leaves the box as it was.
    void Damage(int damageAmount, bool isPlayerKilledMe) override;
    bool IsDead() const override;
    void Heal(int healAmount) override;

    void DeactivateAllNumbers();
    void BoxDeath();
    // Claims a free spot and stands there again. With every spot claimed the box stays broken
    // and tries again one respawn time later.
    void ReSpawnBox();

    static void Describe(sk::Schema<BoxItemController>& s);

  private:
    void ShowRemaining();
    void DropItem();
    void SetPartsActive(bool active);
    bool AnySpotFree() const;
    void ScheduleRespawn();

    sk::Ref<sk::BoxCollider> boxCollider_;  // the trigger volume on this object
};

}  // namespace skirmish
