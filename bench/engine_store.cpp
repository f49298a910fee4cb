// Cost of one settings write (one WAL transaction, synchronous=NORMAL) and one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/settings_file.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class TempStore {
  public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "settings-store-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real folder's name; on
        // failure dir_ stays empty and store_ null.
        if (mkdtemp(pattern.data())) {
            dir_ = pattern;
            store_ = sk::SettingsFile::Open(dir_ / "settings.db", &error_);
        }
    }
    ~TempStore() {
        // The store goes first, so that its file is no longer in use when the folder is deleted.
        store_.reset();
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }
    sk::SettingsFile* get() const { return store_.get(); }
    const std::string& error() const { return error_; }

  private:
    fs::path dir_;
    // Reported as it stands when mkdtemp fails, since Open, which is handed this string, is then
    // not reached.
    std::string error_ = "cannot make a temporary folder";
    std::unique_ptr<sk::SettingsFile> store_;
};

void BM_StoreSetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.get()) {
        state.SkipWithError(temp.error().c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value rises from 1, so no write repeats the one before it.
        temp.get()->SetInt("PrizeSpriteOrder", ++value);
    }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.get()) {
        state.SkipWithError(temp.error().c_str());
        return;
    }
    // Filled before the timed loop: key0 to key99 hold 0 to 99, so the read below looks up 42
    // among 100 keys.
    for (int i = 0; i < 100; ++i) {
        temp.get()->SetInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.get()->GetInt("key42"));
    }
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
