#pragma once

#include "platform/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// The headless driver's script language: one command a line, "#" starts a comment, coordinates in
// world units. See docs/script-driver.md.

/// Stands for a file: `--script -` reads standard input, `dump -` writes to standard output.
inline constexpr std::string_view kStandardStream = "-";

/// The longest script file, and the longest line of one read from standard input: far beyond any
/// script written by hand or by a tool, short of what would exhaust a phone's memory.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;

struct PressCommand {
    float x = 0, y = 0;
};
struct MoveCommand {
    float x = 0, y = 0;
};
struct ReleaseCommand {};
struct TapCommand {
    float x = 0, y = 0;
};
struct DragCommand {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
/// The mouse wheel, in notches: positive away from the player (closer), negative towards (wider).
struct WheelCommand {
    float x = 0, y = 0, notches = 0;
};
/// The view dragged with the right mouse button, or with two fingers side by side.
struct PanCommand {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
/// Two fingers around X,Y moving from `from` to `to` world units apart (as seen when they come down).
struct PinchCommand {
    float x = 0, y = 0, from = 0, to = 0;
};
struct WaitCommand {
    double seconds = 0;
};
struct FramesCommand {
    int count = 0;
};
struct ClickCommand {
    std::string name;
};
/// Text typed on the keyboard into the text field that has the focus.
struct TypeCommand {
    std::string text;
};
/// Presses of the keyboard's erase key (Backspace), each taking off the last character of the field.
struct EraseCommand {
    int count = 0;
};
struct SaveCommand {};
struct ScreenshotCommand {
    std::filesystem::path path;
};
struct DumpCommand {
    std::filesystem::path path;
};
/// What the phone tells the app: it goes out of sight, comes back, or is short of memory.
enum class AppEvent { Background, Foreground, LowMemory, Back };
struct AppCommand {
    AppEvent event = AppEvent::Background;
};

using ScriptAction = std::variant<PressCommand, MoveCommand, ReleaseCommand, TapCommand, DragCommand, WheelCommand,
                                  PanCommand, PinchCommand, WaitCommand, FramesCommand, ClickCommand, SaveCommand,
                                  ScreenshotCommand, DumpCommand, AppCommand, TypeCommand, EraseCommand>;

struct ScriptCommand {
    int line = 0;
    ScriptAction action;
};

/// The commands of a script, or "file:line: reason" for its first bad line (then nothing runs).
using ScriptParse = engine::Result<std::vector<ScriptCommand>>;

ScriptParse ParseScript(const std::string& text, const std::string& sourceName);

/// One line on its own, as the interactive driver reads them: a command, no command (a blank or comment
/// line), or the reason the line is malformed.
using ScriptLine = engine::Result<std::optional<ScriptAction>>;

ScriptLine ParseScriptLine(std::string_view line);

} // namespace app
