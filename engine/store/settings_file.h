// SettingsFile: the player's persistent settings, typed int and float keys in one SQLite file.
//
// What it guarantees:
// - Crash safety: every SetInt, SetFloat and DeleteKey is one SQLite transaction (WAL journal,
//   synchronous=NORMAL). A write that has reached the write observer survives the process being
//   killed at any moment; a power loss may lose the last few writes but never corrupts the file.
// - Corrupt files: Open checks the file (PRAGMA quick_check, and the only table must be our kv
//   table, or none for a new file). A file that fails is never changed or deleted: it is renamed,
//   with its -wal, -shm and -journal companions, to <name>.corrupt-YYYYMMDD-HHMMSS (local time;
//   -1, -2, ... appended when taken), a message naming both paths goes to stderr, and a fresh
//   store starts at the original path.
// - Concurrency: several processes may use one file at once; a writer waits up to 5 s for another
//   process's lock. One SettingsFile object belongs to one thread.
// - Write errors (disk full, I/O error, a lock held past 5 s): nothing throws or aborts. The value
//   stays in memory, so this session reads it back, and saving it is retried on every later write
//   and once more when the store closes. stderr gets one message per error until a write succeeds.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

class SettingsFile {
  public:
    // key, and the value as written (an int converts exactly).
    using WriteObserver = std::function<void(std::string_view key, double value)>;

    // Opens or creates the store at `file`, creating its folder. A corrupt file is moved aside
    // (see above) and does not count as a failure. Returns null, with the reason in `message`
    // when given, if the file cannot be used at all: a folder, no permission, a read-only file,
    // or a corrupt file that cannot be moved aside.
    [[nodiscard]] static std::unique_ptr<SettingsFile> Open(const std::filesystem::path& file,
                                                            std::string* message = nullptr);

    // $XDG_DATA_HOME/skirmish/settings.db when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/skirmish/settings.db (HOME from the user database when unset).
    static std::filesystem::path DefaultPath();

    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    void SetInt(std::string_view key, int value);
    // NaN cannot be stored: it is refused with a message on stderr and the old value kept.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    // An absent key, or a key holding the other type, reads as `defaultValue`: an int key is not
    // converted to float nor a float key to int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    bool HasKey(std::string_view key) const;

    const std::filesystem::path& path() const { return path_; }

    // Called after each SetInt or SetFloat value reaches the file (including a retried one, but
    // not the last retry when the store closes). Deletes are not reported.
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  private:
    using Value = std::variant<int, float>;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Opens `file` for reading its verdict: busy timeout set, no checkpoint on close. Returns the
    // error, or an empty string.
    static std::string Connect(const std::filesystem::path& file, Database& db);
    static Statement Prepare(sqlite3* db, const char* sql);

    SettingsFile(std::filesystem::path path, Database db, Statement upsert, Statement select,
                 Statement erase);

    // Empty optional: the key is deleted.
    void Write(std::string_view key, std::optional<Value> value);
    bool Commit(std::string_view key, const std::optional<Value>& value);
    void FlushUnsaved();
    // Empty optional: absent, unreadable, or a type this store never writes.
    std::optional<Value> Read(std::string_view key) const;
    void ReportError(int code, std::string_view action, std::string_view key,
                     std::string_view outcome) const;

    std::filesystem::path path_;
    Database db_;  // declared before the statements so it closes after them
    Statement upsert_;
    Statement select_;
    Statement erase_;
    WriteObserver observer_;
    // Writes that failed, newest value per key, waiting for the next attempt.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    mutable int lastReportedError_ = 0;  // SQLite primary code; 0 once a write succeeds
};

}  // namespace sk
