#pragma once

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Result.h"
#include "platform_sdl/PointerEvents.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// The options of `xianxia`.
struct CommandLine {
    /// No window and no sound card: offscreen video, the software renderer, silent audio.
    bool headless = false;
    /// Run this many frames, then exit; without it the game runs until it is closed.
    std::optional<int> frames;
    /// Where to save the last frame as a PNG.
    std::filesystem::path screenshot;
    std::filesystem::path content;
    std::filesystem::path store;
    std::optional<std::uint64_t> seed;
    std::filesystem::path script;
    std::filesystem::path loadRun;
    /// The deployment settings file; without it "deploy.json" of the content folder, if there is one.
    std::filesystem::path deploy;
    /// Start a new run (year 1, no card on the table) instead of continuing the stored one.
    bool newRun = false;
    std::filesystem::path checkContent;
    /// What plays a script's pointer commands: SDL mouse events, or SDL finger events as on a phone.
    engine::PointerDevice pointer = engine::PointerDevice::Mouse;
    /// After every frame, check that the table and the saved run agree; the first problem ends the game.
    bool checkInvariants = false;
    /// Headless only: every frame lasts this many 60ths of a second of the simulated clock.
    int speed = 1;
    /// The window's size in points; without it 1280x720, headless 1920x1080.
    std::optional<engine::Vec2> windowSize;
    /// A notch or the system's bars to lay out around, in pixels of each edge (a phone reports its own).
    engine::ScreenInsets safeArea{};
    bool help = false;
};

/// Reads the arguments after the program name; `--name value` and `--name=value` both work. A failure
/// says which option was wrong and why.
engine::Result<CommandLine> ParseCommandLine(std::span<const std::string_view> args);
std::string_view Usage();

} // namespace app
