// `skirmish play --record`: what a person did, written as a script the headless runner
// replays to the same trace. Clicks are kept by the clicked button's hierarchy path and the
// joystick by each change of its axes, all at the game time they happened, before that
// frame ran; the window runs fixed steps while recording so the replay's frames are the same.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"

namespace sk {

class SceneObject;

class PlayRecorder {
  public:
    void Click(double at, const SceneObject& button);
    // Kept only when the axes differ from the last ones kept.
    void Joystick(double at, Vector2 axes);
    // The script, ending with a quit at `endAt`; false with the reason when it cannot be
    // written.
    bool Write(const std::string& path, uint64_t seed, double endAt, std::string* problem) const;

  private:
    nlohmann::ordered_json steps_ = nlohmann::ordered_json::array();
    Vector2 axes_;
};

}  // namespace sk
