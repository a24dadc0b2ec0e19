// The key-value save store kept in one SQLite database file.
#include "Platform/Sqlite/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "Engine/Log.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// The companion files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* Companions[] = {"-journal", "-wal", "-shm"};

constexpr const char* IntTag = "int";
constexpr const char* BoolTag = "bool";
constexpr const char* StringTag = "string";

bool exists(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    char text[32] = "unknown-time";
    if (const std::tm* utc = std::gmtime(&now)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", utc);
    return text;
}

// Renames `path` and its companions to a name that no earlier moved-aside file has; never
// overwrites and never deletes. A companion left behind would be replayed into the fresh file,
// so failing to move one fails the whole move.
bool moveAside(const std::string& path, std::string& target, std::string& why) {
    const std::string base = path + ".corrupt-" + utcStamp();
    for (int attempt = 1;; ++attempt) {
        target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = exists(target);
        for (const char* companion : Companions) taken = taken || exists(target + companion);
        if (!taken) break;
    }
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        why = error.message();
        return false;
    }
    for (const char* companion : Companions) {
        if (!exists(path + companion)) continue;
        fs::rename(path + companion, target + companion, error);
        if (error) {
            why = "its file " + path + companion + ": " + error.message();
            return false;
        }
    }
    return true;
}

// False for a non-empty file that does not start as every SQLite database does. Checked before
// SQLite opens the file because SQLite clears away a journal or log beside a file it cannot read,
// and those belong with the damaged file when it is moved aside.
bool looksLikeDatabase(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0 || error) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;                                // unreadable: SQLite says why
    static constexpr char Header[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char start[sizeof Header] = {};
    in.read(start, sizeof start);
    return in.gcount() == sizeof start && std::equal(start, start + sizeof start, Header);
}

bool isPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Why the player's own permissions keep the game from a file that is there (it cannot be read),
// or "" when they do not. Such a file is intact: it must stay where it is, not be taken for damaged.
std::string readPermissionProblem(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return "";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "";
    }
    const int why = errno;
    return isPermissionError(why) ? std::string("it cannot be read: ") + std::strerror(why) : "";
}

// Why the game cannot write in `folder` (SQLite keeps its journal there during every write), or "".
std::string folderWriteProblem(const fs::path& folder) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return "";
    const int why = errno;
    return isPermissionError(why) ? "its folder " + folder.string() + " cannot be written: " + std::strerror(why) : "";
}

// SQLite's message, with the system's reason when it has one ("unable to open database file: Permission denied").
// A column's value as text: a blob as an SQL blob literal (x'00ff'), since its bytes need not be text.
std::string columnText(sqlite3_stmt* query, int column) {
    if (sqlite3_column_type(query, column) != SQLITE_BLOB) {
        const unsigned char* text = sqlite3_column_text(query, column);
        return std::string(text ? reinterpret_cast<const char*>(text) : "",
                           static_cast<size_t>(sqlite3_column_bytes(query, column)));
    }
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(query, column));
    const int size = sqlite3_column_bytes(query, column);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "x'";
    for (int i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text + "'";
}

// Why a write failed, in the player's words where SQLite's are misleading: a disk that fills up at the
// first write shows as "disk I/O error" (the write-ahead log could not grow).
std::string writeReason(sqlite3* db, int rc) {
    const int system = sqlite3_system_errno(db);
    if ((rc & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "the disk is full";
    return sqlite3_errmsg(db);
}

std::string sqliteReason(sqlite3* db, int rc) {
    if (!db) return sqlite3_errstr(rc);
    std::string text = sqlite3_errmsg(db);
    if (const int system = sqlite3_system_errno(db); system != 0 && (rc & 0xff) == SQLITE_CANTOPEN)
        text += std::string(": ") + std::strerror(system);
    return text;
}

// Whether another process is writing the database now: it holds the lock SQLite takes for the
// whole of a write (the pending and reserved bytes of its lock range), and its journal is live.
bool writeLockHeld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;  // SQLite's pending byte; the reserved byte follows it
    lock.l_len = 2;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);  // this process holds no lock on the file while the store is being opened
    return held;
}

