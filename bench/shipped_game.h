// The shipped content in an engine of its own, with a scratch settings store: the start-up scene
// loaded and its first frame run, so the flow manager has loaded level 1.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"

namespace skirmish {

class ShippedGame {
  public:
    static constexpr float kDt = 1.f / 60;

    ShippedGame() {
        RegisterGameTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
        store_ = sk::SettingsFile::Open(folder_ / "settings.db");
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
        content_ = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        if (!errors.empty() || !store_) {
            return;
        }
        engine_ = std::make_unique<sk::Engine>();
        sk::SettingsStore::Bind(*engine_, store_.get());
        content_->Install(*engine_);
        engine_->LoadSceneNow(0);
        engine_->Frame(kDt);
    }
    ~ShippedGame() {
        engine_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // Null when the content or the store did not open.
    sk::Engine* engine() const { return engine_.get(); }

    // START pressed and the countdown run out: level 1 in play.
    void PlayLevelOne() {
        UIManager::Instance->StartAllTheGameWithButtn();
        for (int i = 0; i < 5 * 60; ++i) {
            engine_->Frame(kDt);
        }
    }

    sk::ObjectTemplate* Template(const std::string& name) const {
        sk::ContentErrors errors;
        return content_->FindTemplate(name, errors);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<sk::SettingsFile> store_;
    std::unique_ptr<sk::Content> content_;
    std::unique_ptr<sk::Engine> engine_;
};

}  // namespace skirmish
