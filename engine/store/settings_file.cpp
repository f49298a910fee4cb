/*
 * Keeps int and float settings in a one-table SQLite database. Opening connects, judges the
 * content, moves a corrupt file aside and connects again; after a usable verdict it switches to
 * WAL, creates the table and prepares the statements that later calls share. Sets and deletes take
 * one write path, which tries the database at once and parks a failed write in an in-memory map.
 * Reads look in that map before the database, so they see the newest value. While the map holds
 * entries, new writes join it first, which keeps a late retry from overwriting a newer value.
 */
#include "engine/store/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace sk {
namespace {

namespace fs = std::filesystem;

// How long SQLite keeps retrying a lock held by another connection before a call gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;
// In a STRICT table an ANY column keeps the type a value was bound with, so 1.0 stays REAL instead
// of turning into INTEGER. Read relies on this to tell the two setters apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID";
// Sidecar files SQLite keeps next to a database; they belong to it when it moves.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The outcome of one query run while opening.
struct QueryResult {
    int code = SQLITE_OK;
    std::string error;
    std::vector<std::string> rows;  // columns joined with '|'
};

// Runs a single statement to its end and collects its rows as text, with NULL as an empty string.
// SQLITE_DONE is folded into SQLITE_OK, so callers test one code. A failed prepare skips the loop
// and leaves the statement null, which sqlite3_finalize accepts.
QueryResult Query(sqlite3* db, const char* sql) {
    QueryResult result;
    sqlite3_stmt* statement = nullptr;
    result.code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (result.code == SQLITE_OK || result.code == SQLITE_ROW) {
        result.code = sqlite3_step(statement);
        if (result.code != SQLITE_ROW) {
            break;
        }
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row += column == 0 ? "" : "|";
            row += text ? reinterpret_cast<const char*>(text) : "";
        }
        result.rows.push_back(std::move(row));
    }
    if (result.code == SQLITE_DONE) {
        result.code = SQLITE_OK;
    } else {
        // Copied before the finalize, because the message belongs to the connection and later
        // calls may replace it.
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
}

// Errors about reaching the file rather than about what it holds; they never condemn a file.
bool IsAccessError(int code) {
    // The low byte is the primary code and extended codes add detail above it: SQLITE_IOERR_READ
    // is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// What Open learned about an existing file.
struct Verdict {
    // Corrupt lets Open move the file aside and start again; Unusable makes Open fail and leave
    // the file in place. The default makes an empty Verdict mean usable.
    enum class Kind { Usable, Corrupt, Unusable } kind = Kind::Usable;
    std::string reason;
};

// Gives nullopt when the rows equal the expected ones, order included. A failed query is judged by
// its code instead, so a locked file is reported as Unusable and not as Corrupt.
std::optional<Verdict> Mismatch(const QueryResult& result, const std::vector<std::string>& expected,
                                const std::string& reason) {
    if (result.code != SQLITE_OK) {
        return Verdict{
            IsAccessError(result.code) ? Verdict::Kind::Unusable : Verdict::Kind::Corrupt,
            result.error};
    }
    if (result.rows == expected) {
        return std::nullopt;
    }
    // Name what does not belong, a few rows at most: quick_check can list a hundred problems.
    std::string detail;
    int named = 0;
    for (const std::string& row : result.rows) {
        // Rows table|kv, table|a and index|b against the expected table|kv add ": table|a,
        // index|b" to the reason. With no unexpected row, as when one is missing, the reason
        // stands alone.
        if (named < 3 && std::find(expected.begin(), expected.end(), row) == expected.end()) {
            detail += (named++ ? ", " : ": ") + row;
        }
    }
    return Verdict{Verdict::Kind::Corrupt, reason + detail};
}

Verdict Judge(sqlite3* db) {
    // This check comes first because the later ones read the schema. A file that is not a database
    // fails here with SQLITE_NOTADB, which is no access error, and so counts as corrupt.
    if (auto verdict =
            Mismatch(Query(db, "PRAGMA quick_check"), {"ok"}, "integrity check failed")) {
        return *verdict;
    }
    const QueryResult tables = Query(db, "SELECT type, name FROM sqlite_schema");
    // A failed query also has no rows, so the code is tested too; the failure then falls through
    // to Mismatch, which sorts it into Corrupt or Unusable.
    if (tables.code == SQLITE_OK && tables.rows.empty()) {
        return {};  // a new file
    }
    if (auto verdict = Mismatch(tables, {"table|kv"}, "it holds more than the kv table")) {
        return *verdict;
    }
    const char* shape =
        "SELECT ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'kv'";
    if (auto verdict =
            Mismatch(Query(db, shape), {"2|1|1"}, "its kv table is not strict and without rowid")) {
        return *verdict;
    }
    // kCreateTable does not spell out NOT NULL for key, yet its flag is 1 here, because WITHOUT
    // ROWID makes primary key columns NOT NULL.
    const char* columns =
        "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid";
    if (auto verdict = Mismatch(Query(db, columns), {"key|TEXT|1|1", "value|ANY|1|0"},
                                "its kv table has the wrong columns")) {
        return *verdict;
    }
    return {};
}

// Resolves to whole seconds, so two calls within one second give the same text; AsideName adds a
// counter for that case.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link still counts as taken. A failed
    // lookup yields a type other than not_found and counts as taken as well.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// The first `<name>.corrupt-<stamp>[-N]` free for the file and all its companions.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    for (int counter = 0;; ++counter) {
        const fs::path candidate = counter == 0 ? base : base + "-" + std::to_string(counter);
        bool free = !Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            free = free && !Exists(candidate.string() + suffix);
        }
        // The name is free just at this moment; another process may still take it, and then
        // RenameNoReplace fails instead of overwriting.
        if (free) {
            return candidate;
        }
    }
}