// A journal beside the file that no running write owns: a run ended during a write, and opening
// the file plays the journal back. Checked around the look so that a write starting and ending
// in between is not taken for one.
bool hasJournalOfEndedRun(const std::string& path) {
    if (writeLockHeld(path)) return false;
    const bool journal = exists(path + "-journal");
    return journal && !writeLockHeld(path);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Binds text; an empty view may carry a null pointer, which SQLite would store as NULL.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& folder) {
    const fs::path directory = folder.empty() ? fs::path(".") : fs::path(folder);
    _path = (directory / FileName).string();

    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        Engine::Log::error("The save folder " + directory.string() + " cannot be created (" + error.message() +
                           "); nothing the game saves in this run will be kept.");
        return;
    }

    std::string why;
    const bool fileExisted = exists(_path);
    // An empty file is what a first start leaves until its first write, and what a second copy of
    // the game starting at the same moment finds; only one left so for a while is worth a line.
    const auto aWhileAgo = fs::file_time_type::clock::now() - std::chrono::seconds(10);
    const bool leftEmpty = fileExisted && fs::is_regular_file(_path, error) && fs::file_size(_path, error) == 0 &&
                           !error && fs::last_write_time(_path, error) < aWhileAgo && !error;
    const bool hadJournal = hasJournalOfEndedRun(_path);
    const OpenResult result = open(why);
    if (result == OpenResult::OPENED) {
        // Neither is a fault of the file, but the player may wonder where a game went.
        if (leftEmpty)
            Engine::Log::info("The save file " + _path +
                              " is empty (nothing was ever saved in it); a new game starts in it.");
        else if (hadJournal && !exists(_path + "-journal"))
            Engine::Log::info("The save file " + _path +
                              " had the journal of an unfinished write beside it (the game ended during a save); "
                              "the write was undone and the last whole save is kept.");
        return;
    }
    close();
    if (result == OpenResult::FAILED) {
        Engine::Log::error("The save file " + _path + (fileExisted ? " cannot be used (" : " cannot be created (") +
                           why + (fileExisted ? "); it is left as it is and" : ");") +
                           " nothing the game saves in this run will be kept.");
        return;
    }

    std::string target;
    std::string moveWhy;
    if (!moveAside(_path, target, moveWhy)) {
        Engine::Log::error("The save file " + _path + " is damaged (" + why + ") and cannot be moved aside (" +
                           moveWhy + "); it is left as it is and nothing the game saves in this run will be kept.");
        return;
    }
    _movedAsidePath = target;
    std::string freshWhy;
    if (open(freshWhy) != OpenResult::OPENED) {
        close();
        Engine::Log::error("The save file " + _path + " is damaged (" + why + ") and was moved to " + target +
                           ", but a fresh one cannot be started (" + freshWhy +
                           "); nothing the game saves in this run will be kept.");
        return;
    }
    Engine::Log::warning("The save file " + _path + " is damaged (" + why + "); it was moved to " + target +
                         " and a fresh save file was started.");
}

SqliteKeyValueStore::~SqliteKeyValueStore() { close(); }

