#include "platform/core/PreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"

namespace engine {

// One prepared statement, reset after every use so no read transaction stays open.
class PreferenceStore::Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(database);
            sqlite3_finalize(_statement);
            throw PreferenceStoreError(message);
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Bind(int index, std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
        return sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    int Step() { return sqlite3_step(_statement); }
    void Reset() {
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

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& path) {
    if (path.empty()) throw PreferenceStoreError("Cannot open the preference store: empty path");
    const std::filesystem::path parent = path.parent_path();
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
    return OpenDatabase(name, path);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return OpenDatabase(":memory:", {}); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDatabase(const std::string& name, std::filesystem::path path) {
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &database, flags, nullptr) != SQLITE_OK) {
        const std::string message = database != nullptr ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close(database);
        throw PreferenceStoreError("Cannot open the preference store " + PathText(path) + ": " + message);
    }
    try {
        sqlite3_busy_timeout(database, 2000);
        // A file that is not a database fails here, at its first read.
        const std::string mode = JournalMode(database, path);
        if (!path.empty() && mode != "wal") {
            Console::Warning("Preference store " + path.string() + " runs in journal mode \"" + mode +
                             "\" (WAL is unavailable here); writes stay transactional");
        }
        // FULL: a committed write also survives a power cut, not only a killed process.
        Execute(database, "PRAGMA synchronous=FULL", path);
        Execute(database, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)", path);
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(database, std::move(path)));
    } catch (const PreferenceStoreError&) {
        sqlite3_close(database);
        throw;
    }
}

PreferenceStore::PreferenceStore(sqlite3* database, std::filesystem::path path)
    : _database(database), _path(std::move(path)) {
    try {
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
    _select.reset();
    _upsert.reset();
    _delete.reset();
    sqlite3_close(_database);
}

PreferenceStore& PreferenceStore::Default() {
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
    Statement::Use use(*_select);
    if (!_select->Bind(1, key)) return std::nullopt;
    const int result = _select->Step();
    if (result != SQLITE_ROW) {
        if (result != SQLITE_DONE) {
            Console::Error("Preference store " + PathText(_path) + ": cannot read \"" + std::string(key) +
                           "\": " + sqlite3_errmsg(_database));
        }
        return std::nullopt;
    }
    sqlite3_stmt* raw = _select->Raw();
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    const int size = sqlite3_column_bytes(raw, 0);
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(size));
}

bool PreferenceStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Statement::Use use(*_upsert);
    if (!_upsert->Bind(1, key) || !_upsert->Bind(2, value) || _upsert->Step() != SQLITE_DONE) {
        ReportWriteFailure("save", key);
        return false;
    }
    return true;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    Statement::Use use(*_delete);
    if (!_delete->Bind(1, key) || _delete->Step() != SQLITE_DONE) {
        ReportWriteFailure("delete", key);
        return false;
    }
    return true;
}

void PreferenceStore::ReportWriteFailure(std::string_view what, std::string_view key) const {
    Console::Error("Preference store " + PathText(_path) + ": cannot " + std::string(what) + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(_database));
}

}  // namespace engine
