// One run of the game, as the window and the simulator both start it: the content, the
// settings store, the engine with the build's scenes, and the start-up scene loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/content/content.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"

namespace sk {

struct SessionOptions {
    std::string contentDir;   // empty: found from the binary (FindContentDir)
    std::string storePath;    // empty: the user's data folder
    bool freshStore = false;  // a new store in a temporary folder, removed at the end
    std::optional<uint64_t> seed;
};

class Session {
  public:
    // Null, with every reason written to `err`, when the content has errors or the store cannot
    // be opened.
    static std::unique_ptr<Session> Open(const SessionOptions& options, std::ostream& err);
    ~Session();

    Content& content() { return *content_; }
    SettingsFile& store() { return *store_; }
    Engine& engine() { return *engine_; }

    // Loads the build's start-up scene (index 0).
    void Boot();

  private:
    Session() = default;

    std::filesystem::path freshFolder_;
    std::unique_ptr<Content> content_;  // outlives the engine and every Ref to its assets
    std::unique_ptr<SettingsFile> store_;
    std::unique_ptr<Engine> engine_;
};

// Loads every scene, template and asset of the content folder (empty: found from the binary);
// each error is one line of `out`. Returns the number of errors.
int CheckContent(const std::string& givenDir, std::ostream& out);

}  // namespace sk
