#pragma once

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
    static void SetFile(const std::filesystem::path& path);
    static void SetEchoToStderr(bool echo);

    /// Lines written since the last call, oldest first.
    static std::vector<std::string> TakeRecent();
};

} // namespace engine
