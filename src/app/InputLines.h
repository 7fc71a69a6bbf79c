#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

/// The lines of a descriptor (a pipe, a terminal, a file) as they arrive. Each read waits for a whole
/// line, the end of the input or the wake descriptor becoming readable, whichever comes first.
class InputLines {
public:
    /// `wakeFd` (or -1 for none) ends the waiting when it becomes readable, e.g. `StopSignalWakeFd()`.
    /// A line longer than `maxLineBytes` ends the input (see TooLong), so an endless one is not kept.
    InputLines(int fd, int wakeFd, std::size_t maxLineBytes) : _fd(fd), _wakeFd(wakeFd), _maxLineBytes(maxLineBytes) {}

    /// The next line without its "\n"; a last line the input ends without one counts too. Nothing at
    /// the end of the input, on a read error, once the wake descriptor is readable, or past a line
    /// that is too long.
    std::optional<std::string> Next();
    /// Whether the input ended at a line longer than the limit.
    bool TooLong() const { return _tooLong; }

private:
    /// Waits for input or a wake-up; false after a wake-up.
    bool ReadMore();

    int _fd;
    int _wakeFd;
    std::size_t _maxLineBytes;
    std::string _pending;
    bool _ended = false;
    bool _tooLong = false;
};

} // namespace app
