#include "platform/BackgroundCommits.h"

#include <utility>

namespace engine {

BackgroundCommits::BackgroundCommits(const std::filesystem::path& file) : _store(file), _thread([this] { Run(); }) {}

BackgroundCommits::~BackgroundCommits() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackgroundCommits::Commit(SettingsWrite write) {
    {
        std::lock_guard lock(_mutex);
        _waiting = std::move(write);
    }
    _changed.notify_all();
}

void BackgroundCommits::Flush() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_writing; });
}

std::vector<Result<StoreCommit>> BackgroundCommits::TakeResults() {
    std::lock_guard lock(_mutex);
    return std::exchange(_results, {});
}

void BackgroundCommits::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // What is still waiting goes to disk before the thread stops.
        _changed.wait(lock, [this] { return _waiting || _stopping; });
        if (!_waiting) {
            return;
        }
        const SettingsWrite write = std::move(*_waiting);
        _waiting.reset();
        _writing = true;
        lock.unlock();
        Result<StoreCommit> result = _store.Commit(write);
        lock.lock();
        _writing = false;
        _results.push_back(std::move(result));
        _changed.notify_all();
    }
}

} // namespace engine
