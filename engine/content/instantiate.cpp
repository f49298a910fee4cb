/*
 * Makes copies of templates or scene objects in fixed stages: copy the tree under the parent,
 * place its root if a pose was given, then awaken it. Placing comes before awakening, so code that
 * runs on awakening finds the root at the requested pose. A null root passes through the later
 * stages untouched and is returned as null.
 */
#include "engine/content/instantiate.h"

#include "engine/content/internal/tree_builder.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

// Under a parent that is still being built, the clone comes to life with it.
SceneObject* Awaken(SceneObject* root, Transform* parent) {
    if (root && (!parent || parent->gameObject().live())) {
        root->engine().Awaken(*root);
    }
    return root;
}

SceneObject* Placed(SceneObject* root, Vector3 position, Quaternion rotation) {
    if (root) {
        root->transform().SetPositionAndRotation(position, rotation);
    }
    return root;
}

SceneObject* Build(const Template& original, Transform* parent) {
    // BuildTree's result is read with front(), which needs at least one object, so an empty tree
    // stops here.
    if (original.tree().objects.empty()) {
        return nullptr;
    }
    return BuildTree(original.tree(), Engine::Current(), parent).front();
}

}  // namespace

SceneObject* Instantiate(const Template& original, Transform* parent) {
    return Awaken(Build(original, parent), parent);
}

SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    return Awaken(Placed(Build(original, parent), position, rotation), parent);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return Awaken(CopyTree(original, parent), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    return Awaken(Placed(CopyTree(original, parent), position, rotation), parent);
}

}  // namespace sk
