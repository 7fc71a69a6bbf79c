#pragma once

#include "app/CommandLine.h"

#include <filesystem>

namespace app {

/// The program: reads the options, opens the window (or the offscreen one), builds the scene and runs
/// frames until it is closed or the asked number of frames has run, then saves the screenshot.
class App {
public:
    App(CommandLine options, std::filesystem::path executable);

    /// The process's exit code: 0, or 1 when the window or the screenshot failed.
    int Run();

private:
    CommandLine _options;
    std::filesystem::path _executable;
};

} // namespace app
