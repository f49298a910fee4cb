// libFuzzer target: the input replaces one JSON file of the default content (its first byte picks
// which, by path order; scripts/fuzz-seeds writes the corpus in the same order), and only that
// file is loaded, with what it references, so one run costs one file's load and not the whole
// content's. When it loads clean it is run: a scene is played two frames, a template is cloned
// into a running engine. The build keeps the shipped layers and tags, so no run can intern tags
// without end, and lists the picked scene alone.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/fuzz/exercise_content.h"

namespace {

// Every JSON file but the build: the files the loader reads.
std::vector<std::string> FuzzedFiles(const sk::fuzz::Files& files) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files) {
        if (path.ends_with(".json") && path != "build.json") {
            paths.push_back(path);
        }
    }
    return paths;
}

struct Base {
    sk::fuzz::Files files;
    std::vector<std::string> picks;  // the files an input may replace, in path order
};

const Base& BaseContent() {
    static const Base base = [] {
        sk::Log::SetEnabled(false);
        Base b{sk::fuzz::ReadFolder(SKIRMISH_CONTENT_DIR), {}};
        b.picks = FuzzedFiles(b.files);
        return b;
    }();
    return base;
}

std::string BuildListing(const sk::fuzz::Files& files, const std::string& scene) {
    nlohmann::json build = nlohmann::json::parse(files.at("build.json"), nullptr, true, true);
    build["scenes"] = scene.empty() ? nlohmann::json::array() : nlohmann::json::array({scene});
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
    files["build.json"] = BuildListing(files, path.starts_with("scenes/") ? path : "");
    if (!sk::fuzz::ExerciseFile(files, path).errorsNamed) {
        std::abort();
    }
    return 0;
}
