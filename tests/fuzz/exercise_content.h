// Loads a content folder held in memory and, when it loads without errors, runs it: all of it
// for the mutation test (every scene loaded and stepped, every template built), one file and
// what it references for the fuzz target. A crash or a sanitizer report is the failure.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/clone.h"
#include "engine/content/content.h"
#include "engine/content/type_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/game_types.h"

namespace sk::fuzz {

using Files = std::map<std::string, std::string>;

// Every file under `dir`, by path relative to it.
inline Files ReadFolder(const std::string& dir) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().lexically_relative(dir).generic_string()] = text.str();
        }
    }
    return files;
}

// The files the fuzz target's input may replace, as its first byte picks them: every JSON file
// the loader reads, in path order, the build last. scripts/fuzz-seeds.py keeps the same order.
inline std::vector<std::string> FuzzedFiles(const Files& files) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files) {
        if (path.ends_with(".json") && path != "build.json") {
            paths.push_back(path);
        }
    }
    paths.push_back("build.json");
    return paths;
}

struct Outcome {
    bool clean = false;  // loaded without a single error
    size_t errors = 0;
    bool errorsNamed = true;  // every error says what was wrong
};

// The game's managers read and write settings as scenes load: one scratch store serves the whole
// process, so first-run defaults are written once, not on every run.
class ScratchStore {
  public:
    static SettingsFile& Get() {
        static ScratchStore scratch;
        return *scratch.store_;
    }

  private:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "exercise-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        folder_ = pattern;
        store_ = SettingsFile::Open(folder_ / "settings.db");
        if (!store_) {
            std::abort();
        }
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
    std::unique_ptr<SettingsFile> store_;
};

inline Outcome Summarise(const ContentErrors& errors) {
    Outcome out{errors.empty(), errors.size(), true};
    for (const ContentError& e : errors) {
        out.errorsNamed = out.errorsNamed && !e.message.empty() && !e.ToString().empty();
    }
    return out;
}

inline std::unique_ptr<MemorySource> SourceOf(const Files& files) {
    auto source = std::make_unique<MemorySource>();
    for (const auto& [path, text] : files) {
        source->Add(path, text);
    }
    return source;
}

inline Outcome ExerciseContent(const Files& files) {
    skirmish::RegisterGameTypes();
    auto source = SourceOf(files);
    ContentErrors errors;
    std::unique_ptr<Content> content = Content::Load(std::move(source), errors);
    content->LoadEverything(errors);
    const Outcome out = Summarise(errors);
    if (!out.clean) {
        return out;
    }
    {
        Engine engine;
        SettingsStore::Bind(engine, &ScratchStore::Get());
        content->Install(engine);
        for (int i = 0; i < content->sceneCount(); ++i) {
            engine.LoadSceneNow(i);
            engine.Frame(0.02f);
        }
        for (const auto& [path, text] : files) {
            if (path.starts_with("templates/") && path.ends_with(".json")) {
                ContentErrors ignored;
                const std::string name = path.substr(10, path.size() - 15);
                if (const ObjectTemplate* t = content->FindTemplate(name, ignored)) {
                    Clone(*t);
                }
            }
        }
        engine.Frame(0.02f);
    }
    Layers::Reset();
    return out;
}

// Loads only `path` of `files` and what it references: the build and the scenes it lists (so a
// scene is given by a build that lists it alone), a template or an asset by name. When clean it
// runs: the build's first scene two frames, the template cloned into a running engine.
inline Outcome ExerciseFile(const Files& files, const std::string& path) {
    skirmish::RegisterGameTypes();
    ContentErrors errors;
    std::unique_ptr<Content> content = Content::Load(SourceOf(files), errors);
    const ObjectTemplate* original = nullptr;
    if (path.starts_with("templates/")) {
        original = content->FindTemplate(path.substr(10, path.size() - 15), errors);
    } else if (path.starts_with("assets/")) {
        content->FindAsset(path.substr(7, path.size() - 12), errors);
    }
    const Outcome out = Summarise(errors);
    if (!out.clean) {
        return out;
    }
    {
        Engine engine;
        SettingsStore::Bind(engine, &ScratchStore::Get());
        content->Install(engine);
        if (content->sceneCount() > 0) {
            engine.LoadSceneNow(0);
        }
        if (original) {
            Clone(*original);
        }
        engine.Frame(0.02f);
        engine.Frame(0.02f);
    }
    Layers::Reset();
    return out;
}

}  // namespace sk::fuzz
