// The store's files as a sudden stop leaves them: copied while the store is open, then the copy's
// WAL cut or torn, or the database file torn by a checkpoint the stop interrupted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/store/settings_file.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Values by key; int keys are named "i...", float keys "f...".
using State = std::map<std::string, double>;

void Write(SettingsFile& store, const std::string& key, double value) {
    if (key[0] == 'i') {
        store.SetInt(key, static_cast<int>(value));
    } else {
        store.SetFloat(key, static_cast<float>(value));
    }
}

State Read(const SettingsFile& store, const State& keys) {
    State found;
    for (const auto& [key, ignored] : keys) {
        if (store.HasKey(key)) {
            found[key] = key[0] == 'i' ? store.GetInt(key) : store.GetFloat(key);
        }
    }
    return found;
}

bool AnythingSetAside(const fs::path& dir) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The first byte of `torn` that differs from `original`; the original's size when none does.
size_t FirstChange(const std::string& original, const std::string& torn) {
    const auto at = std::mismatch(original.begin(), original.end(), torn.begin(), torn.end()).first;
    return at == original.end() ? original.size() : static_cast<size_t>(at - original.begin());
}

// A store open in a temporary folder, a copy of its files taken mid-session, and the state after
// each of its commits with the WAL's size at that moment.
class PowerLossTest : public ::testing::Test {
  protected:
    static constexpr int kWrites = 24;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-power-loss-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "live");
        store_ = SettingsFile::Open(dir_ / "live" / "settings.db");
        ASSERT_NE(store_, nullptr);
        commits_.push_back({WalSize(), {}});
        State state;
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = std::string(i % 2 ? "f" : "i") + std::to_string(i % 3);
            state[key] = i + 1 + (i % 2 ? 0.25 : 0);  // each write changes its key
            Write(*store_, key, state[key]);
            commits_.push_back({WalSize(), state});
        }
        fs::create_directory(dir_ / "copy");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::copy_file(dir_ / "live" / ("settings.db" + std::string(suffix)),
                          dir_ / "copy" / ("settings.db" + std::string(suffix)));
        }
    }
    void TearDown() override {
        store_.reset();
        fs::remove_all(dir_);
    }

    uintmax_t WalSize() const { return fs::file_size(dir_ / "live" / "settings.db-wal"); }

    // A fresh copy of the mid-session files in a folder of its own.
    fs::path Copy(const std::string& name) const {
        const fs::path folder = dir_ / name;
        fs::create_directory(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "copy")) {
            fs::copy_file(entry.path(), folder / entry.path().filename());
        }
        return folder / "settings.db";
    }

    // What a WAL damaged from byte `at` on keeps: every commit that ends at or before it.
    const State& KeptBefore(size_t at) const {
        const Commit* kept = &commits_.front();
        for (const Commit& commit : commits_) {
            if (commit.walEnd <= at) {
                kept = &commit;
            }
        }
        return kept->state;
    }
    const State& Everything() const { return commits_.back().state; }
    size_t CommitEnd(int write) const { return commits_[write].walEnd; }

    struct Commit {
        uintmax_t walEnd;  // bytes of WAL once it was committed
        State state;
    };
    fs::path dir_;
    std::unique_ptr<SettingsFile> store_;
    std::vector<Commit> commits_;  // first: the store just opened
};

enum class Tear { Cut, Garbage, Zeros };

std::string Torn(std::string bytes, Tear tear, size_t at, size_t length, std::mt19937& draw) {
    if (tear == Tear::Cut) {
        bytes.resize(std::min(at, bytes.size()));
        return bytes;
    }
    std::string filler(length, '\0');
    if (tear == Tear::Garbage) {
        std::generate(filler.begin(), filler.end(), [&] { return static_cast<char>(draw()); });
    }
    bytes.resize(std::max(bytes.size(), at + length));
    bytes.replace(at, length, filler);
    return bytes;
}

