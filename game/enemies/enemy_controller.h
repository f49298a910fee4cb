// An opponent's face toward the rest of the game: the damage contract (forwarded to its
// EnemyHealth), its own patrol points and the ring drawn under it.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/render/mesh_view.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/player/i_damagable.h"

namespace skirmish {

class EnemyHealth;

class EnemyController final : public sk::Component, public IDamagable {
  public:
    sk::Ref<EnemyHealth> enemyHealth;               // on the same object, taken when created
    std::vector<sk::Ref<sk::Transform>> WayPoints;  // the director's when left empty
    sk::Ref<sk::MeshView> circleAroundEnemy;        // the ring; the player's aim paints it

    // Reads the director's way points, so the scene's director must already exist
    // (UISecondManager is created ahead of the rest of its scene).
    void OnCreate() override;

    void Damage(int damageAmount) override;
    void Damage(int damageAmount, bool isPlayerKilledMe) override;
    bool IsDead() const override;
    // The record only: the bar and the labels keep their values until the next hit.
    void Heal(int healAmount) override;

    static void Describe(sk::Schema<EnemyController>& s);
};

}  // namespace skirmish
