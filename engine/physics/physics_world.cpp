#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/scene/scene_object.h"

namespace sk {

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<detail::WorldImpl>()) {
    engine.SetService(ServiceSlot::Physics, this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
    // Poses and shapes first: the pairs must see this step's OnFixedStep moves and edits.
    impl_->SyncAll(/*force=*/true);
    impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
    impl_->triggers.Update(*impl_->broadphase.getOverlappingPairCache());
    impl_->triggers.Deliver();
}

void PhysicsWorld::SyncPoses() {
    impl_->SyncAll(/*force=*/true);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->tracked.size();
}

void PhysicsWorld::Add(Collider& collider) {
    if (!collider.body_) {
        collider.body_ = std::make_unique<detail::Body>(collider);
    }
    if (collider.body_->join != 0) {
        return;
    }
    // Joins the ring of its object's bodies, so that a move syncs them without a search.
    detail::Body* sibling = nullptr;
    for (const auto& component : collider.object().components()) {
        auto* other = dynamic_cast<Collider*>(component.get());
        if (other && other != &collider && other->joinOrder() != 0) {
            sibling = other->body_.get();
            break;
        }
    }
    impl_->Add(*collider.body_, sibling);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.body_ && collider.body_->join != 0) {
        impl_->Remove(*collider.body_);
    }
}

}  // namespace sk
