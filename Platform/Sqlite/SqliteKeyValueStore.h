// The key-value save store kept in one SQLite database file: one row per key, every write committed.
#pragma once

#include <string>

#include "Platform/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

/// Keeps the store in `<folder>/pipfold.sqlite` and serves reads from a copy held in memory.
///
/// Every set is its own transaction and has reached the disk when it returns (while the store is
/// open, through a write-ahead log beside the file, folded back in when it closes). Opening never fails
/// and never deletes anything: a file that cannot be opened, is not a database, fails its quick
/// check or has a malformed table is renamed to `pipfold.sqlite.corrupt-<UTC time>` (with its
/// journal) and a fresh file is started; when no file can be used at all the store keeps its values
/// in memory only. A file the player's permissions keep the game from (it cannot be read, or its
/// folder cannot be written) is intact: it stays where it is, and the log says why it is not used.
/// Each of these outcomes, and the first failed write of a run, gets one log line. A second copy of
/// the game on the same folder waits for the other's writes (`BusyTimeoutMs`) instead of failing.
class SqliteKeyValueStore : public KeyValueStore {
public:
    /// How long a write or the opening waits for another copy of the game that holds the file.
    static constexpr int BusyTimeoutMs = 5000;
    /// The database file's name inside the folder.
    static constexpr const char* FileName = "pipfold.sqlite";

    /// Opens (creating the folder and the file when missing) the store in `folder`.
    explicit SqliteKeyValueStore(const std::string& folder);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool setInt(std::string_view key, int value) override;
    bool setBool(std::string_view key, bool value) override;
    bool setString(std::string_view key, std::string_view value) override;

    int getInt(std::string_view key, int defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;

    bool has(std::string_view key) const override;
    std::vector<StoredEntry> entries() const override;
    std::vector<StoredEntry> unreadableEntries() const override;

    /// True when writes go to the database file (false: memory only, for this run).
    bool isPersistent() const { return _db != nullptr; }
    /// The database file's path (also when the store fell back to memory).
    const std::string& path() const { return _path; }
    /// Where a damaged file was moved at opening, or "" when none was.
    const std::string& movedAsidePath() const { return _movedAsidePath; }

private:
    enum class OpenResult { OPENED, DAMAGED, FAILED };

    OpenResult open(std::string& why);
    /// Checks the table of values, creating it in a database that holds nothing yet (`createdTable`:
    /// this call follows that creation, so a missing table now is a failure, not a reason to loop).
    OpenResult checkSchema(std::string& why, bool createdTable);
    OpenResult loadRows(std::string& why);
    void close();
    bool write(std::string_view key, const StoredValue& value);

    std::string _path;
    std::string _movedAsidePath;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    MemoryKeyValueStore _values;
    std::vector<StoredEntry> _unreadable;  // rows of the file that could not be read, as text
    bool _writeFailureReported = false;
};

}  // namespace Platform
