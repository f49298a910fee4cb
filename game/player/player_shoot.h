// The player's automatic aim and fire. Every physics step, while the character stands still and
// the gun's interval has passed, it picks the closest target within 2 units, fires only if that
// target is inside the view cone and not behind an obstacle, snaps the character toward it and
// releases one bullet 0.1 s later. Twice a second it paints the closest opponent within 1.95
// units red; an opponent's ring turns white again when it leaves this object's trigger volume.
// The position and forward axis used are those of this component's own object.
#pragma once

#include <vector>

#include "engine/content/material_asset.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "game/player/gun_so.h"
#include "game/player/player_animations.h"
#include "game/player/player_movement_controller.h"

namespace sk {
class Collider;
}

namespace skirmish {

class PlayerShoot : public sk::Component {
  public:
    static constexpr float kFiringRadius = 2.0f;    // world units
    static constexpr float kMarkingRadius = 1.95f;  // world units
    static constexpr float kMarkingPeriod = 0.5f;   // seconds
    static constexpr float kShotDelay = 0.1f;       // seconds from the decision to the bullet
    static constexpr int kShotVibrationMs = 10;

    sk::Ref<sk::Transform>
        spawnPosition;     // muzzle point of the gun in hand; bullets fly along its -z
    sk::Ref<GunSO> gunSO;  // the gun in hand
    sk::LayerMask targetMask;
    sk::LayerMask obstacleMask;  // blocks the line of fire
    sk::Ref<PlayerMovementController>
        _pmc;  // on this object or an ancestor, found on the first frame
    sk::Ref<PlayerAnimations> playerAnim;               // likewise
    sk::Ref<sk::ObjectTemplate> shootedParticleEffect;  // the muzzle flash
    sk::Ref<sk::MaterialAsset> redMaterial;             // ring of the marked opponent
    sk::Ref<sk::MaterialAsset> whiteMat;                // ring of an unmarked one
    float viewAngles = 0;  // full width of the view cone, degrees [0, 360]
    float viewRadius = 0;  // carried for the content; the ranges used are the fixed ones above
    float SavedTime = 0;   // game time of the last firing attempt
    float DelayTime = 0;   // the current fire interval: gunSO's fireRate

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;  // the firing decision
    void OnVolumeExit(sk::Collider& other) override;

    void ChangeGun(sk::Ref<GunSO> gunSo);
    void GunChanged();
    void CheckTargetAround();  // the marking step
    // Horizontal unit vector at `angleInDegrees` from +z toward +x; relative to this object's
    // heading unless `angleIsGlobal`. For drawing the view cone.
    sk::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    static void Describe(sk::Schema<PlayerShoot>& s);

  private:
    sk::TimedRoutine Shot(sk::Ref<sk::Transform> target);
    void SetRing(sk::SceneObject& opponent, sk::MaterialAsset* material, bool marked) const;

    std::vector<sk::Collider*> found_;  // reused by every query: no allocation per step
};

}  // namespace skirmish
