// A gun's definition: one shared asset per gun type, read by everyone who holds or fires it.
#pragma once

#include "engine/content/asset.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"

namespace skirmish {

class GunSO final : public sk::Asset {
  public:
    sk::Ref<sk::SpriteAsset> gunImage;      // the weapon button's icon
    sk::Ref<sk::ObjectTemplate> gunPrefab;  // the held model
    sk::Ref<sk::ObjectTemplate> bulletPrefab;
    int damageAmount = 0;  // per bullet; also the bonus for picking up a gun already held
    float fireRate = 0;    // seconds between two firing attempts
    int magazine = 0;
    int magazineMax = 0;
    sk::Vector3 gunPosition;  // local, in the hand
    sk::Vector3 gunRotation;  // local Euler angles, degrees

    static void Describe(sk::Schema<GunSO>& s);
};

}  // namespace skirmish
