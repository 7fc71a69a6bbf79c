#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {

struct LogState {
    std::ofstream file;
    bool echo = true;
    std::vector<std::string> recent;
};

LogState& State() {
    static LogState state;
    return state;
}

// The recent tail is only a window for dumps and tests; a long headless run must not grow it forever.
constexpr std::size_t kMaxRecentLines = 10000;

} // namespace

void Log::Write(std::string_view line) {
    LogState& state = State();
    if (state.echo) {
        std::cerr << line << '\n';
    }
    if (state.file.is_open()) {
        state.file << line << '\n';
        state.file.flush();
    }
    if (state.recent.size() >= kMaxRecentLines) {
        state.recent.erase(state.recent.begin(), state.recent.begin() + kMaxRecentLines / 2);
    }
    state.recent.emplace_back(line);
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    state.file.close();
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        state.file.open(path, std::ios::app);
    }
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

std::vector<std::string> Log::TakeRecent() {
    std::vector<std::string> lines;
    lines.swap(State().recent);
    return lines;
}

} // namespace engine
