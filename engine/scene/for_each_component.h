// Telling every component of an object: fn(Component&) on each component it had when the call
// began, in order. One that a call adds waits for the next telling; none leaves the object
// before the end of the frame, so the walk never loses its place.
#pragma once

#include <cstddef>

#include "engine/scene/scene_object.h"

namespace sk {

template <class Fn>
void ForEachComponent(const SceneObject& object, Fn&& fn) {
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        fn(*components[i]);
    }
}

}  // namespace sk
