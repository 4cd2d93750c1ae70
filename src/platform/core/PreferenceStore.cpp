/*
 * Keeps string records in one SQLite table, prefs, through three prepared statements that live as
 * long as the connection. Open creates the folder and goes through OpenChecked, which has
 * OpenDatabase set up the connection and, when the integrity check does not answer "ok", rebuilds
 * the file from the rows it can still read. Opening reports failure by throwing
 * PreferenceStoreError, while later reads and writes log to Console and return nothing or false.
 * An empty path marks a store in memory. The connection is opened without SQLite's own locking, so
 * threads must not use one store at the same time.
 */
#include "platform/core/PreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"

namespace engine {

// One prepared statement, reset after every use so no read transaction stays open.
class PreferenceStore::Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            // The destructor does not run when a constructor throws, so the statement is finalized
            // here, after the message has been copied from the connection.
            const std::string message = sqlite3_errmsg(database);
            sqlite3_finalize(_statement);
            throw PreferenceStoreError(message);
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Bind(int index, std::string_view text) {
        // SQLite takes the length as an int, and a longer text would be cast to a wrong or
        // negative length.
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so text need not outlive this call.
        return sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    int Step() { return sqlite3_step(_statement); }
    void Reset() {
        // The result of the reset only repeats the error of the last step, which Step already
        // returned. Bindings survive a reset, so they are cleared separately and the copied key
        // and value are released.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    sqlite3_stmt* Raw() const { return _statement; }

    // Resets the statement however the call leaves.
    struct Use {
        explicit Use(Statement& statement) : _used(statement) {}
        ~Use() { _used.Reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        Statement& _used;
    };

private:
    sqlite3_stmt* _statement = nullptr;
};

namespace {

std::string PathText(const std::filesystem::path& path) { return path.empty() ? ":memory:" : path.string(); }

void Execute(sqlite3* database, const char* sql, const std::filesystem::path& path) {
    char* error = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error != nullptr ? error : sqlite3_errmsg(database);
        sqlite3_free(error);
        throw PreferenceStoreError("Cannot open the preference store " + PathText(path) + ": " + message);
    }
}

// Switches to WAL and answers the mode the database ended up in.
std::string JournalMode(sqlite3* database, const std::filesystem::path& path) {
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    int result = sqlite3_prepare_v2(database, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        mode = text != nullptr ? text : "";
    }
    const std::string message = sqlite3_errmsg(database);
    sqlite3_finalize(statement);
    if (result != SQLITE_ROW) {
        throw PreferenceStoreError("Cannot open the preference store " + PathText(path) + ": " + message);
    }
    return mode;
}

// The answer of a one-value PRAGMA, or nothing when it fails.
std::optional<std::string> PragmaText(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> answer;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer = text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    return answer;
}

// Every row a scan of the table still reaches, in table order; a scan stops at the first page it
// cannot read.
std::vector<std::pair<std::string, std::string>> ReadableRows(sqlite3* database) {
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // NOT INDEXED: the key's index may be what is damaged; the table itself is read.
    if (sqlite3_prepare_v2(database, "SELECT key, value FROM prefs NOT INDEXED", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite lets a TEXT PRIMARY KEY hold NULL, so both columns are tested. A NULL value
            // already counts as absent in GetString, so dropping the row loses nothing.
            if (sqlite3_column_type(statement, 0) == SQLITE_NULL || sqlite3_column_type(statement, 1) == SQLITE_NULL)
                continue;
            const auto text = [&](int column) {
                // The blob is fetched before its byte count, the order SQLite asks for, and the
                // count keeps text after an embedded NUL.
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_blob(statement, column));
                return std::string(bytes != nullptr ? bytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            };
            rows.emplace_back(text(0), text(1));
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// The first free name beside path for a copy of a damaged file: "<file>.damaged", ".damaged.2", ...
std::filesystem::path AsideName(const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += attempt == 1 ? ".damaged" : ".damaged." + std::to_string(attempt);
        std::error_code error;
        // The hundredth name is returned even when it is taken, which bounds the search;
        // OpenChecked copies with overwrite_existing, so that copy is then replaced.
        if (!std::filesystem::exists(candidate, error) || attempt >= 100) return candidate;
    }
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& path) {
    if (path.empty()) throw PreferenceStoreError("Cannot open the preference store: empty path");
    const std::filesystem::path parent = path.parent_path();
    // A bare file name has no parent and goes in the working directory. Folders that already exist
    // are not an error for create_directories.
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            throw PreferenceStoreError("Cannot create the folder " + parent.string() + " for the preference store " +
                                       path.string() + ": " + error.message());
        }
    }
    // "./" keeps a file literally named ":memory:" on disk.
    const std::string name = path.is_relative() ? (std::filesystem::path(".") / path).string() : path.string();
    return OpenChecked(name, path);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return OpenDatabase(":memory:", {}); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenChecked(const std::string& name,
                                                              const std::filesystem::path& path) {
    auto store = OpenDatabase(name, path);
    // The argument 1 stops the check at the first problem, since one is enough to start the
    // rebuild. A file that is no database at all does not get this far: OpenDatabase has already
    // thrown.
    const std::optional<std::string> check = PragmaText(store->_database, "PRAGMA integrity_check(1)");
    if (check == "ok") return store;

    // Damaged: keep the file as found, then start a sound one with every record still readable,
    // so one bad page costs the records on it and not the whole store.
    const std::string problem = check ? *check : sqlite3_errmsg(store->_database);
    std::vector<std::pair<std::string, std::string>> rows = ReadableRows(store->_database);
    const std::filesystem::path aside = AsideName(path);
    std::error_code error;
    std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing, error);
    // The log can hold commits not yet folded into the main file, so it is copied too, under the
    // matching name SQLite looks for. The store stays open meanwhile, because closing the last
    // connection folds in the log and deletes it.
    std::filesystem::path wal = path;
    wal += "-wal";
    if (!error && std::filesystem::exists(wal)) {
        std::filesystem::path asideWal = aside;
        asideWal += "-wal";
        std::filesystem::copy_file(wal, asideWal, std::filesystem::copy_options::overwrite_existing, error);
    }
    // Without a complete copy nothing may be deleted, so the damaged store is returned unchanged.
    if (error) {
        Console::Error("Preference store " + path.string() + " is damaged (" + problem +
                       ") and cannot be copied aside (" + error.message() + "); it is used as it is");
        return store;
    }
    // The connection has to be closed before its files are removed. The log and its shared-memory
    // index go as well, since SQLite could take a leftover log for part of the new database.
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = path;
        file += suffix;
        std::filesystem::remove(file, error);
    }
    store = OpenDatabase(name, path);
    std::size_t kept = 0;
    // One transaction for all rows, because with synchronous=FULL each separate write would wait
    // for the disk. If a key was scanned twice, SetString's upsert leaves the later value.
    Execute(store->_database, "BEGIN", path);
    for (const auto& [key, value] : rows) {
        if (store->SetString(key, value)) ++kept;
    }
    Execute(store->_database, "COMMIT", path);
    Console::Error("Preference store " + path.string() + " was damaged (" + problem + "); it is kept as " +
                   aside.string() + " and the " + std::to_string(kept) + " records still readable are in use");
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDatabase(const std::string& name, std::filesystem::path path) {
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &database, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed. It is null only when it could not be allocated, and closing null does nothing.
        const std::string message = database != nullptr ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close(database);
        throw PreferenceStoreError("Cannot open the preference store " + PathText(path) + ": " + message);
    }
    try {
        // Waits up to 2000 ms for another connection's lock before a statement fails as busy; set
        // first so that the statements below run under it.
        sqlite3_busy_timeout(database, 2000);
        // A file that is not a database fails here, at its first read.
        const std::string mode = JournalMode(database, path);
        // A store in memory cannot use WAL, so its empty path keeps it from warning each time.
        if (!path.empty() && mode != "wal") {
            Console::Warning("Preference store " + path.string() + " runs in journal mode \"" + mode +
                             "\" (WAL is unavailable here); writes stay transactional");
        }
        // FULL: a committed write also survives a power cut, not only a killed process.
        Execute(database, "PRAGMA synchronous=FULL", path);
        // Each save adds a page or two to the log; folding it back into the file every few pages
        // (and cutting the file back) keeps a nearly full disk from filling up with old pages.
        Execute(database, "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536", path);
        Execute(database, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)", path);
        // The store owns the connection once its constructor has returned. If the constructor
        // throws, the catch below still closes it.
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(database, std::move(path)));
    } catch (const PreferenceStoreError&) {
        sqlite3_close(database);
        throw;
    }
}

PreferenceStore::PreferenceStore(sqlite3* database, std::filesystem::path path)
    : _database(database), _path(std::move(path)) {
    try {
        // Preparing checks the SQL against the schema, so prefs must exist by now; OpenDatabase
        // creates it just before.
        _select = std::make_unique<Statement>(_database, "SELECT value FROM prefs WHERE key = ?1");
        _upsert = std::make_unique<Statement>(
            _database,
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        _delete = std::make_unique<Statement>(_database, "DELETE FROM prefs WHERE key = ?1");
    } catch (const PreferenceStoreError& error) {
        _select.reset();
        _upsert.reset();
        _delete.reset();
        // The caller closes the database on this path.
        throw PreferenceStoreError("Cannot open the preference store " + PathText(_path) + ": " + error.what());
    }
}

PreferenceStore::~PreferenceStore() {
    // sqlite3_close refuses to close while a prepared statement exists, and members are destroyed
    // only after this body, so the statements go first.
    _select.reset();
    _upsert.reset();
    _delete.reset();
    sqlite3_close(_database);
}

PreferenceStore& PreferenceStore::Default() {
    // Opened once, on the first call, which also fixes the path for the rest of the run. If the
    // fallback throws as well, the exception reaches the caller and the next call tries again.
    static std::unique_ptr<PreferenceStore> store = [] {
        const std::filesystem::path path = DataFolder::Get() / "prefs.db";
        try {
            return Open(path);
        } catch (const PreferenceStoreError& error) {
            Console::Error(std::string(error.what()) + "; settings and progress will not be kept this run");
            return OpenInMemory();
        }
    }();
    return *store;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    // Declared before the bind so that every return below resets the statement and ends its read
    // transaction.
    Statement::Use use(*_select);
    if (!_select->Bind(1, key)) return std::nullopt;
    const int result = _select->Step();
    if (result != SQLITE_ROW) {
        // SQLITE_DONE without a row just means the key is absent, so it is not logged.
        if (result != SQLITE_DONE) {
            Console::Error("Preference store " + PathText(_path) + ": cannot read \"" + std::string(key) +
                           "\": " + sqlite3_errmsg(_database));
        }
        return std::nullopt;
    }
    sqlite3_stmt* raw = _select->Raw();
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL) return std::nullopt;
    // This pointer is valid only until the statement is reset, so the text is copied into the
    // returned string first. The size comes from SQLite, which keeps embedded NULs.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const int size = sqlite3_column_bytes(raw, 0);
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(size));
}

