#include "platform/SettingsStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <limits>
#include <sys/stat.h>

namespace engine {

SettingsWrite& SettingsWrite::SetString(std::string key, std::string value) {
    _steps.push_back({Kind::String, std::move(key), std::move(value), 0});
    return *this;
}

SettingsWrite& SettingsWrite::SetInt(std::string key, int value) {
    _steps.push_back({Kind::Int, std::move(key), {}, value});
    return *this;
}

SettingsWrite& SettingsWrite::Copy(std::string from, std::string to) {
    // A copy step keeps its source in the key field and its destination in the text field; Apply
    // binds them in that order.
    _steps.push_back({Kind::Copy, std::move(from), std::move(to), 0});
    return *this;
}

SettingsWrite& SettingsWrite::Delete(std::string key) {
    _steps.push_back({Kind::Delete, std::move(key), {}, 0});
    return *this;
}

/// One use of a prepared statement: binds the key, steps, and resets the statement when it ends.
class SettingsStore::Query {
public:
    // The text is bound with its length, so the view needs no terminator, and SQLITE_TRANSIENT
    // makes SQLite take its own copy, so the view need not outlive the call.
    Query(sqlite3_stmt* statement, std::string_view key) : _statement(statement) {
        sqlite3_bind_text(_statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    ~Query() {
        // The statement is shared by later calls. Without the reset a select that returned a row
        // would stay open and hold its read lock; a reset alone keeps the bindings, so they are
        // cleared too.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void Bind(std::string_view text) {
        sqlite3_bind_text(_statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int value) { sqlite3_bind_int64(_statement, 2, value); }

    int Step() { return sqlite3_step(_statement); }
    int ValueType() const { return sqlite3_column_type(_statement, 0); }
    std::string Bytes() const {
        // Asked as a blob, so a stored text comes back byte for byte, whatever its encoding.
        const void* bytes = sqlite3_column_blob(_statement, 0);
        // The size is asked after the blob, because fetching the blob may convert the value and
        // change its length. The bytes are copied here, since SQLite's pointer dies with the next
        // step or reset.
        return {static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(_statement, 0))};
    }
    sqlite3_int64 Integer() const { return sqlite3_column_int64(_statement, 0); }

    // Only SQLITE_DONE counts as success; a busy store, a constraint or an I/O error all give
    // false.
    bool StepToEnd() { return Step() == SQLITE_DONE; }

private:
    sqlite3_stmt* _statement;
};

namespace {

/// What a look at an opened file found before anything is written, so that a file that belongs to
/// someone else is left as it was found: `foreign` says why it is not a settings file of this game,
/// `error` why it could not be read (then nothing is known about it). Both empty for a settings file
/// of the game or an empty one.
struct FileVerdict {
    std::string foreign;
    std::string error;
};

FileVerdict LookAt(sqlite3* db) {
    bool hasSettings = false;
    bool hasOther = false;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &query, nullptr) !=
        SQLITE_OK) {
        return {.foreign = {}, .error = sqlite3_errmsg(db)};
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(query)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        (std::string_view(name != nullptr ? name : "") == "settings" ? hasSettings : hasOther) = true;
    }
    sqlite3_finalize(query);
    if (step != SQLITE_DONE) {
        return {.foreign = {}, .error = sqlite3_errmsg(db)};
    }
    if (hasOther && !hasSettings) {
        return {.foreign = "it holds another program's tables and no settings table", .error = {}};
    }
    if (hasSettings) {
        std::vector<std::string> columns;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('settings')", -1, &query, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            }
        }
        sqlite3_finalize(query);
        if (columns != std::vector<std::string>{"key", "value"}) {
            return {.foreign = "its settings table has other columns than key and value", .error = {}};
        }
    }
    // A write-ahead log left by another database is applied on opening; what it leaves is checked here.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &query, nullptr) != SQLITE_OK) {
        return {.foreign = {}, .error = sqlite3_errmsg(db)};
    }
    FileVerdict verdict;
    if (sqlite3_step(query) != SQLITE_ROW) {
        verdict.error = sqlite3_errmsg(db);
    } else if (const std::string check = reinterpret_cast<const char*>(sqlite3_column_text(query, 0)); check != "ok") {
        verdict.foreign = "the file is damaged (" + check + ")";
    }
    sqlite3_finalize(query);
    return verdict;
}

FileIdentity IdentityOf(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        return {};
    }
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

SettingsStore::SettingsStore(const std::filesystem::path& file) : _file(file) {
    Open();
}

void SettingsStore::Open() {
    _openError.clear();
    if (sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        _openError = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
    } else {
        sqlite3_busy_timeout(_db, 2000);
        // No checkpoint on closing until the file has passed the look, so a refused file and a log
        // beside it stay as they were found.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (const FileVerdict verdict = LookAt(_db); !verdict.foreign.empty()) {
            _openError = "not this game's settings file, left as it is: " + verdict.foreign;
        } else if (!verdict.error.empty()) {
            _openError = "cannot be read, left as it is: " + verdict.error;
        } else {
            sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            CreateTable();
        }
    }
    if (!_openError.empty()) {
        Log::Write("settings: cannot open " + _file.string() + ": " + _openError);
        Close();
        return;
    }
    _identity = IdentityOf(_file);
}

