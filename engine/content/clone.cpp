/*
 * Makes clones in up to three steps: build or copy the tree, place its root if a pose was given,
 * then bring it to life. The overloads differ in their source and in whether they place the root.
 * A null root passes through all steps, so a template without objects yields nullptr.
 */
#include "engine/content/clone.h"

#include "engine/content/internal/tree_builder.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

// Under a parent that is still being built, the clone comes to life with it.
SceneObject* BringToLife(SceneObject* root, Transform* parent) {
    if (root && (!parent || parent->object().live())) {
        root->engine().BringToLife(*root);
    }
    return root;
}

// Runs before BringToLife, so that the clone's OnCreate and OnEnabled already see the final
// position and rotation.
SceneObject* Placed(SceneObject* root, Vector3 position, Quaternion rotation) {
    if (root) {
        root->transform().SetPositionAndRotation(position, rotation);
    }
    return root;
}

SceneObject* Build(const ObjectTemplate& original, Transform* parent) {
    if (original.tree().objects.empty()) {
        return nullptr;
    }
    // The empty check above guarantees a first element here, which is the root of the new tree.
    return BuildTree(original.tree(), Engine::Current(), parent).front();
}

}  // namespace

SceneObject* Clone(const ObjectTemplate& original, Transform* parent) {
    return BringToLife(Build(original, parent), parent);
}

SceneObject* Clone(const ObjectTemplate& original, Vector3 position, Quaternion rotation,
                   Transform* parent) {
    return BringToLife(Placed(Build(original, parent), position, rotation), parent);
}

SceneObject* Clone(const SceneObject& original, Transform* parent) {
    return BringToLife(CopyTree(original, parent), parent);
}

SceneObject* Clone(const SceneObject& original, Vector3 position, Quaternion rotation,
                   Transform* parent) {
    return BringToLife(Placed(CopyTree(original, parent), position, rotation), parent);
}

}  // namespace sk
