#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Holds the settings file for this process alone: a second copy of the game on the same file would
/// replace the other's run with its own when it quits. The lock is an flock on "<store>.lock" beside
/// it, which the system lets go however the process ends, a kill included.
class StoreLock {
public:
    enum class State {
        Held,
        /// Another process holds it.
        Taken,
        /// The lock file cannot be made (a read-only folder); opening the store says what is wrong.
        Unavailable,
    };

    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State GetState() const { return _state; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
};

} // namespace engine
