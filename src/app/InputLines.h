#pragma once

#include <optional>
#include <string>

namespace app {

/// The lines of a descriptor (a pipe, a terminal, a file) as they arrive. Each read waits for a whole
/// line, the end of the input or the wake descriptor becoming readable, whichever comes first.
class InputLines {
public:
    /// `wakeFd` (or -1 for none) ends the waiting when it becomes readable, e.g. `StopSignalWakeFd()`.
    explicit InputLines(int fd, int wakeFd = -1) : _fd(fd), _wakeFd(wakeFd) {}

    /// The next line without its "\n"; a last line the input ends without one counts too. Nothing at
    /// the end of the input, on a read error, or once the wake descriptor is readable.
    std::optional<std::string> Next();

private:
    /// Waits for input or a wake-up; false after a wake-up.
    bool ReadMore();

    int _fd;
    int _wakeFd;
    std::string _pending;
    bool _ended = false;
};

} // namespace app
