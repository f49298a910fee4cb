/*
 * Static calls for game code, each forwarding to the PhysicsWorld service of the current engine,
 * which is looked up anew on every call, so an engine that offers this service must be current
 * whenever a query is made.
 */
#include "engine/physics/physics.h"

namespace sk {
namespace {

PhysicsWorld& World() {
    return Engine::Current().Service<PhysicsWorld>();
}

}  // namespace

void Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                            std::vector<Collider*>& out) {
    World().OverlapSphere(center, radius, mask, out);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, mask, out);
    return out;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      RaycastHit* hit) {
    return World().Raycast(origin, direction, maxDistance, mask, hit);
}

}  // namespace sk