// Never replaces an existing file, so a concurrent mover cannot clobber an earlier aside copy.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string* error) {
    // RENAME_NOREPLACE makes the kernel test and rename in one step, which a separate existence
    // check could not do.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    *error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
    return false;
}

// Moves the file and its companions aside; on failure the file stays where it was or the error
// names what moved.
bool MoveAside(const fs::path& file, const std::string& reason, std::string* error) {
    const fs::path aside = AsideName(file);
    // The main file goes first, so a failure here means nothing has moved yet.
    if (!RenameNoReplace(file, aside, error)) {
        return false;
    }
    // The companions take the same new base name because SQLite finds them by name; a -wal left
    // behind could hold commits the moved file lacks and would sit next to the fresh database.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (Exists(companion) && !RenameNoReplace(companion, aside.string() + suffix, error)) {
            *error += " (" + file.string() + " was already moved to " + aside.string() + ")";
            return false;
        }
    }
    std::fprintf(stderr,
                 "settings store: %s is not a usable settings file (%s). Moved it to %s and "
                 "started with fresh settings.\n",
                 file.c_str(), reason.c_str(), aside.c_str());
    return true;
}

}  // namespace

void SettingsFile::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SettingsFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SettingsFile> SettingsFile::Open(const fs::path& file, std::string* message) {
    const auto fail = [&](const std::string& text) -> std::unique_ptr<SettingsFile> {
        if (message) {
            *message = "settings store " + file.string() + ": " + text;
        }
        return nullptr;
    };
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so ec decides whether
    // it failed.
    if (file.has_parent_path() && !fs::create_directories(file.parent_path(), ec) && ec) {
        return fail("cannot create folder " + file.parent_path().string() + ": " + ec.message());
    }
    if (fs::is_directory(file, ec)) {
        return fail("it is a folder");
    }
    Database db;
    std::string error = Connect(file, db);
    if (!error.empty()) {
        return fail(error);
    }
    Verdict verdict = Judge(db.get());
    if (verdict.kind == Verdict::Kind::Corrupt) {
        // The connection is closed before the rename, so SQLite no longer has the file open under
        // its old name.
        db.reset();
        if (!MoveAside(file, verdict.reason, &error)) {
            return fail(error);
        }
        if (error = Connect(file, db); !error.empty()) {
            return fail(error);
        }
        // Another process may have put a file at this path in the meantime, so the content is
        // judged again. A second Corrupt verdict is not moved aside; it fails just below.
        verdict = Judge(db.get());
    }
    if (verdict.kind != Verdict::Kind::Usable) {
        return fail(verdict.reason);
    }
    // Switching to WAL writes to the file, so it has to wait until the verdict is Usable.
    const QueryResult journal = Query(db.get(), "PRAGMA journal_mode=WAL");
    if (journal.code != SQLITE_OK) {
        return fail(journal.error);
    }
    if (journal.rows != std::vector<std::string>{"wal"}) {
        return fail("its file system cannot hold a WAL journal");
    }
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
        if (QueryResult result = Query(db.get(), sql); result.code != SQLITE_OK) {
            return fail(result.error);
        }
    }
    // Checkpoint on close again, so a closed store is one file a player can copy.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Preparing resolves table names, so the kv table must exist by now. The upsert replaces the
    // value in place when the key is already there.
    Statement upsert = Prepare(db.get(),
                               "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement select = Prepare(db.get(), "SELECT value FROM kv WHERE key = ?1");
    Statement erase = Prepare(db.get(), "DELETE FROM kv WHERE key = ?1");
    if (!upsert || !select || !erase) {
        return fail(sqlite3_errmsg(db.get()));
    }
    return std::unique_ptr<SettingsFile>(new SettingsFile(file, std::move(db), std::move(upsert),
                                                          std::move(select), std::move(erase)));
}

std::string SettingsFile::Connect(const fs::path& file, Database& db) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle must be closed
    // too, so it is owned before the code is checked. It is null when memory ran out, hence
    // sqlite3_errstr below.
    db.reset(raw);
    if (opened != SQLITE_OK) {
        return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(opened);
    }
    // SQLite may fall back to read-only access when the file denies writing and still report
    // success, so the first save would otherwise be what reveals it.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return "the file is read-only";
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Closing must not checkpoint a WAL into a file that may yet be moved aside untouched.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {};
}

