#pragma once

#include "platform/ScopedConnection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Callbacks called in the order they were connected. Each `Connect` hands back the connection that
/// removes it again. A callback may connect or disconnect others, itself included, while the list is
/// being called: one connected then waits for the next call, one disconnected is not called again.
template <class... Args>
class CallbackList {
public:
    CallbackList() : _state(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    ScopedConnection Connect(std::function<void(Args...)> callback) {
        const std::uint64_t id = _state->nextId++;
        _state->entries.push_back({id, std::move(callback)});
        return ScopedConnection(_state, id);
    }

    void operator()(Args... args) const {
        // Kept alive here: a callback may end the object that owns this list.
        const std::shared_ptr<State> state = _state;
        ++state->calling;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: a callback that connects another may move the entries.
            if (std::function<void(Args...)> callback = state->entries[i].callback) {
                callback(args...);
            }
        }
        if (--state->calling == 0) {
            state->Compact();
        }
    }

    bool Empty() const {
        return std::none_of(_state->entries.begin(), _state->entries.end(),
                            [](const Entry& entry) { return bool(entry.callback); });
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> callback;
    };
    struct State final : ConnectionSource {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int calling = 0;

        void Disconnect(std::uint64_t id) override {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
            if (it == entries.end()) {
                return;
            }
            // Emptied rather than erased while callbacks run, so the walk's indices stay valid.
            it->callback = nullptr;
            if (calling == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& entry) { return !entry.callback; });
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace engine
