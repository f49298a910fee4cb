// Puts armour pieces on a character, the player or an opponent (`isPlayer` says which health
// it feeds): each piece adds its models under the attachment points and raises the wearer's
// maximum health. A character armoured from the start takes no pieces.
#pragma once

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/player/player_animations.h"

namespace skirmish {

class Armor;
class EnemyHealth;
class PlayerHealth;

class PlayerArmorController : public sk::Component {
  public:
    sk::Ref<sk::Transform> helmet_Transform;
    sk::Ref<sk::Transform> body_up_armor_Transform;
    sk::Ref<sk::Transform> rightShoeTansform;
    sk::Ref<sk::Transform> leftShoeTansform;
    sk::Ref<sk::Transform> kemer;                // the belt's point
    sk::Ref<PlayerHealth> playerHealth;          // player variant: on the object or above it
    sk::Ref<EnemyHealth> enemyHealth;            // opponent variant: likewise
    sk::Ref<PlayerAnimations> playerAnimations;  // opponent variant only
    bool isPlayer = false;
    bool isArmoredPlayer = false;  // armoured from the start: the hit reduction, no pieces
    bool armorWeared = false;      // once any piece is on; never cleared

    void OnCreate() override;

    // Nothing limits the pieces: a second one of a type adds another set of models.
    void WearArmor(Armor* armor);
    // For the death animation's event: freezes the pose (opponents; the player has no wrapper
    // here).
    void PlayerDeadForSure();

    static void Describe(sk::Schema<PlayerArmorController>& s);

  private:
    static void Attach(const sk::Ref<sk::ObjectTemplate>& model, const sk::Ref<sk::Transform>& at);
};

}  // namespace skirmish