void SqliteKeyValueStore::close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    // Back to one file: the log is folded in and removed. Another copy of the game still holding the
    // file keeps it in log mode, and the last one to close does this.
    if (_db && sqlite3_db_readonly(_db, "main") == 0)
        sqlite3_exec(_db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
    _db = nullptr;
    _values.clear();
    _unreadable.clear();
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::open(std::string& why) {
    const bool fileExisted = exists(_path);
    const fs::path folder = fs::path(_path).parent_path();
    why = readPermissionProblem(_path);
    if (!why.empty()) return OpenResult::FAILED;
    // What a failure to open means depends on whether the folder lets the game in at all.
    const std::string folderProblem = folderWriteProblem(folder);
    const auto openFailure = [&](int rc) {
        const int primary = rc & 0xff;
        if (!folderProblem.empty() && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY)) {
            why = folderProblem;
            return OpenResult::FAILED;
        }
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::DAMAGED;
        // A path that exists but cannot be opened at all (a folder in the file's place) is as
        // useless to the game as a damaged file; one that does not exist is a folder problem.
        return fileExisted && primary == SQLITE_CANTOPEN ? OpenResult::DAMAGED : OpenResult::FAILED;
    };
    if (!looksLikeDatabase(_path)) {
        why = "it is not a database";
        return OpenResult::DAMAGED;
    }
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = sqliteReason(_db, rc);
        return openFailure(rc);
    }
    // Another copy of the game may hold the file for a moment; wait for it rather than give up.
    sqlite3_busy_timeout(_db, BusyTimeoutMs);

    // The first read of the file: this is where "not a database" shows.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) why = sqliteReason(_db, rc);
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return openFailure(rc);
    if (verdict != "ok") {
        why = "it fails its integrity check";
        return OpenResult::DAMAGED;
    }

    // FULL: every commit is synced, so that it survives a power cut (the log mode is set below).
    if (sqlite3_exec(_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(_db);
        return OpenResult::FAILED;
    }

    OpenResult result = checkSchema(why, false);
    if (result != OpenResult::OPENED) return result;

    rc = sqlite3_prepare_v2(_db,
                            "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &_upsert, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(_db);
        return OpenResult::FAILED;
    }

    result = loadRows(why);
    if (result != OpenResult::OPENED) return result;

    // The game writes at every turn end, so a commit must be cheap as well as lasting. While the store
    // is open it keeps a write-ahead log: a commit appends to the log and syncs it once, where a
    // rollback journal costs a new file, two syncs and a sync of the folder. Closing folds the log back
    // and returns the file to rollback mode (`close`), so between runs the store is one file again.
    // Set only on a file that is kept (one moved aside as damaged stays exactly as it was found), and
    // not where the log cannot be made (a folder the game may not write): the file then stays in
    // rollback mode, which is no reason to refuse it.
    if (folderProblem.empty()) sqlite3_exec(_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);

    if (sqlite3_db_readonly(_db, "main") == 1 || !folderProblem.empty()) {
        _writeFailureReported = true;
        Engine::Log::error("The save file " + _path + " cannot be written (" +
                           (folderProblem.empty() ? std::string("it is read-only") : folderProblem) +
                           "); the game starts from what it holds, but nothing saved in this run will be kept.");
    }
    return OpenResult::OPENED;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::checkSchema(std::string& why, bool createdTable) {
    sqlite3_stmt* query = nullptr;
    // One statement, so that both answers come from the same moment: another copy of the game may
    // be making the table right now.
    int rc = sqlite3_prepare_v2(_db,
                                "SELECT (SELECT type FROM sqlite_master WHERE name = 'kv' COLLATE NOCASE), "
                                "(SELECT count(*) FROM sqlite_master)",
                                -1, &query, nullptr);
    std::string kind;
    bool found = false;
    bool schemaIsEmpty = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(query)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(query, 0);
        found = text != nullptr;
        kind = text ? reinterpret_cast<const char*>(text) : "";
        schemaIsEmpty = sqlite3_column_int64(query, 1) == 0;
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(_db);
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return (rc & 0xff) == SQLITE_CORRUPT ? OpenResult::DAMAGED : OpenResult::FAILED;

    if (!found) {
        if (createdTable) {
            why = "its table of values cannot be made";
            return OpenResult::FAILED;
        }
        // Someone else's database at our path is theirs to keep: it is moved aside, not added to.
        if (!schemaIsEmpty) {
            why = "it holds no table of the game's values, only others";
            return OpenResult::DAMAGED;
        }
        // Another copy of the game starting at the same moment may create the table first.
        if (sqlite3_exec(_db,
                         "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(_db);
            return OpenResult::FAILED;
        }
        return checkSchema(why, true);
    }

    // The table must be exactly ours: the key as its primary key, then the type tag and the value.
    why = "its table of values is malformed";
    if (kind != "table") return OpenResult::DAMAGED;
    rc = sqlite3_prepare_v2(_db, "PRAGMA table_info(kv)", -1, &query, nullptr);
    if (rc != SQLITE_OK) return OpenResult::DAMAGED;
    const char* expected[] = {"key", "type", "value"};
    int columns = 0;
    bool matches = true;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(query, 1);
        const bool isKey = sqlite3_column_int(query, 5) != 0;
        if (columns >= 3 || !name || std::string(reinterpret_cast<const char*>(name)) != expected[columns] ||
            isKey != (columns == 0))
            matches = false;
        ++columns;
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE || !matches || columns != 3) return OpenResult::DAMAGED;
    return OpenResult::OPENED;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::loadRows(std::string& why) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, type, value FROM kv", -1, &query, nullptr);
    std::string damagedKeys;
    int damaged = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(query, 0)));
            const unsigned char* tagText = sqlite3_column_text(query, 1);
            const std::string tag = tagText ? reinterpret_cast<const char*>(tagText) : "";
            const int valueType = sqlite3_column_type(query, 2);
            const sqlite3_int64 number = sqlite3_column_int64(query, 2);

            if (tag == IntTag && valueType == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                _values.set(key, static_cast<int>(number));
            } else if (tag == BoolTag && valueType == SQLITE_INTEGER && (number == 0 || number == 1)) {
                _values.set(key, number == 1);
            } else if (tag == StringTag && valueType == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
                _values.set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(query, 2))));
            } else {
                // One odd row is no reason to give up the rest: it reads as its default until the
                // game writes the key again, and its text is kept for the game to set aside.
                damagedKeys += (damaged++ ? ", " : "") + quoted(key);
                _unreadable.push_back({key, columnText(query, 2)});
            }
        }
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(_db);
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return (rc & 0xff) == SQLITE_CORRUPT ? OpenResult::DAMAGED : OpenResult::FAILED;
    if (damaged > 0)
        Engine::Log::warning("The save file " + _path + " holds unreadable values under " + damagedKeys +
                             "; they read as their defaults until saved again.");
    return OpenResult::OPENED;
}

