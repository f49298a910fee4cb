// The player's collected guns, on the hand object inside the character. Slot i of
// `collected_guns` belongs to the director's weapon button i.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class PlayerWeaponManager : public sk::Component {
  public:
    std::vector<sk::Ref<sk::SceneObject>> collected_guns;  // in order of collection

    // Puts held gun `index` in the hand: every other held gun is put away.
    void ChangeWeaponByIndex(int index);

    static void Describe(sk::Schema<PlayerWeaponManager>& s);
};

}  // namespace skirmish