SettingsFile::Statement SettingsFile::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long. On
    // failure the result is null, which Open checks.
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

fs::path SettingsFile::DefaultPath() {
    const fs::path tail = fs::path("skirmish") / "settings.db";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / tail;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        // With neither HOME nor a user entry, the path becomes relative to the working directory.
        home = user ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / tail;
}

SettingsFile::SettingsFile(fs::path path, Database db, Statement upsert, Statement select,
                           Statement erase)
    : path_(std::move(path)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      select_(std::move(select)),
      erase_(std::move(erase)) {}

SettingsFile::~SettingsFile() {
    // Whoever observes may already be gone while the store closes.
    observer_ = nullptr;
    // Runs in the destructor body, while the database and statements are still alive. Whatever
    // fails now is lost with the map.
    FlushUnsaved();
}

void SettingsFile::SetInt(std::string_view key, int value) {
    Write(key, Value(value));
}

void SettingsFile::SetFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which the table refuses; say so here rather than as a write
    // error.
    if (std::isnan(value)) {
        std::fprintf(stderr, "settings store: refused NaN for \"%.*s\"; kept the old value.\n",
                     static_cast<int>(key.size()), key.data());
        return;
    }
    Write(key, Value(value));
}

void SettingsFile::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

int SettingsFile::GetInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> value = Read(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

float SettingsFile::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<Value> value = Read(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

bool SettingsFile::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

void SettingsFile::Write(std::string_view key, std::optional<Value> value) {
    // With nothing pending, the write goes straight to the database and enters the map just on
    // failure. Otherwise it must replace the pending entry first: if volume = 3 is waiting and 5
    // were committed directly, the retry would bring 3 back.
    if (unsaved_.empty()) {
        if (!Commit(key, value)) {
            unsaved_.emplace(key, value);
        }
        return;
    }
    unsaved_.insert_or_assign(std::string(key), value);
    FlushUnsaved();
}

void SettingsFile::FlushUnsaved() {
    // Entries go out in key order, each in its own transaction, and leave the map after their
    // commit. Stopping at the first failure keeps the rest for later and makes a held lock cost
    // one busy timeout, not one per key.
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it)) {
        if (!Commit(it->first, it->second)) {
            return;
        }
    }
}

bool SettingsFile::Commit(std::string_view key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    // SQLITE_STATIC means SQLite does not copy the key, so its bytes must stay alive through the
    // step below.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(statement, 2, *number);
        } else {
            sqlite3_bind_double(statement, 2, std::get<float>(*value));
        }
    }
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        // Reported before the reset, while the connection's message still describes this step.
        ReportError(code, "save", key, "the game keeps it in memory and retries on the next write");
    }
    // Needed on success and failure alike, since a statement that has been stepped must be reset
    // before it can be bound again.
    sqlite3_reset(statement);
    if (code != SQLITE_DONE) {
        return false;
    }
    lastReportedError_ = SQLITE_OK;
    if (value && observer_) {
        observer_(key, std::visit([](auto stored) { return static_cast<double>(stored); }, *value));
    }
    return true;
}

std::optional<SettingsFile::Value> SettingsFile::Read(std::string_view key) const {
    // A pending delete is an entry holding an empty optional, so the key reads as absent even
    // while the file still has it.
    if (const auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) {
        return unsaved->second;
    }
    sqlite3_stmt* statement = select_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<Value> value;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        // Text, blobs and integers past 32 bits come from other writers and read as absent.
        const int type = sqlite3_column_type(statement, 0);
        if (type == SQLITE_FLOAT) {
            // A float widened to double on save comes back exactly; a finer double from another
            // writer is rounded.
            value = static_cast<float>(sqlite3_column_double(statement, 0));
        } else if (const sqlite3_int64 number = sqlite3_column_int64(statement, 0);
                   type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                   number <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(number);
        }
    } else if (code != SQLITE_DONE) {
        ReportError(code, "read", key, "the default is used");
    }
    // Ends the read transaction; left open, it would keep an old snapshot and hold back WAL
    // checkpoints.
    sqlite3_reset(statement);
    return value;
}

void SettingsFile::ReportError(int code, std::string_view action, std::string_view key,
                               std::string_view outcome) const {
    const int primary = code & 0xff;
    // Compares with the last reported code alone: disk full, disk full, I/O error, disk full
    // prints three messages. A successful commit clears it, a successful read does not.
    if (primary == lastReportedError_) {
        return;
    }
    lastReportedError_ = primary;
    std::fprintf(stderr, "settings store: could not %.*s \"%.*s\" in %s: %s (%.*s).\n",
                 static_cast<int>(action.size()), action.data(), static_cast<int>(key.size()),
                 key.data(), path_.c_str(), sqlite3_errmsg(db_.get()),
                 static_cast<int>(outcome.size()), outcome.data());
}

}  // namespace sk
