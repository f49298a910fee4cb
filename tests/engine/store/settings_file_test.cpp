/*
 * Tests the settings store against real files in a temporary folder that each fixture test gets
 * for itself. Values are written through the store, which is then closed and reopened, or
 * inspected with a plain SQLite connection, so the checks see what reached the disk. Other tests
 * hand it files it must refuse, make its writes fail, or run writers in child processes that race
 * or get killed. The write observer is the signal that a value is committed, and captured stderr
 * shows what the store reported.
 */
#include "engine/store/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that contents compare byte for byte; a file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs `sql` on `file` with a plain connection; rows come back with columns joined by '|'.
// `keepWal` leaves a WAL file behind on close, as a killed process would.
std::vector<std::string> Sql(const fs::path& file, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    }
    // Closing the last connection normally merges the WAL into the database and deletes it; this
    // setting turns that off, so the data stays in the "-wal" file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keepWal ? 1 : 0, nullptr);
    // Captures nothing, so it converts to the plain function pointer SQLite wants; the row list
    // travels through the void pointer. Returning 0 lets the query go on.
    const auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            row += i ? "|" : "";
            row += values[i] ? values[i] : "NULL";
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

// Sends fd 2 to a file until Stop, so tests can read what the store told the player.
class StderrCapture {
  public:
    explicit StderrCapture(fs::path file) : file_(std::move(file)) {
        // Text still buffered belongs to the old target, so it must go out before fd 2 is
        // switched.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        // Opening with "w" empties the file, so a capture that reuses the name holds only its own
        // text.
        std::FILE* out = std::fopen(file_.c_str(), "w");
        // Fd 2 becomes a second handle on the file, which is why the stream can be closed right
        // after.
        dup2(fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    // Brings stderr back even when a failed ASSERT leaves the test early.
    ~StderrCapture() { Stop(); }
    // May be called again: once saved_ is -1 the descriptors are left alone and the file is just
    // read once more.
    std::string Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        return ReadBytes(file_);
    }

  private:
    fs::path file_;
    int saved_ = -1;
};

// Runs `body` in a child process that leaves with its return value; _exit skips the parent's
// atexit and sanitizer handlers, which belong to the parent.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    return pid;
}

// Exit status of the child, or 128 + signal when a signal ended it; one still writing after a
// minute is killed and fails the test.
int Reap(pid_t pid) {
    const test::ChildExit exit =
        test::WaitForChild(pid, std::chrono::seconds(60), "a store writer");
    EXPECT_FALSE(exit.timedOut) << exit.problem;
    return exit.status;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted to make them comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-store-test-XXXXXX").string();
        // Replaces the X characters in place with a unique name and creates the folder, so pattern
        // holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File() const { return dir_ / "settings.db"; }

    std::unique_ptr<SettingsFile> OpenStore(const fs::path& file) {
        std::string message;
        std::unique_ptr<SettingsFile> store = SettingsFile::Open(file, &message);
        // ASSERT cannot be used in a function that returns a value, so callers check for null
        // themselves before they use the store.
        EXPECT_NE(store, nullptr) << message;
        return store;
    }
    std::unique_ptr<SettingsFile> OpenStore() { return OpenStore(File()); }

    fs::path dir_;
};

TEST_F(SettingsFileTest, ValuesSurviveReopenExactly) {
    // The lengths are given because a view built from a bare literal ends at the first NUL: both
    // keys would shrink to "nul" and collide.
    const std::string_view nulA("nul\0a", 5), nulB("nul\0b", 5);
    const std::vector<std::pair<std::string_view, int>> ints = {
        {"zero", 0},
        {"level", 7},
        {"min", std::numeric_limits<int>::min()},
        {"", 12},
        {"ünï code key", -40},
        {"max", std::numeric_limits<int>::max()},
        {nulA, 1},
        {nulB, 2},
    };
    const std::vector<std::pair<std::string_view, float>> floats = {
        {"volume", 0.1f},
        {"whole", 3.f},
        {"negative", -2.5e-8f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"infinite", -std::numeric_limits<float>::infinity()},
    };
    {
        // The block closes the store, so the values checked below come from the file and not from
        // memory.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 3);  // overwritten below: the upsert must replace, not add
        for (const auto& [key, value] : ints) {
            store->SetInt(key, value);
        }
        for (const auto& [key, value] : floats) {
            store->SetFloat(key, value);
        }
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : ints) {
        // The default is a value that no key holds, so a missing key cannot pass for a stored one.
        EXPECT_EQ(store->GetInt(key, -99), value) << key;
    }
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(store->GetFloat(key, -99.f), value) << key;
    }
    // Eight int keys and six float keys make 14 rows; writing "level" twice must not make a
    // fifteenth.
    EXPECT_EQ(Sql(File(), "SELECT count(*) FROM kv"),
              std::vector<std::string>{std::to_string(ints.size() + floats.size())});
    // WAL mode is recorded in the database file, so a plain connection sees it too.
    EXPECT_EQ(Sql(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SettingsFileTest, AbsentKeyReadsZeroOrTheGivenDefault) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("tut0"), 0);
    EXPECT_EQ(store->GetFloat("PrizeSpritePercentage"), 0.f);
    EXPECT_EQ(store->GetInt("tut0", 5), 5);
    EXPECT_EQ(store->GetFloat("PrizeSpritePercentage", 0.5f), 0.5f);
    EXPECT_FALSE(store->HasKey("tut0"));

    // A stored zero differs from a missing key: HasKey turns true and the default of 5 no longer
    // applies.
    store->SetInt("tut0", 0);
    EXPECT_TRUE(store->HasKey("tut0"));
    EXPECT_FALSE(store->HasKey("tut"));
    EXPECT_EQ(store->GetInt("tut0", 5), 0);
}

