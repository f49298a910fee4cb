// The scene's top-level objects by name, for tests that watch what a component creates or
// destroys at the root (effects, dropped items, bullets).
#pragma once

#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace skirmish::test {

inline int CountRoots(const sk::Engine& engine, const std::string& name) {
    int count = 0;
    for (const sk::Transform* root : engine.roots()) {
        count += root->object().name() == name ? 1 : 0;
    }
    return count;
}

// The first root of that name, or nullptr.
inline sk::SceneObject* FindRoot(const sk::Engine& engine, const std::string& name) {
    for (sk::Transform* root : engine.roots()) {
        if (root->object().name() == name) {
            return &root->object();
        }
    }
    return nullptr;
}

}  // namespace skirmish::test
