/*
 * Registers the armour definition's fields with the schema under their member names, covering the
 * model references, the health bonus and the type.
 */
#include "game/player/armor_so.h"

namespace skirmish {

void ArmorSO::Describe(sk::Schema<ArmorSO>& s) {
    s.Field("body_up_armor", &ArmorSO::body_up_armor);
    s.Field("helmet", &ArmorSO::helmet);
    s.Field("additional_heal", &ArmorSO::additional_heal);
    s.Field("kemer", &ArmorSO::kemer);
    s.Field("shoe_right", &ArmorSO::shoe_right);
    s.Field("shoe_left", &ArmorSO::shoe_left);
    s.Field("armorType", &ArmorSO::armorType);
}

}  // namespace skirmish
