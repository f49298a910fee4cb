#include "engine/nav/nav_scene_boxes.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"

namespace sk {

std::vector<NavBox> GatherNavBoxes(const Engine& engine) {
    std::vector<NavBox> boxes;
    std::vector<BoxCollider*> colliders;
    for (Transform* root : engine.roots()) {
        colliders.clear();
        root->object().GetComponentsInChildren<BoxCollider>(colliders);
        for (const BoxCollider* c : colliders) {
            if (c->isActiveAndEnabled() && !c->isTrigger && c->navigationStatic) {
                const OrientedBox box = c->worldBox();
                boxes.push_back({box.center, box.rotation, box.halfExtents});
            }
        }
    }
    return boxes;
}

}  // namespace sk
