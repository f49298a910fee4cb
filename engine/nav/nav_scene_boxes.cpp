/*
 * Turns the scene's box colliders into plain navigation boxes and compares two such lists. The
 * lists decide whether a mesh can be reused, so the order of the walk through the hierarchy counts
 * as much as the boxes themselves.
 */
#include "engine/nav/nav_scene_boxes.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"

namespace sk {

std::vector<NavBox> GatherNavBoxes(const Engine& engine, DormantColliders dormant) {
    const bool dormantCount = dormant == DormantColliders::kCounted;
    std::vector<NavBox> boxes;
    std::vector<BoxCollider*> colliders;
    for (Transform* root : engine.roots()) {
        colliders.clear();
        root->object().GetComponentsInChildren<BoxCollider>(colliders);
        for (const BoxCollider* c : colliders) {
            // For objects not yet alive the collider's own flag and the hierarchy's are read
            // separately, which foretells the state they will have.
            const bool on = dormantCount ? c->enabled() && c->object().activeInHierarchy()
                                         : c->isActiveAndEnabled();
            if (on && !c->isTrigger && c->navigationStatic) {
                const OrientedBox box = c->worldBox();
                boxes.push_back({box.center, box.rotation, box.halfExtents});
            }
        }
    }
    return boxes;
}

// Compares pairwise: lists of different length or order differ, and two empty ones are equal. A
// rotation and its negation differ here although they turn a box alike.
bool SameBoxes(const std::vector<NavBox>& a, const std::vector<NavBox>& b) {
    auto same = [](const NavBox& x, const NavBox& y) {
        return x.centre.x == y.centre.x && x.centre.y == y.centre.y && x.centre.z == y.centre.z &&
               x.rotation.x == y.rotation.x && x.rotation.y == y.rotation.y &&
               x.rotation.z == y.rotation.z && x.rotation.w == y.rotation.w &&
               x.halfExtents.x == y.halfExtents.x && x.halfExtents.y == y.halfExtents.y &&
               x.halfExtents.z == y.halfExtents.z;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace sk