// Reads the whole value, so a NULL value or a failed read, which GetString logs, also answers
// false.
bool PreferenceStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Two rounds at most: the second runs only after a full-disk error on a store with a file. The
    // mask keeps the low byte, SQLite's primary code, so extended variants of that error match
    // too.
    for (int attempt = 0;; ++attempt) {
        Statement::Use use(*_upsert);
        if (!_upsert->Bind(1, key) || !_upsert->Bind(2, value)) break;
        const int result = _upsert->Step();
        if (result == SQLITE_DONE) return true;
        // A full disk may be full of log pages the file no longer needs: fold them in, cut the
        // log and try once more.
        if ((result & 0xff) != SQLITE_FULL || attempt > 0 || _path.empty()) break;
        // The failed upsert must let go of its transaction first, or the checkpoint would find
        // this same connection in its way.
        _upsert->Reset();
        // The result is not needed: the second attempt shows whether space was gained, and attempt
        // > 0 ends the loop if it was not.
        sqlite3_wal_checkpoint_v2(_database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    ReportWriteFailure("save", key);
    return false;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    Statement::Use use(*_delete);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it returns true.
    if (!_delete->Bind(1, key) || _delete->Step() != SQLITE_DONE) {
        ReportWriteFailure("delete", key);
        return false;
    }
    return true;
}

void PreferenceStore::ReportWriteFailure(std::string_view what, std::string_view key) const {
    // sqlite3_errmsg describes the connection's most recent failure, so this has to run before
    // another statement is executed on it.
    Console::Error("Preference store " + PathText(_path) + ": cannot " + std::string(what) + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(_database));
}

}  // namespace engine
