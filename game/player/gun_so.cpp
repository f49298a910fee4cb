/*
 * Registers the gun definition's fields with the schema under their member names.
 */
#include "game/player/gun_so.h"

namespace skirmish {

void GunSO::Describe(sk::Schema<GunSO>& s) {
    s.Field("gunImage", &GunSO::gunImage);
    s.Field("gunPrefab", &GunSO::gunPrefab);
    s.Field("bulletPrefab", &GunSO::bulletPrefab);
    s.Field("damageAmount", &GunSO::damageAmount);
    // The only field with a declared minimum; the member itself starts at 0, below it.
    s.Field("fireRate", &GunSO::fireRate).Min(0.01f);
    s.Field("magazine", &GunSO::magazine);
    s.Field("magazineMax", &GunSO::magazineMax);
    s.Field("gunPosition", &GunSO::gunPosition);
    s.Field("gunRotation", &GunSO::gunRotation);
}

}  // namespace skirmish
