// Physics for game code: the colliders and the queries of the current engine's world.
#pragma once

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace sk {

class Physics {
  public:
    // Colliders on `mask` whose volume touches the sphere, in the order they entered the world
    // (see PhysicsWorld::OverlapSphere). `out` is cleared first.
    static void OverlapSphere(Vector3 center, float radius, LayerMask mask,
                              std::vector<Collider*>& out);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask mask = LayerMask::All());
    // True when something on `mask` lies along the ray within maxDistance; `hit` (may be null)
    // gets the first one.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                        LayerMask mask = LayerMask::All(), RaycastHit* hit = nullptr);
};

}  // namespace sk
