#pragma once

#include "app/CommandLine.h"

#include <filesystem>

namespace engine {
class ResourceProvider;
} // namespace engine

namespace app {

/// The log line written once the first frame is on the screen, followed by the milliseconds since Run began.
inline constexpr const char* kFirstFrameLogPrefix = "first frame after ";

/// The program: reads the options, opens the window (or the offscreen one), lays out the table and
/// plays — frame by frame until it is closed, for a number of frames, or through a script.
class App {
public:
    App(CommandLine options, std::filesystem::path executable);

    /// The process's exit code: 0; 1 when the game cannot start, a script command fails, or the
    /// window or a screenshot fails. Reads the content folder (`--content`, or the one found beside
    /// the program; on Android the APK's assets) through SDL_RWops.
    int Run();
    /// The same on content from elsewhere: every table, picture, sound and font comes from `content`.
    int Run(const engine::ResourceProvider& content);

private:
    CommandLine _options;
    std::filesystem::path _executable;
};

} // namespace app
