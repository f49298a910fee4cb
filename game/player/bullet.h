// A fired bullet: flies straight along its own -z at a fixed speed and, on its first contact
// with an opponent, the player, a boss or an obstacle, shows its hit effect, deals its own
// definition's damage and leaves play. It checks nothing about who fired it.
#pragma once

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/player/gun_so.h"

namespace skirmish {

class Bullet : public sk::Component {
  public:
    static constexpr float kLifeSeconds = 5;  // destroyed this long after creation, hit or not

    int _bulletSpeed = 300;  // world units per second
    sk::Vector3 _targetPos;  // unit direction to the target when fired; the flight ignores it
    sk::Ref<GunSO> gunSO;    // whose damageAmount this bullet deals, whoever fires it
    bool isPlayerBullet = false;
    sk::Ref<sk::ObjectTemplate> bulletParticleEffect;  // the hit effect, one per contact

    void OnCreate() override;
    void OnFixedStep() override;
    void OnVolumeEnter(sk::Collider& other) override;

    void BulletFired(sk::Vector3 targetPos, bool isPlayer);

    static void Describe(sk::Schema<Bullet>& s);

  private:
    void SpawnHitEffect() const;
    void Hit(sk::SceneObject& target, bool withBonus);
    void Stop();
};

}  // namespace skirmish
