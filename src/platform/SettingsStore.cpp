#include "platform/SettingsStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <limits>

namespace engine {

/// One use of a prepared statement: binds the key, steps, and resets the statement when it ends.
class SettingsStore::Query {
public:
    Query(sqlite3_stmt* statement, std::string_view key) : _statement(statement) {
        sqlite3_bind_text(_statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    ~Query() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void Bind(std::string_view text) {
        sqlite3_bind_text(_statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int value) { sqlite3_bind_int64(_statement, 2, value); }

    /// The stored value's type (SQLITE_TEXT, SQLITE_INTEGER), or 0 when the key is absent.
    int StepForValue() { return sqlite3_step(_statement) == SQLITE_ROW ? sqlite3_column_type(_statement, 0) : 0; }
    std::string Text() const {
        return {reinterpret_cast<const char*>(sqlite3_column_text(_statement, 0)),
                static_cast<std::size_t>(sqlite3_column_bytes(_statement, 0))};
    }
    sqlite3_int64 Integer() const { return sqlite3_column_int64(_statement, 0); }

    bool StepToEnd() { return sqlite3_step(_statement) == SQLITE_DONE; }

private:
    sqlite3_stmt* _statement;
};

SettingsStore::SettingsStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        _openError = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
    } else {
        sqlite3_busy_timeout(_db, 2000);
        // WAL with FULL sync: a committed write survives power loss, an interrupted one leaves no trace.
        // The value column has no declared type, so a string stays a string and an integer an integer.
        char* error = nullptr;
        if (sqlite3_exec(_db,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                         nullptr, nullptr, &error) != SQLITE_OK) {
            _openError = error != nullptr ? error : sqlite3_errmsg(_db);
            sqlite3_free(error);
        } else {
            _select = Prepare("SELECT value FROM settings WHERE key = ?1");
            _upsert = Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
            _delete = Prepare("DELETE FROM settings WHERE key = ?1");
        }
    }
    if (!_openError.empty()) {
        Log::Write("settings: cannot open " + file.string() + ": " + _openError);
        Close();
    }
}

SettingsStore::~SettingsStore() { Close(); }

sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (_openError.empty() && sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        _openError = sqlite3_errmsg(_db);
    }
    return statement;
}

void SettingsStore::Close() {
    for (sqlite3_stmt* statement : {_select, _upsert, _delete}) {
        sqlite3_finalize(statement);
    }
    _select = _upsert = _delete = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return IsOpen() && Query(_select, key).StepForValue() != 0;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (IsOpen()) {
        Query query(_select, key);
        if (query.StepForValue() == SQLITE_TEXT) {
            return query.Text();
        }
    }
    return std::string(defaultValue);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (IsOpen()) {
        Query query(_select, key);
        if (query.StepForValue() == SQLITE_INTEGER) {
            const sqlite3_int64 value = query.Integer();
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return static_cast<int>(value);
            }
        }
    }
    return defaultValue;
}

template <class Value>
bool SettingsStore::Upsert(std::string_view key, Value value) {
    if (!IsOpen()) {
        return false;
    }
    Query query(_upsert, key);
    query.Bind(value);
    return Finish(query, "store", key);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) { return Upsert(key, value); }

bool SettingsStore::SetInt(std::string_view key, int value) { return Upsert(key, value); }

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) {
        return false;
    }
    Query query(_delete, key);
    return Finish(query, "delete", key);
}

// A single statement outside BEGIN ... COMMIT runs as its own transaction: it happens whole or not at all.
bool SettingsStore::Finish(Query& query, std::string_view action, std::string_view key) {
    if (query.StepToEnd()) {
        return true;
    }
    Log::Write("settings: cannot " + std::string(action) + " " + std::string(key) + ": " + sqlite3_errmsg(_db));
    return false;
}

} // namespace engine
