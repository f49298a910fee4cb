// An armour piece's definition: one shared asset per pickup kind. Its type says which of the
// models a wearer gets; the others may be left out.
#pragma once

#include "engine/content/asset.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "game/player/armor_type.h"

namespace skirmish {

class ArmorSO final : public sk::Asset {
  public:
    sk::Ref<sk::ObjectTemplate> body_up_armor;
    sk::Ref<sk::ObjectTemplate> helmet;
    int additional_heal = 0;            // added to the wearer's maximum, and to its health with it
    sk::Ref<sk::ObjectTemplate> kemer;  // the belt
    sk::Ref<sk::ObjectTemplate> shoe_right;
    sk::Ref<sk::ObjectTemplate> shoe_left;
    ArmorType armorType = ArmorType::body_down;

    static void Describe(sk::Schema<ArmorSO>& s);
};

}  // namespace skirmish
