/*
 * Heals a hurt player or opponent on contact, then switches itself off. NeedsHealing chooses the
 * health component by tag, so a fighter at full health, a boss or an untagged object leaves the
 * pickup lying for later. The heal itself goes through IDamagable, the same call for both kinds of
 * fighter.
 */
#include "game/items/heal_up_3d.h"

#include "engine/device/sound.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_health.h"
#include "game/items/throw_out.h"
#include "game/player/i_damagable.h"
#include "game/player/player_health.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

bool NeedsHealing(const sk::SceneObject& fighter) {
    if (fighter.CompareTag(TagManager::PLAYER_TAG)) {
        const auto* health = fighter.GetComponentInChildren<PlayerHealth>();
        return health && !health->CheckFullHP();
    }
    if (fighter.CompareTag(TagManager::ENEMY_TAG)) {
        const auto* health = fighter.GetComponentInChildren<EnemyHealth>();
        // An opponent may have no health record to read; it then counts as not needing healing and
        // the pickup stays.
        const HealthSystem* record = health ? health->_healthSystem.get() : nullptr;
        return record && record->Health() != record->HealthMax();
    }
    return false;
}

}  // namespace

void HealUp3D::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& fighter = other.object();
    if (!NeedsHealing(fighter)) {
        return;
    }
    // Looked up before anything changes, so the pickup is not used up on a fighter that cannot
    // receive it.
    auto* damagable = fighter.GetComponentInChildren<IDamagable>();
    if (!damagable) {
        return;
    }
    damagable->Heal(healtAmount);
    object().SetActive(false);
    if (fighter.CompareTag(TagManager::PLAYER_TAG)) {
        sk::Sound::Play(sk::SoundCue::Pickup);
    }
}

// The heal keeps its collider through the wait.
void HealUp3D::MoveBakAlittle() {
    ThrowOutItem(*this, {ThrowOut::kOffset, false, true});
}

void HealUp3D::Describe(sk::Schema<HealUp3D>& s) {
    s.Field("healtAmount", &HealUp3D::healtAmount);

    s.Method("MoveBakAlittle", &HealUp3D::MoveBakAlittle);
}

}  // namespace skirmish