TEST_F(SettingsFileTest, IntAndFloatKeysStayApart) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("count", 3);
        store->SetFloat("ratio", 3.f);  // a whole float must not turn into an integer on disk
        store->SetInt("changed", 1);
        // Writing a float replaces the int under the same key, so GetInt then falls back to its
        // default as if the key were absent.
        store->SetFloat("changed", 2.5f);
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("count", -1), 3);
    EXPECT_EQ(store->GetFloat("count", -1.f), -1.f);
    EXPECT_EQ(store->GetFloat("ratio", -1.f), 3.f);
    EXPECT_EQ(store->GetInt("ratio", -1), -1);
    EXPECT_EQ(store->GetInt("changed", -1), -1);
    EXPECT_EQ(store->GetFloat("changed", -1.f), 2.5f);
}

TEST_F(SettingsFileTest, DeletedKeyStaysDeletedAfterReopen) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("gone", 4);
        store->SetFloat("kept", 1.5f);
        store->DeleteKey("gone");
        // Deleting a key that does not exist must pass quietly and leave the others alone.
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_EQ(store->GetInt("gone"), 0);
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetFloat("kept"), 1.5f);
}

TEST_F(SettingsFileTest, NanIsRefusedAndTheOldValueKept) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetFloat("speed", 1.5f);
    StderrCapture capture(dir_ / "stderr.txt");
    store->SetFloat("speed", std::nanf(""));
    // The message has to name the key, since nothing else tells the caller that the value was
    // dropped.
    EXPECT_NE(capture.Stop().find("NaN for \"speed\""), std::string::npos);
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);
}

TEST_F(SettingsFileTest, ObserverSeesEachCommittedValue) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    std::vector<std::pair<std::string, double>> seen;
    store->SetWriteObserver(
        [&](std::string_view key, double value) { seen.emplace_back(key, value); });
    store->SetInt("coins", 2147483647);
    store->SetFloat("volume", 0.25f);
    // The observer hears of writes, not of deletions, so the expected list ends with "volume".
    store->DeleteKey("coins");
    const std::vector<std::pair<std::string, double>> expected = {{"coins", 2147483647.0},
                                                                  {"volume", 0.25}};
    EXPECT_EQ(seen, expected);
}

TEST(SettingsStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/skirmish/settings.db"},
        {nullptr, "/home/player/.local/share/skirmish/settings.db"},
        {"", "/home/player/.local/share/skirmish/settings.db"},
        {"relative/xdg", "/home/player/.local/share/skirmish/settings.db"},  // not absolute
    };
    // Copies the value, because the pointer from getenv may not survive the setenv calls below. An
    // empty optional means unset, which differs from set but empty.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(SettingsFile::DefaultPath(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so both variables return to their old state,
    // including being unset, before other tests run.
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}}) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
}

TEST_F(SettingsFileTest, OpenCreatesTheFolder) {
    const fs::path file = dir_ / "deep" / "er" / "settings.db";
    auto store = OpenStore(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), file);
    store->SetInt("level", 2);
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(SettingsFileTest, UnopenableFileIsAnErrorAndNothingMoves) {
    const fs::path folder = dir_ / "folder.db";
    fs::create_directory(folder);
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    // The first path is itself a directory; the second needs a folder where a regular file stands.
    // Neither is a corrupt store, so Open must report an error and not move things aside.
    for (const fs::path& file : {folder, blocker / "settings.db"}) {
        std::string message;
        EXPECT_EQ(SettingsFile::Open(file, &message), nullptr) << file;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"blocker", "folder.db"}));
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

