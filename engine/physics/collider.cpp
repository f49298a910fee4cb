/*
 * Ties a collider's enabled state to its engine's PhysicsWorld: enabling adds it, disabling
 * removes it, and the join number in its body tells whether it is in.
 */
#include "engine/physics/collider.h"

#include <cassert>

#include "engine/physics/box_collider.h"
#include "engine/physics/internal/body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace sk {

Collider::Collider(Shape shape) : shape_(shape) {}

Collider::~Collider() {
    assert((!body_ || body_->join == 0) && "a collider is destroyed while in the world");
}

bool Collider::isTriggerVolume() const {
    // The shape test must come first, as it makes the downcast valid; a capsule always answers
    // false.
    return shape_ == Shape::Box && static_cast<const BoxCollider*>(this)->isTrigger;
}

int Collider::layer() const {
    return object().layer();
}

uint64_t Collider::joinOrder() const {
    return body_ ? body_->join : 0;
}

void Collider::OnEnabled() {
    engine().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisabled() {
    if (PhysicsWorld* world = engine().FindService<PhysicsWorld>()) {
        world->Remove(*this);
    }
}

}  // namespace sk
