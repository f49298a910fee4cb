#include "game/player/bullet.h"

#include "engine/content/clone.h"
#include "engine/core/time.h"
#include "engine/device/sound.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/i_damagable.h"
#include "game/tag_manager.h"

namespace skirmish {

void Bullet::OnCreate() {
    engine().Destroy(&object(), kLifeSeconds);
}

// No velocity: a straight step in the bullet's own frame, so the muzzle's -z is the line of fire.
void Bullet::OnFixedStep() {
    const float step = -static_cast<float>(_bulletSpeed) * sk::Time::deltaTime();
    transform().Translate(transform().rotation() * sk::Vector3{0, 0, step});
}

void Bullet::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& target = other.object();
    if (target.CompareTag(TagManager::ENEMY_TAG)) {
        Hit(target, true);
    } else if (target.CompareTag(TagManager::PLAYER_TAG) ||
               target.CompareTag(TagManager::BOSS_TAG)) {
        Hit(target, false);
    } else if (target.CompareTag(TagManager::OBSTACLE_TAG)) {
        SpawnHitEffect();
        Stop();
    }
}

void Bullet::BulletFired(sk::Vector3 targetPos, bool isPlayer) {
    _targetPos = targetPos;
    isPlayerBullet = isPlayer;
}

void Bullet::SpawnHitEffect() const {
    if (bulletParticleEffect) {
        sk::Clone(*bulletParticleEffect, transform().position(), sk::Quaternion{});
    }
}

// Only an opponent tagged "enemy" takes the bonus and the kill credit, and only from the player.
void Bullet::Hit(sk::SceneObject& target, bool withBonus) {
    SpawnHitEffect();
    IDamagable* damagable = target.GetComponent<IDamagable>();
    const int damage = gunSO ? gunSO->damageAmount : 0;
    if (damagable) {
        sk::Sound::Play(sk::SoundCue::Hit);
        if (withBonus && isPlayerBullet) {
            const UISecondManager* director = UISecondManager::instance.get();
            damagable->Damage(damage + (director ? director->bonusDamage : 0), true);
        } else {
            damagable->Damage(damage);
        }
    }
    Stop();
}

// Out of play until its life runs out: a deactivated bullet neither moves nor meets anything.
void Bullet::Stop() {
    object().SetActive(false);
}

void Bullet::Describe(sk::Schema<Bullet>& s) {
    s.Field("_bulletSpeed", &Bullet::_bulletSpeed);
    s.Field("_targetPos", &Bullet::_targetPos);
    s.Field("gunSO", &Bullet::gunSO);
    s.Field("isPlayerBullet", &Bullet::isPlayerBullet);
    s.Field("bulletParticleEffect", &Bullet::bulletParticleEffect);
}

}  // namespace skirmish