// Files a settings store must refuse, made with a plain SQLite connection or by hand.
struct CorruptCase {
    const char* name;
    // Creates the bad file at the given path, whose folder already exists.
    std::function<void(const fs::path&)> make;
};

const CorruptCase kCorruptCases[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::string bytes;
         for (int i = 0; i < 500; ++i) {
             bytes += "not a database ";
         }
         WriteBytes(file, bytes);
     }},
    {"truncated store",
     [](const fs::path& file) {
         // Three thousand rows spread over several pages, so cutting the file in half leaves the
         // first page whole while the rest of the data is missing.
         Sql(file,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
             "INSERT INTO kv SELECT 'key' || i, i FROM n;");
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"damaged data page",
     [](const fs::path& file) {
         Sql(file,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
             "INSERT INTO kv SELECT 'key' || i, i FROM n;");
         std::string bytes = ReadBytes(file);
         // The offset is 3 * 4096 + 100 = 12388, inside the page that runs from 12288 to 16383.
         // Replacing 2000 bytes with 2000 keeps the file size, so only reading the data reveals
         // the damage.
         bytes.replace(3 * 4096 + 100, 2000, 2000, '\xff');  // page 4; the schema on page 1 reads
         WriteBytes(file, bytes);
     }},
    {"foreign tables",
     [](const fs::path& file) {
         Sql(file,
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
     }},
    {"kv beside another table",
     [](const fs::path& file) {
         // The kv table is exactly right here; the extra table alone must make the store refuse
         // the file.
         Sql(file,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
             "CREATE TABLE extra(x)");
     }},
    {"kv not strict",
     [](const fs::path& file) {
         // Without STRICT the type ANY gives numeric affinity, which would store 3.0 as the
         // integer 3 and blur the line between float and int keys.
         Sql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value ANY NOT NULL) WITHOUT ROWID");
     }},
    {"kv with a rowid",
     [](const fs::path& file) {
         Sql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value ANY NOT NULL) STRICT");
     }},
    {"kv with other columns",
     [](const fs::path& file) {
         // A strict INT column would reject a value such as 2.5.
         Sql(file,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value INT NOT NULL) STRICT, WITHOUT ROWID");
     }},
    {"foreign tables in an unmerged WAL",
     [](const fs::path& file) {
         // The table stays in the WAL, so a check that looked at the main file alone would miss
         // it.
         Sql(file,
             "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores "
             "VALUES('b')",
             /*keepWal=*/true);
     }},
};

// Names in `folder` of the form <name>.corrupt-YYYYMMDD-HHMMSS.
std::vector<std::string> AsideCopies(const fs::path& folder) {
    // The whole name must match, so the "-wal" and "-shm" companions of a copy are not counted as
    // copies.
    const std::regex asideName(R"(settings\.db\.corrupt-\d{8}-\d{6})");
    std::vector<std::string> copies;
    for (const std::string& name : FilesIn(folder)) {
        if (std::regex_match(name, asideName)) {
            copies.push_back(name);
        }
    }
    return copies;
}

TEST_F(SettingsFileTest, CorruptFileIsMovedAsideIntactAndAFreshStoreStarts) {
    for (const CorruptCase& corrupt : kCorruptCases) {
        SCOPED_TRACE(corrupt.name);
        const fs::path folder = dir_ / corrupt.name;
        fs::create_directory(folder);
        const fs::path file = folder / "settings.db";
        corrupt.make(file);
        // Read before the store touches the file, as the yardstick for the moved copy.
        const std::string bytes = ReadBytes(file);
        const bool hasWal = fs::exists(file.string() + "-wal");
        const std::string walBytes = hasWal ? ReadBytes(file.string() + "-wal") : "";

        StderrCapture capture(dir_ / "stderr.txt");
        auto store = OpenStore(file);
        const std::string said = capture.Stop();
        ASSERT_NE(store, nullptr);
        // The truncated and damaged cases did hold key1, so finding it would mean old data had
        // leaked into the fresh store.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("fresh", 1);
        store.reset();

        const std::vector<std::string> copies = AsideCopies(folder);
        ASSERT_EQ(copies.size(), 1u) << testing::PrintToString(FilesIn(folder));
        const std::string moved = (folder / copies[0]).string();
        EXPECT_EQ(ReadBytes(moved), bytes);
        // The WAL has to move together with its database: left behind, it would lie beside the
        // fresh store under that store's name, and the copy would lack its latest data.
        EXPECT_EQ(fs::exists(moved + "-wal"), hasWal);
        if (hasWal) {
            EXPECT_EQ(ReadBytes(moved + "-wal"), walBytes);
            EXPECT_TRUE(fs::exists(moved + "-shm"));
        }
        // The player must be told both which file was refused and where it went.
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        EXPECT_NE(said.find(moved), std::string::npos) << said;

        store = OpenStore(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("fresh"), 1);
        // Opening the fresh store again must not set it aside in turn.
        EXPECT_EQ(AsideCopies(folder), copies);
    }
}

