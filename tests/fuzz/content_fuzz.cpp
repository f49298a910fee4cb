// libFuzzer target: the input replaces one file of the default content (its first byte picks
// which), and the whole content is loaded and, when clean, run. build.json stays as shipped but
// names the tags, so no run can intern tags without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "tests/fuzz/exercise_content.h"

namespace {

const sk::fuzz::Files& BaseFiles() {
    static const sk::fuzz::Files files = [] {
        sk::Log::SetEnabled(false);
        sk::fuzz::Files f = sk::fuzz::ReadFolder(SKIRMISH_CONTENT_DIR);
        f["build.json"] =
            R"({"scenes": ["scenes/startup.json", "scenes/level01.json"],
                "layers": {"0": "Default", "5": "UI", "8": "Player", "9": "Enemy", "10": "Ground"},
                "tags": ["Player", "bullet", "enemy", "wall", "obstacle", "boss", "MainCamera",
                         "Respawn"]})";
        return f;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    sk::fuzz::Files files = BaseFiles();
    size_t pick = data[0] % (files.size() - 1);  // any file but build.json
    auto it = files.begin();
    for (; it != files.end(); ++it) {
        if (it->first != "build.json" && pick-- == 0) {
            break;
        }
    }
    it->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const sk::fuzz::Outcome outcome = sk::fuzz::ExerciseContent(files);
    if (!outcome.errorsNamed) {
        std::abort();
    }
    return 0;
}
