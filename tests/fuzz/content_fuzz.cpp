// libFuzzer target: the input replaces one JSON file of the default content (its first byte picks
// which: the files in path order, the build last; scripts/fuzz-seeds.py writes the corpus in the
// same order), and only that file is loaded, with what it references, so one run costs one
// file's load and not the whole content's. When it loads clean it is run: a scene is played two
// frames, a template is cloned into a running engine, a build plays its first scene. For any
// other file the build keeps the shipped layers and tags and lists the picked scene alone; the
// scenes stay as shipped while a build is fuzzed, so no run can intern tags without end.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "tests/fuzz/exercise_content.h"

namespace {

constexpr const char* kBuild = "build.json";

struct Base {
    sk::fuzz::Files files;
    std::vector<std::string> picks;  // the files an input may replace, by its first byte
    nlohmann::json build;            // the shipped build
};

const Base& BaseContent() {
    static const Base base = [] {
        sk::Log::SetEnabled(false);
        Base b{sk::fuzz::ReadFolder(SKIRMISH_CONTENT_DIR), {}, {}};
        b.picks = sk::fuzz::FuzzedFiles(b.files);
        b.build = nlohmann::json::parse(b.files.at(kBuild), nullptr, true, true);
        return b;
    }();
    return base;
}

// The shipped build listing only `path` when it is a scene, no scene otherwise.
std::string BuildListing(const Base& base, const std::string& path) {
    nlohmann::json build = base.build;
    build["scenes"] =
        path.starts_with("scenes/") ? nlohmann::json::array({path}) : nlohmann::json::array();
    return build.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const Base& base = BaseContent();
    const std::string& path = base.picks[data[0] % base.picks.size()];
    sk::fuzz::Files files = base.files;
    files[path].assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (path != kBuild) {
        files[kBuild] = BuildListing(base, path);
    }
    if (!sk::fuzz::ExerciseFile(files, path).errorsNamed) {
        std::abort();
    }
    return 0;
}
