#include "app/InputLines.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace app {

std::optional<std::string> InputLines::Next() {
    for (;;) {
        const std::size_t end = _pending.find('\n');
        if ((end == std::string::npos ? _pending.size() : end) > _maxLineBytes) {
            _tooLong = _ended = true;
            _pending.clear();
            return std::nullopt;
        }
        if (end != std::string::npos) {
            std::string line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return line;
        }
        if (_ended) {
            if (_pending.empty()) {
                return std::nullopt;
            }
            return std::exchange(_pending, {});
        }
        if (!ReadMore()) {
            return std::nullopt;
        }
    }
}

bool InputLines::ReadMore() {
    pollfd watched[2] = {{.fd = _fd, .events = POLLIN, .revents = 0}, {.fd = _wakeFd, .events = POLLIN, .revents = 0}};
    if (poll(watched, _wakeFd >= 0 ? 2 : 1, -1) < 0) {
        if (errno != EINTR) {
            _ended = true;
        }
        // After EINTR Next() simply loops and polls again.
        return true;
    }
    // Checked before reading, so a wake-up wins even when input is waiting too.
    if (_wakeFd >= 0 && watched[1].revents != 0) {
        return false;
    }
    char chunk[4096];
    const ssize_t got = read(_fd, chunk, sizeof chunk);
    if (got > 0) {
        _pending.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        _ended = true;
    }
    return true;
}

} // namespace app
