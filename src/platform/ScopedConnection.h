#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// What a connection asks of the list it was made by. The list owns it; connections hold it weakly, so
/// a connection that outlives its list disconnects nothing and does no harm.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};

/// One subscription (an input stage, a destroy listener, an event handler). It ends when the connection
/// is destroyed, reset or disconnected, so a subscriber that keeps its connection as a member is
/// unsubscribed with it. Move-only; an empty connection disconnects nothing.
class [[nodiscard]] ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<ConnectionSource> source, std::uint64_t id) : _source(std::move(source)), _id(id) {}
    ScopedConnection(ScopedConnection&& other) noexcept
        : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _source = std::move(other._source);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (_id == 0) {
            return;
        }
        if (const std::shared_ptr<ConnectionSource> source = _source.lock()) {
            source->Disconnect(_id);
        }
        _source.reset();
        _id = 0;
    }
    /// True until disconnected; also true while the list it came from has already gone.
    bool Connected() const { return _id != 0; }

private:
    std::weak_ptr<ConnectionSource> _source;
    std::uint64_t _id = 0;
};

} // namespace engine
