#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's diagnostic log: plain UTF-8 lines to stderr, an optional log file, and an in-memory
/// tail that the headless driver and the tests read back.
class Log {
public:
    static void Write(std::string_view line);
    /// A line for whoever debugs the rules (raw IDs, separators): kept in the log file and the tail the
    /// driver reads, but not shown on standard error, which is read by players and designers.
    static void Trace(std::string_view line);

    /// Opens (appending) the log file every later line is also written to; an empty path closes it.
    /// Once the file holds `maxBytes` it is renamed to "<path>.1" (replacing the one before) and a new
    /// file begins, so a player's log stays small enough to send with a bug report.
    static void SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
    static void SetEchoToStderr(bool echo);

    /// Lines written since the last call, oldest first.
    static std::vector<std::string> TakeRecent();
};

} // namespace engine
