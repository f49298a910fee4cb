// The hop that throws a freshly dropped item a little way out of the box or body it came from.
// The item's collider (when given) is switched on again as the hop starts, not when it lands,
// so an item can be taken while it is still hopping.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/routine/routine.h"
#include "engine/scene/transform.h"

namespace skirmish {

// Where most items land, from where they were when the hop starts.
inline constexpr sk::Vector3 kThrowOutOffset{-0.45f, 0, 0.36f};

struct ThrowOut {
    static constexpr float kWait = 0.01f;       // seconds before the hop
    static constexpr float kHopHeight = 0.25f;  // world units
    static constexpr int kHops = 3;
    static constexpr float kDuration = 1.5f;  // seconds

    // Waits kWait, then hops `item` to its position of that moment plus `offset` and switches
    // `collider` on. Started on the item's own component.
    static sk::TimedRoutine Hop(sk::Ref<sk::Transform> item, sk::Vector3 offset,
                                sk::Ref<sk::BoxCollider> collider);
};

}  // namespace skirmish
