// Builds live (dormant) objects from a ProtoTree, and copies live trees.
#pragma once

#include <vector>

#include "engine/content/internal/proto_tree.h"
#include "engine/scene/engine.h"

namespace sk {

// Every object of the tree, dormant, in the tree's order; its roots under `parent`.
std::vector<SceneObject*> BuildTree(const ProtoTree& tree, Engine& engine, Transform* parent);

// A dormant copy of `original` and its descendants under `parent`; returns the copy's root.
SceneObject* CopyTree(const SceneObject& original, Transform* parent);

}  // namespace sk
