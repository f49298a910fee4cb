// The shipped content with a scratch settings store, read once for engines made one after
// another; and a game on it in an engine of its own, the start-up scene loaded and its first
// frame run, so the flow manager has loaded level 1.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/nav/nav_prefetch.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"

namespace skirmish {

// The shipped content and a scratch settings store, for engines made one after another.
class ShippedContent {
  public:
    ShippedContent() {
        RegisterGameTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        folder_ = pattern;
        store_ = sk::SettingsFile::Open(folder_ / "settings.db");
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
        content_ = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        if (!errors.empty()) {
            content_.reset();
        }
    }
    ~ShippedContent() {
        store_.reset();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    bool ready() const { return content_ && store_; }

    sk::ObjectTemplate* Template(const std::string& name) const {
        sk::ContentErrors errors;
        return content_->FindTemplate(name, errors);
    }

    // A fresh engine as the runner makes it, its start-up scene loaded.
    std::unique_ptr<sk::Engine> Boot() const {
        auto engine = std::make_unique<sk::Engine>();
        sk::SettingsStore::Bind(*engine, store_.get());
        content_->Install(*engine);
        engine->Service<sk::NavPrefetch>();
        engine->LoadSceneNow(0);
        return engine;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<sk::SettingsFile> store_;
    std::unique_ptr<sk::Content> content_;
};

class ShippedGame {
  public:
    static constexpr float kDt = 1.f / 60;

    ShippedGame() {
        if (shipped_.ready()) {
            engine_ = shipped_.Boot();
            engine_->Frame(kDt);
        }
    }

    // Null when the content or the store did not open.
    sk::Engine* engine() const { return engine_.get(); }

    // START pressed and the countdown run out: level 1 in play.
    void PlayLevelOne() {
        UIManager::Instance->StartAllTheGameWithButtn();
        for (int i = 0; i < 5 * 60; ++i) {
            engine_->Frame(kDt);
        }
    }

    sk::ObjectTemplate* Template(const std::string& name) const { return shipped_.Template(name); }

  private:
    ShippedContent shipped_;
    std::unique_ptr<sk::Engine> engine_;  // last: it goes before the store it is bound to
};

}  // namespace skirmish
