// An oriented box volume on its object: solid (blocks rays and the character mover) or a
// trigger (reports enters and exits, blocks nothing; rays on its layer still hit it).
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace sk {

// A box in world space: the object's rotation, and its scale applied to the authored size.
struct OrientedBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) {}

    Vector3 center;                 // local units, in the object's frame
    Vector3 size = Vector3::one();  // local units; the sign of each component is ignored
    bool isTrigger = false;
    bool navigationStatic = false;  // floors and obstacles the navigation mesh is built from

    // Where the box is now, from the object's current transform.
    OrientedBox worldBox() const;

    static void Describe(Schema<BoxCollider>& s);
};

}  // namespace sk
