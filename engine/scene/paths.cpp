/*
 * Converts between scene objects and slash-separated name paths, climbing parents to build one and
 * descending from the engine's roots to resolve one.
 */
#include "engine/scene/paths.h"

#include <vector>

#include "engine/scene/engine.h"

namespace sk {

std::string PathOf(const SceneObject& object) {
    std::vector<const Transform*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(t);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->object().name();
    }
    return path;
}

// Takes the first match at each level and never backtracks: with two roots "A", "A/B" fails if
// only the second has a "B". An empty path gives nullptr, and a trailing slash is ignored, since
// nothing is left to look up after it.
SceneObject* FindByPath(const Engine& engine, std::string_view path) {
    const std::vector<Transform*>* level = &engine.roots();
    SceneObject* found = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        found = nullptr;
        for (Transform* t : *level) {
            if (t->object().name() == name) {
                found = &t->object();
                break;
            }
        }
        if (!found) {
            return nullptr;
        }
        level = &found->transform().children();
    }
    return found;
}

}  // namespace sk
