// The short hop every dropped item makes away from where it was created: a breaking box throws
// out the item it drops, a dying opponent each of its coins. Its collider is held off until the
// hop starts, so nobody takes an item in the very moment it appears.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace skirmish {

struct ThrowOut {
    static constexpr float kWaitSeconds = 0.01f;  // before the hop starts
    static constexpr float kJumpPower = 0.25f;    // world units above the straight line
    static constexpr int kJumps = 3;
    static constexpr float kJumpSeconds = 1.5f;
    // Where most items land, from where they stood when the hop starts.
    static constexpr sk::Vector3 kOffset{-0.45f, 0, 0.36f};

    sk::Vector3 offset = kOffset;  // world units, added to the position when the hop starts
    bool colliderOffFirst = true;  // the item's box collider off at once
    bool colliderOnAtJump = true;  // and on again as the hop starts (not when it lands)
};

// Runs on `item` (the routine is its own), moving its object and switching the BoxCollider on
// that object. An item without a box collider just hops.
void ThrowOutItem(sk::Component& item, ThrowOut motion);

}  // namespace skirmish
