// The capsule body a character moves with. Move() sweeps it through the world and slides it
// along what it hits; the caller adds gravity to the displacement itself. The capsule always
// stands upright (the object's rotation does not tilt it); the object's scale stretches its
// height (y) and its radius (the larger of x and z). Like any collider it is found by
// overlaps and rays on its object's layer, and it blocks other movers.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace sk {

class CharacterMover final : public Collider {
  public:
    CharacterMover() : Collider(Shape::Capsule) {}

    float radius = 0.5f;  // local units
    float height = 2.f;   // local units, end to end, caps included [>= 2 * radius]
    Vector3 center;       // local units, in the object's frame

    // Moves the object by `displacement` (world units), stopping against solid colliders and
    // sliding along them: up to 4 sweeps, keeping a 1 cm skin from what it touches. Triggers,
    // the mover itself and other colliders of its own object are passed through. A mover that
    // is switched off does not move (and says so in the log).
    void Move(Vector3 displacement);
    // True when the last Move touched ground: a surface whose normal is within 45 degrees of up.
    bool isGrounded() const { return grounded_; }

    static void Describe(Schema<CharacterMover>& s);

  private:
    bool grounded_ = false;
};

}  // namespace sk
