// Cloning templates and live objects. A clone is built dormant, its schema fields copied into
// freshly constructed components, references into the copied tree pointed at the copy's own
// objects, transforms and components (references outside stay), and then it comes to life like
// any new object: OnCreate and OnEnabled now, OnFirstFrame on the next frame. Under an inactive
// parent its components wait until it is activated; under a parent still being built (a scene
// loading) it comes to life with that parent.
#pragma once

#include "engine/content/object_template.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace sk {

// Into the current engine, keeping the template root's local pose under `parent`.
SceneObject* Clone(const ObjectTemplate& original, Transform* parent = nullptr);
// The root placed at a world position and rotation.
SceneObject* Clone(const ObjectTemplate& original, Vector3 position, Quaternion rotation,
                   Transform* parent = nullptr);

// Into the original's engine, keeping its local pose under `parent`.
SceneObject* Clone(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Clone(const SceneObject& original, Vector3 position, Quaternion rotation,
                   Transform* parent = nullptr);

}  // namespace sk
