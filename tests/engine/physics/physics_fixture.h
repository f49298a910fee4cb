// Small worlds for the physics tests: boxes and movers placed in one call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"

namespace sk::physics_test {

// The defaults make a solid unit cube at the origin on layer 0, so a test names only what it
// varies. Designated initialisers must follow the order of these fields.
struct BoxSetup {
    Vector3 position{};
    Vector3 size = Vector3::one();
    bool trigger = false;
    int layer = 0;
    Vector3 euler{};  // degrees
    Vector3 scale = Vector3::one();
};

inline BoxCollider* AddBox(Engine& engine, const std::string& name, const BoxSetup& setup,
                           Transform* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->setLayer(setup.layer);
    // Placement is relative to the parent. Under a parent scaled by 2, a unit box at x = 1.75 has
    // its centre at 3.5 and its near face at 2.5.
    o->transform().setLocalPosition(setup.position);
    o->transform().setLocalEulerAngles(setup.euler);
    o->transform().setLocalScale(setup.scale);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = setup.size;
    box->isTrigger = setup.trigger;
    return box;
}

inline CharacterMover* AddMover(Engine& engine, const std::string& name, Vector3 position,
                                float radius = 0.5f, float height = 2.f, int layer = 0) {
    SceneObject* o = engine.CreateObject(name);
    o->setLayer(layer);
    o->transform().setPosition(position);
    auto* mover = o->AddComponent<CharacterMover>();
    mover->radius = radius;
    mover->height = height;
    return mover;
}

// Keeps the order of the query's result, so tests can check that order too. Every pointer must
// still refer to a live collider.
inline std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) {
        names.push_back(c->object().name());
    }
    return names;
}

// Writes "<object> enter <other>" / "<object> exit <other>" for every notice it hears.
class Listener : public Component {
  public:
    // Holds the caller's log by reference, so the log must outlive this component, including any
    // notices sent while the engine is torn down.
    explicit Listener(std::vector<std::string>& log) : log_(log) {}
    void OnVolumeEnter(Collider& other) override { Note("enter", other); }
    void OnVolumeExit(Collider& other) override { Note("exit", other); }

  private:
    void Note(const char* what, Collider& other) {
        log_.push_back(object().name() + " " + what + " " + other.object().name());
    }
    std::vector<std::string>& log_;
};

}  // namespace sk::physics_test