TEST_F(SettingsFileTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Earlier copies under every name this second and the next minute could produce.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    // Covers 62 seconds, from one before now to sixty after, so the name the store picks is taken
    // even if the clock ticks on meanwhile.
    for (std::time_t t = now - 1; t <= now + 60; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(File().string() + ".corrupt-" + stamp);
        WriteBytes(earlier.back(), "an earlier copy");
    }
    WriteBytes(File(), "garbage that is no database at all");

    StderrCapture capture(dir_ / "stderr.txt");
    auto store = OpenStore();
    capture.Stop();
    ASSERT_NE(store, nullptr);

    for (const fs::path& copy : earlier) {
        EXPECT_EQ(ReadBytes(copy), "an earlier copy") << copy;
    }
    int holders = 0;
    for (const std::string& name : FilesIn(dir_)) {
        if (ReadBytes(dir_ / name) == "garbage that is no database at all") {
            ++holders;
            // With the plain name taken, the store adds "-1" to it.
            EXPECT_TRUE(
                std::regex_match(name, std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6}-1)")))
                << name;
        }
    }
    // The bad bytes must exist exactly once: neither lost nor still present under the store's own
    // name.
    EXPECT_EQ(holders, 1);
}

TEST_F(SettingsFileTest, WriteErrorKeepsTheValueInMemoryAndSavesItLater) {
    auto created = OpenStore();
    ASSERT_NE(created, nullptr);
    created.reset();

    StderrCapture capture(dir_ / "stderr.txt");
    // Runs in a child because the file size limit and the ignored signal apply to a whole process.
    // The child inherits fd 2, so its messages land in the capture file.
    const pid_t child = Spawn([&] {
        auto store = SettingsFile::Open(File());
        if (!store) {
            return 2;
        }
        std::vector<std::string> saved;
        store->SetWriteObserver([&](std::string_view key, double) { saved.emplace_back(key); });
        store->SetInt("before", 1);
        // Files may not grow any more: the next WAL frame fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // The limit is the WAL's present size, so the next frame appended to it no longer fits.
        // Only the soft limit is lowered, which lets the child raise it again later.
        limit.rlim_cur = fs::file_size(File().string() + "-wal");
        setrlimit(RLIMIT_FSIZE, &limit);
        store->SetInt("lost", 2);
        store->SetFloat("lostFloat", 3.5f);
        store->DeleteKey("before");
        // Reads must show all three failed changes, while the observer has heard only of "before",
        // the one value that was committed.
        const bool readsBack = store->GetInt("lost") == 2 && store->GetFloat("lostFloat") == 3.5f &&
                               !store->HasKey("before") && saved.size() == 1;
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The first write that succeeds again must bring the waiting changes with it.
        store->SetInt("after", 4);
        // Sorted because the order in which waiting values are saved is not part of what is
        // tested.
        std::sort(saved.begin(), saved.end());
        const bool savedLater =
            saved == std::vector<std::string>{"after", "before", "lost", "lostFloat"};
        // Each check has its own bit, so an exit status of 12 means that both failed; 2 is kept
        // for a store that did not open.
        return (readsBack ? 0 : 4) | (savedLater ? 0 : 8);
    });
    EXPECT_EQ(Reap(child), 0) << "4: a failed write did not read back, 8: it was not saved later";
    const std::string said = capture.Stop();

    size_t messages = 0;
    for (size_t at = said.find("could not save"); at != std::string::npos;
         at = said.find("could not save", at + 1)) {
        ++messages;
    }
    // Three changes failed in a row, yet the player is told once.
    EXPECT_EQ(messages, 1u) << said;
    EXPECT_NE(said.find(File().string()), std::string::npos) << said;

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // Read in the parent from the file, so the late deletion is shown to have reached the disk as
    // well.
    EXPECT_FALSE(store->HasKey("before"));
    EXPECT_EQ(store->GetInt("lost"), 2);
    EXPECT_EQ(store->GetFloat("lostFloat"), 3.5f);
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_F(SettingsFileTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 1500;
    ASSERT_NE(OpenStore(), nullptr);  // created up front; the race is about writes

    // Each writer sends one byte on `ready` once its store is open, then blocks on `go` until the
    // parent lets both run.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const auto writer = [&](const std::string& prefix) {
        return Spawn([&, prefix] {
            // While a child held this end itself, its read on `go` would never reach the end of
            // the pipe.
            close(go[1]);
            auto store = SettingsFile::Open(File());
            if (!store) {
                return 2;
            }
            int committed = 0;
            store->SetWriteObserver([&](std::string_view, double) { ++committed; });
            char byte = 0;
            // Both are open before either writes: released together when the parent closes `go`.
            if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 0) {
                return 3;
            }
            for (int i = 0; i < kWrites; ++i) {
                store->SetInt(prefix + std::to_string(i), i);
            }
            // The count is taken right after the last SetInt, so it also fails if a value was put
            // off and not committed during its own call.
            return committed == kWrites ? 0 : 1;
        });
    };
    StderrCapture capture(dir_ / "stderr.txt");
    const pid_t first = writer("a"), second = writer("b");
    close(go[0]);
    // With the parent's end closed, a read on `ready` returns 0 if the writers die early, where it
    // would otherwise block for good.
    close(ready[1]);
    char bytes[2];
    // One byte from each writer; a sum below 2 means that one of them never got ready.
    ASSERT_EQ(read(ready[0], bytes, 1) + read(ready[0], bytes + 1, 1), 2);
    // This is the last open write end of `go`, so closing it ends both blocked reads at once.
    close(go[1]);
    EXPECT_EQ(Reap(first), 0);
    EXPECT_EQ(Reap(second), 0);
    close(ready[0]);
    EXPECT_EQ(capture.Stop(), "") << "a write failed instead of waiting for the other process";

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kWrites; ++i) {
            // ASSERT stops at the first lost value, where EXPECT could print thousands of
            // failures.
            ASSERT_EQ(store->GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
        }
    }
}

