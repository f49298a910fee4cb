// Base of the physics volumes: BoxCollider (solid or trigger) and the capsule CharacterMover.
// A collider is in its engine's PhysicsWorld while it is active and enabled: switching it off,
// deactivating its object or destroying it takes it out at once, and switching it on puts it
// back as a newcomer (its join order, and so its place in query results, is new). Its layer is
// its object's layer, read at each query and each mover's sweep; trigger pairs see a change
// of layer, or of which layers meet, at the next fixed step. Its pose follows the object's
// transform (position, rotation, scale) at every fixed step and before every query; edits of its
// shape fields are taken at the next fixed step, or at the next query after any transform has
// moved.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"

namespace sk {

namespace detail {
struct Body;
}

class Collider : public Component {
  public:
    enum class Shape : uint8_t { Box, Capsule };

    ~Collider() override;

    Shape shape() const { return shape_; }
    // A trigger volume reports who enters and leaves it and blocks nothing.
    bool isTriggerVolume() const;
    int layer() const;
    // Place in the order colliders entered the world (larger is later); 0 while out of it.
    uint64_t joinOrder() const;

    void OnEnabled() final;
    void OnDisabled() final;

  protected:
    explicit Collider(Shape shape);

    std::unique_ptr<detail::Body> body_;  // made when it first enters the world

  private:
    friend class PhysicsWorld;

    Shape shape_;
};

}  // namespace sk
