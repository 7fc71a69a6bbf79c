#include "platform/StoreLock.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

StoreLock::StoreLock(const std::filesystem::path& store) {
    const std::string file = store.string() + ".lock";
    _fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Log::Write("settings: cannot make the lock file " + file + ": " + std::strerror(errno));
        return;
    }
    if (flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::Taken : State::Unavailable;
    if (_state == State::Unavailable) {
        Log::Write("settings: cannot lock " + file + ": " + std::strerror(errno));
    }
    close(_fd);
    _fd = -1;
}

StoreLock::~StoreLock() {
    if (_fd >= 0) {
        close(_fd); // lets the lock go
    }
}

} // namespace engine
