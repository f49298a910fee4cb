// A fresh engine with a settings store of its own in a temporary folder, bound for game code.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"

namespace skirmish::test {

class StoreFolder {
  public:
    StoreFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "flow-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
        store_ = sk::SettingsFile::Open(path_ / "settings.db");
    }
    ~StoreFolder() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    sk::SettingsFile& store() { return *store_; }

  private:
    std::filesystem::path path_;
    std::unique_ptr<sk::SettingsFile> store_;
};

class FlowTest : public ::testing::Test {
  protected:
    FlowTest() { sk::SettingsStore::Bind(engine, &folder.store()); }
    // The bootstrap switches logging off for the whole process; later tests expect it on.
    ~FlowTest() override { sk::Log::SetEnabled(true); }

    sk::SettingsFile& store() { return folder.store(); }

    StoreFolder folder;  // outlives the engine, whose components may write on teardown
    sk::Engine engine;
};

}  // namespace skirmish::test
