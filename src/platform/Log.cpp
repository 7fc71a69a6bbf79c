#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

struct LogState {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t written = 0;
    bool echo = true;
    std::vector<std::string> recent;
};

LogState& State() {
    static LogState state;
    return state;
}

// The recent tail is only a window for dumps and tests; a long headless run must not grow it forever.
constexpr std::size_t kMaxRecentLines = 10000;

void OpenFile(LogState& state) {
    std::error_code error;
    state.written = std::filesystem::exists(state.path, error) ? std::filesystem::file_size(state.path, error) : 0;
    if (error) {
        state.written = 0;
    } else if (state.written >= state.maxBytes) {
        std::filesystem::rename(state.path, state.path.string() + ".1", error);
        state.written = 0;
    }
    state.file.open(state.path, std::ios::app);
}

} // namespace

void Log::Write(std::string_view line) {
    if (State().echo) {
#ifdef __ANDROID__
        // An app's standard error goes nowhere on the phone; logcat is where it is read.
        __android_log_print(ANDROID_LOG_INFO, "xianxia", "%.*s", static_cast<int>(line.size()), line.data());
#else
        std::cerr << line << '\n';
#endif
    }
    Trace(line);
}

void Log::Trace(std::string_view line) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file << line << '\n';
        state.file.flush();
        state.written += line.size() + 1;
        if (state.written >= state.maxBytes) {
            state.file.close();
            OpenFile(state);
        }
    }
    if (state.recent.size() >= kMaxRecentLines) {
        state.recent.erase(state.recent.begin(), state.recent.begin() + kMaxRecentLines / 2);
    }
    state.recent.emplace_back(line);
}

void Log::SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& state = State();
    state.file.close();
    state.path = path;
    state.maxBytes = maxBytes;
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        OpenFile(state);
    }
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

std::vector<std::string> Log::TakeRecent() {
    std::vector<std::string> lines;
    lines.swap(State().recent);
    return lines;
}

} // namespace engine
