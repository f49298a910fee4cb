/*
 * Gathers clicks and joystick changes in memory as JSON steps, then writes them out as one script.
 * Steps keep the order in which they were added; nothing sorts them by time.
 */
#include "app/render/play_recorder.h"

#include <fstream>

#include "engine/scene/paths.h"

namespace sk {

void PlayRecorder::Click(double at, const SceneObject& button) {
    steps_.push_back({{"at", at}, {"do", "click"}, {"object", PathOf(button)}});
}

void PlayRecorder::Joystick(double at, Vector2 axes) {
    // A stick held still for 100 frames adds one step instead of 100.
    if (axes == axes_) {
        return;
    }
    axes_ = axes;
    steps_.push_back({{"at", at}, {"do", "joystick"}, {"x", axes.x}, {"y", axes.y}});
}

bool PlayRecorder::Write(const std::string& path, uint64_t seed, double endAt,
                         std::string* problem) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        *problem = path + ": cannot be written";
        return false;
    }
    out << "// Recorded by skirmish play. Replay: skirmish sim --fresh --seed " << seed
        << " --script " << path << "\n{\"steps\": [\n";
    for (const nlohmann::ordered_json& step : steps_) {
        // The comma is right even after the last recorded step, since the quit step follows.
        out << "  " << step.dump() << ",\n";
    }
    out << "  " << nlohmann::ordered_json{{"at", endAt}, {"do", "quit"}}.dump() << "\n]}\n";
    if (!out) {
        *problem = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace sk
