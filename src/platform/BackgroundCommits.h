#pragma once

#include "platform/SettingsStore.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

/// Commits to the settings file on a thread of its own, so the frame does not wait for the disk. It is
/// for writes that each replace all of what the one before wrote (the saved run): a write still waiting
/// when a newer one comes is dropped for it, so the newest snapshot wins and no older one lands after it.
/// Flush waits until every write handed over is on disk; the destructor flushes, so a save asked for is
/// never lost on the way out.
class BackgroundCommits {
public:
    /// Opens a connection of its own to the file (here, on the calling thread, which logs a failure).
    explicit BackgroundCommits(const std::filesystem::path& file);
    ~BackgroundCommits();
    BackgroundCommits(const BackgroundCommits&) = delete;
    BackgroundCommits& operator=(const BackgroundCommits&) = delete;

    /// Hands the write over and returns at once.
    void Commit(SettingsWrite write);
    void Flush();
    /// What the commits finished since the last call gave, oldest first.
    std::vector<Result<StoreCommit>> TakeResults();

private:
    void Run();

    SettingsStore _store;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<SettingsWrite> _waiting;
    bool _writing = false;
    bool _stopping = false;
    std::vector<Result<StoreCommit>> _results;
    // Last, so the thread starts once everything it uses is there.
    std::thread _thread;
};

} // namespace engine
