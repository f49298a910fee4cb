/*
 * Attaches the models of an armour piece to a character and passes its health bonus to the
 * matching health component. OnCreate finds that component up the hierarchy according to isPlayer,
 * and WearArmor reads the flag again, so it must be set before creation and stay the same. Wearing
 * a piece ends by setting armorWeared, which PlayerHealth::Damage reads to soften later hits.
 */
#include "game/player/player_armor_controller.h"

#include "engine/content/clone.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_health.h"
#include "game/items/armor.h"
#include "game/player/armor_so.h"
#include "game/player/player_health.h"

namespace skirmish {

void PlayerArmorController::OnCreate() {
    if (isPlayer) {
        playerHealth = object().GetComponentInParent<PlayerHealth>();
    } else {
        enemyHealth = object().GetComponentInParent<EnemyHealth>();
        playerAnimations = object().GetComponentInParent<PlayerAnimations>();
    }
}

void PlayerArmorController::WearArmor(Armor* armor) {
    // The refusals come before any change, so a rejected piece adds no model, no health and no
    // armorWeared mark.
    if (isArmoredPlayer || !armor) {
        return;
    }
    const ArmorSO* piece = armor->armorSO.get();
    if (!piece) {
        return;
    }
    if (piece->armorType == ArmorType::body_up) {
        Attach(piece->helmet, helmet_Transform);
        Attach(piece->body_up_armor, body_up_armor_Transform);
    } else {
        // The first kemer is the piece's model, the second this character's attachment point. Any
        // type other than body_up lands in this branch.
        Attach(piece->kemer, kemer);
        Attach(piece->shoe_right, rightShoeTansform);
        Attach(piece->shoe_left, leftShoeTansform);
    }
    if (isPlayer) {
        if (PlayerHealth* health = playerHealth.get()) {
            health->AddMaxHealth(piece->additional_heal);
        }
    } else if (EnemyHealth* health = enemyHealth.get()) {
        // With no health component found, the models still go on and only the bonus is dropped.
        health->AddMaxHealth(piece->additional_heal);
    }
    // Set even if a model or point was absent, so on the player one accepted piece is enough for
    // the hit reduction.
    armorWeared = true;
}

// The model keeps its template's pose, now relative to the point.
void PlayerArmorController::Attach(const sk::Ref<sk::ObjectTemplate>& model,
                                   const sk::Ref<sk::Transform>& at) {
    // A piece may lack a model and a character may lack a point; either gap skips this one model
    // and the rest still attach.
    if (model && at) {
        sk::Clone(*model, at.get());
    }
}

void PlayerArmorController::PlayerDeadForSure() {
    if (PlayerAnimations* animations = playerAnimations.get()) {
        animations->CloseAllAnimations();
    }
}

void PlayerArmorController::Describe(sk::Schema<PlayerArmorController>& s) {
    s.Field("helmet_Transform", &PlayerArmorController::helmet_Transform);
    s.Field("body_up_armor_Transform", &PlayerArmorController::body_up_armor_Transform);
    s.Field("rightShoeTansform", &PlayerArmorController::rightShoeTansform);
    s.Field("leftShoeTansform", &PlayerArmorController::leftShoeTansform);
    s.Field("kemer", &PlayerArmorController::kemer);
    s.Field("isPlayer", &PlayerArmorController::isPlayer);
    s.Field("isArmoredPlayer", &PlayerArmorController::isArmoredPlayer);
    s.Field("armorWeared", &PlayerArmorController::armorWeared);

    s.Method("PlayerDeadForSure", &PlayerArmorController::PlayerDeadForSure);
}

}  // namespace skirmish