bool SqliteKeyValueStore::write(std::string_view key, const StoredValue& value) {
    // The copy in memory always takes the value, so the rest of the run sees it even if the disk
    // does not.
    _values.set(key, value);
    if (!_db) return false;

    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    bindText(_upsert, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        bindText(_upsert, 2, IntTag);
        sqlite3_bind_int(_upsert, 3, *number);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        bindText(_upsert, 2, BoolTag);
        sqlite3_bind_int(_upsert, 3, *flag ? 1 : 0);
    } else {
        bindText(_upsert, 2, StringTag);
        bindText(_upsert, 3, std::get<std::string>(value));
    }
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (rc == SQLITE_DONE) return true;
    // Once a run: on a nearly full disk small writes may pass between failing big ones, and a line
    // for every turn would bury the one that matters.
    if (!_writeFailureReported) {
        _writeFailureReported = true;
        Engine::Log::error("The save file " + _path + " cannot be written (" + writeReason(_db, rc) + "); \"" +
                           std::string(key) + "\" and later saves may be kept only until the game closes.");
    }
    return false;
}

bool SqliteKeyValueStore::setInt(std::string_view key, int value) { return write(key, value); }
bool SqliteKeyValueStore::setBool(std::string_view key, bool value) { return write(key, value); }
bool SqliteKeyValueStore::setString(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

int SqliteKeyValueStore::getInt(std::string_view key, int defaultValue) const {
    return _values.getInt(key, defaultValue);
}
bool SqliteKeyValueStore::getBool(std::string_view key, bool defaultValue) const {
    return _values.getBool(key, defaultValue);
}
std::string SqliteKeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    return _values.getString(key, defaultValue);
}
bool SqliteKeyValueStore::has(std::string_view key) const { return _values.has(key); }
std::vector<StoredEntry> SqliteKeyValueStore::entries() const { return _values.entries(); }
std::vector<StoredEntry> SqliteKeyValueStore::unreadableEntries() const { return _unreadable; }

}  // namespace Platform
