#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// What a read of one key found: nothing when the key is absent, else the value as it is stored. A read
/// that failed is the Result's failure and says nothing about the key: callers must not treat it as
/// absent (and, say, write a fresh value over one they could not see).
struct StoredValue {
    /// The exact bytes when the key holds a string (or a blob).
    std::optional<std::string> text;
    /// The number when the key holds an integer.
    std::optional<std::int64_t> integer;

    bool Present() const { return text || integer; }
};

/// Changes to several keys that happen together or not at all.
class SettingsWrite {
public:
    SettingsWrite& SetString(std::string key, std::string value);
    SettingsWrite& SetInt(std::string key, int value);
    /// Copies the value under `from`, whatever its kind, to `to`; nothing when `from` is absent.
    SettingsWrite& Copy(std::string from, std::string to);
    SettingsWrite& Delete(std::string key);

private:
    friend class SettingsStore;
    enum class Kind { String, Int, Copy, Delete };
    struct Step {
        Kind kind;
        std::string key;
        std::string text;
        int number = 0;
    };
    std::vector<Step> _steps;
};

/// How a write went that did not fail (a failure is the Result's, with SQLite's message).
struct StoreCommit {
    /// Handed to a writer thread, which has not finished it yet (see BackgroundCommits).
    bool pending = false;
    /// The file had been deleted or replaced since it was opened, so this write went to the file now at
    /// its path (a new one when it was deleted).
    bool fileRemade = false;
};

/// Which file a path named when it was opened (device and inode); all zero for none.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// The stored settings: named strings and integers that outlive the process, kept in one SQLite file.
/// Every write is one transaction, so a crash or a kill leaves its keys with their old or their new
/// values. A store that could not be opened reads as failed and refuses writes; the reason is kept.
/// A file that is another program's database (or damaged) is refused and left untouched. A file
/// deleted or replaced while open is noticed at the next write, which goes to the file at the path.
/// One thread at a time.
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

    /// The value as it is stored (none when the key is absent), or SQLite's message.
    Result<StoredValue> Read(std::string_view key) const;

    // Shorthands for settings that fall back to a default; a failed read also gives the default.
    bool HasKey(std::string_view key) const;
    /// True only when the key could be read and holds nothing: a failed read is neither absent nor present.
    bool IsAbsent(std::string_view key) const;
    /// The string under `key`, or `defaultValue` when there is none or the key holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// The integer under `key`, or `defaultValue` when there is none or the key holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Opens the file at the path again when it is no longer the one opened (deleted or replaced);
    /// true when it did. Every commit does this first; a reader that must see the newest values calls it.
    bool FollowPath();

    /// All the changes in one transaction; nothing changes when it does not commit.
    [[nodiscard]] Result<StoreCommit> Commit(const SettingsWrite& write);

    /// Each is one transaction and returns false, with a log line, when the write did not happen.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);

private:
    class Query;

    void Open();
    /// Makes the table and the statements in a file that passed the look; sets `_openError` if not.
    void CreateTable();
    void Close();
    bool Apply(const SettingsWrite::Step& step);
    bool CommitLogged(const SettingsWrite& write, std::string_view action, std::string_view key);
    sqlite3_stmt* Prepare(const char* sql);

    std::filesystem::path _file;
    FileIdentity _identity;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _copy = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _openError;
};

} // namespace engine
