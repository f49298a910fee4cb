// Reads the screen for the autopilot: the screens shown, the labels, where things stand. Paths and
// tags are looked up once a scene; a look walks only the arena's top two levels.
#pragma once

#include <string>
#include <vector>

#include "app/sim/autopilot_sight.h"
#include "engine/scene/object.h"

namespace sk {

class Engine;
class SceneObject;

class AutopilotEyes {
  public:
    explicit AutopilotEyes(Engine& engine) : engine_(engine) {}

    void Look(Sight& sight);
    // The button at a hierarchy path if a finger could press it now: shown and interactable.
    SceneObject* Pressable(const char* path) const;
    SceneObject* WeaponButton(int slot) const;

  private:
    Screen ReadScreen() const;
    void ReadPlayer(Sight& sight);
    void ReadOpponents(Sight& sight);
    void ReadItems(Sight& sight) const;
    void ReadGuns(Sight& sight) const;

    Engine& engine_;
    std::vector<SceneObject*> found_;
};

// The number a label's text shows; `fallback` when it shows none.
float ReadNumber(const std::string& text, float fallback);
float LabelNumber(const SceneObject* object, float fallback = 0);

}  // namespace sk