TEST_F(PowerLossTest, TornWalKeepsEveryCommitBeforeTheTearAndNothingAfter) {
    const std::string wal = Bytes(dir_ / "copy" / "settings.db-wal");
    ASSERT_EQ(wal.size(), CommitEnd(kWrites));
    const size_t frame = CommitEnd(kWrites) - CommitEnd(kWrites - 1);
    struct Case {
        std::string name;
        size_t at;
    };
    std::vector<Case> cases = {
        {"at the start", 0},
        {"inside the header", 20},
        {"just after the store opened", CommitEnd(0)},
        {"at a commit's end", CommitEnd(7)},
        {"one byte before a commit's end", CommitEnd(7) - 1},
        {"in a frame's header", CommitEnd(12) + 10},
        {"in the middle of a page", CommitEnd(12) + frame / 2},
        {"in the last frame", CommitEnd(kWrites) - 5},
        {"past the end", wal.size()},
    };
    std::mt19937 draw(20261225);
    for (int i = 0; i < 60; ++i) {
        cases.push_back({"random " + std::to_string(i), draw() % (wal.size() + 1)});
    }
    const std::pair<Tear, const char*> tears[] = {
        {Tear::Cut, "cut"}, {Tear::Garbage, "garbage"}, {Tear::Zeros, "zeros"}};
    int folder = 0;
    for (const Case& c : cases) {
        for (const auto& [tear, tearName] : tears) {
            SCOPED_TRACE(tearName + (" " + c.name));
            const fs::path file = Copy("case" + std::to_string(folder++));
            const std::string torn = Torn(wal, tear, c.at, 1 + draw() % (2 * frame), draw);
            Overwrite(file.string() + "-wal", torn);

            std::unique_ptr<SettingsFile> store = SettingsFile::Open(file);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(Read(*store, Everything()), KeptBefore(FirstChange(wal, torn)));
            EXPECT_FALSE(AnythingSetAside(file.parent_path()));
        }
    }
}

// A checkpoint copies the WAL's pages into the file only once the WAL is on disk, so a stop in
// the middle of one leaves the file's pages torn and the WAL whole.
TEST_F(PowerLossTest, FileTornByAnInterruptedCheckpointKeepsEverything) {
    const std::string file = Bytes(dir_ / "copy" / "settings.db");
    const size_t page = 4096;
    struct Case {
        const char* name;
        size_t at, length;
    };
    const Case cases[] = {
        {"the first page's header", 0, 100},
        {"the whole first page", 0, page},
        {"the table's page, as the file grows", file.size(), page},
        {"half of a page past the end", file.size(), page / 2},
    };
    std::mt19937 draw(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = Copy(std::string("checkpoint ") + c.name);
        Overwrite(copy, Torn(file, Tear::Garbage, c.at, c.length, draw));

        std::unique_ptr<SettingsFile> store = SettingsFile::Open(copy);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Read(*store, Everything()), Everything());
        EXPECT_FALSE(AnythingSetAside(copy.parent_path()));
    }
}

// The observer is what tells the trace a value is saved: by then another process must be able
// to read it from the file, so a kill right after loses nothing.
TEST_F(PowerLossTest, WriteObserverRunsOnceTheValueIsInTheFile) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir_ / "live" / "settings.db").c_str(), &reader,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(reader, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr),
        SQLITE_OK);
    std::vector<std::pair<double, double>> reportedAndRead;
    store_->SetWriteObserver([&](std::string_view key, double value) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const double read =
            sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_double(select, 0) : -1;
        sqlite3_reset(select);
        reportedAndRead.emplace_back(value, read);
    });
    State written = {{"i0", 100}, {"f0", 0.5}, {"inew", 7}, {"fnew", -2.5}};
    for (const auto& [key, value] : written) {
        Write(*store_, key, value);
    }
    sqlite3_finalize(select);
    sqlite3_close(reader);
    ASSERT_EQ(reportedAndRead.size(), written.size());
    for (const auto& [reported, read] : reportedAndRead) {
        EXPECT_EQ(read, reported);
    }
}

}  // namespace
}  // namespace sk
