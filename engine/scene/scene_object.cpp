/*
 * Carries out the changes to a scene object that others must hear about. Layer changes move a
 * shared counter, while activation and new components are passed to the engine once the object's
 * own state is updated.
 */
#include "engine/scene/scene_object.h"

#include <cassert>

#include "engine/scene/engine.h"

namespace sk {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go before the transform they may point at.
    components_.clear();
}

void SceneObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    if (layer != layer_) {
        layer_ = layer;
        ++layerChanges_;
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_.ActiveChanged(*this);
    engine_.activeChanged_.Raise(*this);
}

// The back pointer and callback mask are set before the engine is told, so it sees a component
// that already knows its object.
Component* SceneObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
    Component* c = component.get();
    c->object_ = this;
    c->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    engine_.ComponentAdded(*c);
    return c;
}

}  // namespace sk