TEST_F(SettingsFileTest, KilledWriterKeepsEveryCommittedValue) {
    constexpr int kAcknowledgedBeforeKill = 400;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = Spawn([&] {
        close(acks[0]);
        auto store = SettingsFile::Open(File());
        if (!store) {
            return 2;
        }
        // The observer runs only once a value is committed to the file.
        store->SetWriteObserver([&](std::string_view, double value) {
            // Key number i holds the value i, so the value alone tells the parent which key was
            // committed.
            const int i = static_cast<int>(value);
            if (write(acks[1], &i, sizeof i) != sizeof i) {
                _exit(3);
            }
        });
        // Has no end of its own: the writer is to be killed in the middle of its work.
        for (int i = 0;; ++i) {
            store->SetInt("key" + std::to_string(i), i);
        }
    });
    // Needed so that reads return 0 after the child dies; with this end open the draining loop
    // below would wait forever.
    close(acks[1]);
    int acknowledged = 0, i = 0;
    while (acknowledged < kAcknowledgedBeforeKill && read(acks[0], &i, sizeof i) == sizeof i) {
        // Acknowledgements must arrive as 0, 1, 2 and so on, which lets a single count stand for
        // all the keys committed so far.
        ASSERT_EQ(i, acknowledged);
        ++acknowledged;
    }
    ASSERT_EQ(acknowledged, kAcknowledgedBeforeKill) << "the writer stopped early";
    kill(child, SIGKILL);
    // Signal 9 gives 137, which shows that the kill ended the writer and not an exit of its own.
    EXPECT_EQ(Reap(child), 128 + SIGKILL);
    // The writer goes on between the 400th acknowledgement and its death. Those later values were
    // reported as committed too, so they join the count and must be found in the file.
    while (read(acks[0], &i, sizeof i) == sizeof i) {  // acknowledged before it died
        ++acknowledged;
    }
    close(acks[0]);

    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (int key = 0; key < acknowledged; ++key) {
            ASSERT_EQ(store->GetInt("key" + std::to_string(key), -1), key) << key;
        }
    }
    // Runs after the store has reopened and closed the file, so it checks the database as recovery
    // left it.
    EXPECT_EQ(Sql(File(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // A kill is no corruption: the store must recover the file in place and not set it aside.
    for (const std::string& name : FilesIn(dir_)) {
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace sk