void SettingsStore::CreateTable() {
    // WAL with FULL sync: a committed write survives power loss, an interrupted one leaves no trace.
    // The value column has no declared type, so a string stays a string and an integer an integer.
    char* error = nullptr;
    if (sqlite3_exec(_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        _openError = error != nullptr ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        return;
    }
    _select = Prepare("SELECT value FROM settings WHERE key = ?1");
    _upsert = Prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    _copy = Prepare("INSERT OR REPLACE INTO settings (key, value) SELECT ?2, value FROM settings WHERE key = ?1");
    _delete = Prepare("DELETE FROM settings WHERE key = ?1");
}

bool SettingsStore::FollowPath() {
    const FileIdentity now = IdentityOf(_file);
    if (now == _identity) {
        return false;
    }
    const bool vanished = now == FileIdentity{};
    Log::Write("settings: " + _file.string() + (vanished ? " was deleted" : " was replaced by another file") +
               " while the game ran; the settings are written to " + (vanished ? "a new file there" : "that file"));
    Close();
    if (vanished) {
        // What the vanished file's log and index held belongs to it, not to the file made in its place.
        std::error_code ignored;
        std::filesystem::remove(_file.string() + "-wal", ignored);
        std::filesystem::remove(_file.string() + "-shm", ignored);
    }
    Open();
    return true;
}

SettingsStore::~SettingsStore() {
    Close();
}

sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (_openError.empty() &&
        sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        _openError = sqlite3_errmsg(_db);
    }
    return statement;
}

void SettingsStore::Close() {
    // Statements go before the handle, because sqlite3_close refuses to close a connection that
    // still has unfinalized ones. Null pointers are accepted by both calls, so this also serves a
    // half-opened store and a second call.
    for (sqlite3_stmt* statement : {_select, _upsert, _copy, _delete}) {
        sqlite3_finalize(statement);
    }
    _select = _upsert = _copy = _delete = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

Result<StoredValue> SettingsStore::Read(std::string_view key) const {
    if (!IsOpen()) {
        return Failure("the settings file is not open: " + _openError);
    }
    Query query(_select, key);
    StoredValue value;
    switch (query.Step()) {
    case SQLITE_DONE:
        return value;
    case SQLITE_ROW:
        if (query.ValueType() == SQLITE_INTEGER) {
            value.integer = query.Integer();
        } else {
            value.text = query.Bytes();
        }
        return value;
    default:
        return Failure(sqlite3_errmsg(_db));
    }
}

bool SettingsStore::HasKey(std::string_view key) const {
    const Result<StoredValue> value = Read(key);
    return value && value->Present();
}

bool SettingsStore::IsAbsent(std::string_view key) const {
    const Result<StoredValue> value = Read(key);
    return value && !value->Present();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    Result<StoredValue> value = Read(key);
    return value && value->text ? std::move(*value->text) : std::string(defaultValue);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Result<StoredValue> value = Read(key);
    if (value && value->integer && *value->integer >= std::numeric_limits<int>::min() &&
        *value->integer <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*value->integer);
    }
    return defaultValue;
}

// Runs one queued step inside the transaction Commit has opened. Copying from or deleting an
// absent key touches no row but still ends in SQLITE_DONE, so it does not fail the commit.
bool SettingsStore::Apply(const SettingsWrite::Step& step) {
    using Kind = SettingsWrite::Kind;
    switch (step.kind) {
    case Kind::String: {
        Query query(_upsert, step.key);
        query.Bind(step.text);
        return query.StepToEnd();
    }
    case Kind::Int: {
        Query query(_upsert, step.key);
        query.Bind(step.number);
        return query.StepToEnd();
    }
    case Kind::Copy: {
        Query query(_copy, step.key);
        query.Bind(step.text);
        return query.StepToEnd();
    }
    case Kind::Delete:
        return Query(_delete, step.key).StepToEnd();
    }
    return false;
}

Result<StoreCommit> SettingsStore::Commit(const SettingsWrite& write) {
    const bool remade = FollowPath();
    if (!IsOpen()) {
        return Failure("the settings file is not open: " + _openError);
    }
    // IMMEDIATE takes the write lock first, so a busy store fails here and not halfway through.
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < write._steps.size(); ++i) {
        ok = Apply(write._steps[i]);
    }
    ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        return StoreCommit{.fileRemade = remade};
    }
    Failure failed(sqlite3_errmsg(_db));
    if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return failed;
}

bool SettingsStore::CommitLogged(const SettingsWrite& write, std::string_view action, std::string_view key) {
    const Result<StoreCommit> result = Commit(write);
    if (!result) {
        Log::Write("settings: cannot " + std::string(action) + " " + std::string(key) + ": " +
                   result.Error().Message());
    }
    return result.Ok();
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    // The temporary write lives until the end of this full expression, so the reference that the
    // builder returns stays valid through the commit.
    return CommitLogged(SettingsWrite().SetString(std::string(key), std::string(value)), "store", key);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return CommitLogged(SettingsWrite().SetInt(std::string(key), value), "store", key);
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return CommitLogged(SettingsWrite().Delete(std::string(key)), "delete", key);
}

} // namespace engine
