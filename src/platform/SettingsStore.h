#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The stored settings: named strings and integers that outlive the process, kept in one SQLite file.
/// Every write is its own transaction, so a crash or a kill leaves each key with its old or its new
/// value. A store that could not be opened reads as empty and refuses writes; the reason is kept.
class SettingsStore {
public:
    /// Opens or creates the file; the app passes a file in the user's data folder.
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    /// Why the file could not be opened; empty when it was.
    const std::string& OpenError() const { return _openError; }

    bool HasKey(std::string_view key) const;
    /// The string under `key`, or `defaultValue` when there is none or the key holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// The integer under `key`, or `defaultValue` when there is none or the key holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Each returns false, with a log line, when the write did not happen.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);

private:
    class Query;

    void Close();
    template <class Value>
    bool Upsert(std::string_view key, Value value);
    bool Finish(Query& query, std::string_view action, std::string_view key);
    sqlite3_stmt* Prepare(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _openError;
};

} // namespace engine
