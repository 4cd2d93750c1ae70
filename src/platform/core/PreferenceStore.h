#pragma once

// The key/value preference store of text values, on SQLite: one table
// prefs(key TEXT PRIMARY KEY, value TEXT) in WAL mode. Every SetString and DeleteKey is one
// committed transaction before it returns, so killing the process afterwards loses nothing. The
// log is checkpointed every few pages, so it never holds much more than the data needs.
// Keys and values are bound as parameters, never spliced into SQL. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store could not be opened; what() names the path and the reason.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    // Opens (creating it and its parent folders when missing) the database file at path.
    // Throws PreferenceStoreError when the folder cannot be made or the file is no database. A
    // database that fails its integrity check is copied aside as "<file>.damaged" (".damaged.2",
    // ...), reported, and replaced by a sound one holding every record that could still be read.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path);
    // A private store that lives in memory only (tests).
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    // The process-wide store, DataFolder::Get()/prefs.db, opened at first use. When it cannot
    // be opened the error is logged and an in-memory store stands in, so the game still runs
    // (nothing on disk is touched or lost).
    static PreferenceStore& Default();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored text, or nothing when the key is absent (or holds SQL NULL).
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    // Stores value under key; false (and an error on the console) when the write failed, in
    // which case the earlier value stays.
    bool SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Removes key; true when the write succeeded (also when the key was absent).
    bool DeleteKey(std::string_view key);
    // The database file; empty for an in-memory store.
    const std::filesystem::path& Path() const { return _path; }

private:
    class Statement;
    PreferenceStore(sqlite3* database, std::filesystem::path path);
    static std::unique_ptr<PreferenceStore> OpenDatabase(const std::string& name, std::filesystem::path path);
    static std::unique_ptr<PreferenceStore> OpenChecked(const std::string& name, const std::filesystem::path& path);
    void ReportWriteFailure(std::string_view what, std::string_view key) const;

    sqlite3* _database;
    std::filesystem::path _path;
    std::unique_ptr<Statement> _select;
    std::unique_ptr<Statement> _upsert;
    std::unique_ptr<Statement> _delete;
};

}  // namespace engine
