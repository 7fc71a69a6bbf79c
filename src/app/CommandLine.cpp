#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

// Six 60ths make a frame of 0.1 s, the tick of the craft timers: any longer and a timer would tick less
// often than its time asks.
constexpr int kMaxSpeed = 6;

// Succeeds only if the number fills the whole text: "12x" stops at the x and fails, as do an empty
// text, a leading space or plus sign, and a value too large for T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Larger than any screen, smaller than what a window or texture may be.
constexpr int kMaxWindowSide = 8192;
constexpr int kMaxInset = 1024;

/// Whole numbers from `least` to `most` separated by `separator`, exactly `count` of them.
bool ParseNumbers(std::string_view text, char separator, std::span<int> out, int least, int most) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t end = i + 1 < out.size() ? text.find(separator) : text.size();
        if (end == std::string_view::npos || !ParseNumber(text.substr(0, end), out[i]) || out[i] < least ||
            out[i] > most) {
            return false;
        }
        text = text.substr(std::min(text.size(), end + 1));
    }
    return true;
}

using Setter = std::function<engine::Result<void>(CommandLine&, std::string_view)>;

Setter Path(std::filesystem::path CommandLine::*field) {
    return [field](CommandLine& options, std::string_view value) {
        options.*field = std::filesystem::path(std::string(value));
        return engine::Result<void>();
    };
}

const std::map<std::string_view, Setter>& ValueOptions() {
    static const std::map<std::string_view, Setter> options{
        {"--frames",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             int frames = 0;
             if (!ParseNumber(v, frames) || frames < 1) {
                 return engine::Failure(std::string("--frames needs a whole number of at least 1, not \"") +
                                        std::string(v) + "\"");
             }
             o.frames = frames;
             return {};
         }},
        {"--seed",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             std::uint64_t seed = 0;
             if (!ParseNumber(v, seed)) {
                 return engine::Failure(std::string("--seed needs a whole number, not \"") + std::string(v) + "\"");
             }
             o.seed = seed;
             return {};
         }},
        {"--screenshot", Path(&CommandLine::screenshot)},
        {"--content", Path(&CommandLine::content)},
        {"--store", Path(&CommandLine::store)},
        {"--script", Path(&CommandLine::script)},
        {"--load-run", Path(&CommandLine::loadRun)},
        {"--deploy", Path(&CommandLine::deploy)},
        {"--check-content", Path(&CommandLine::checkContent)},
        {"--speed",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             int speed = 0;
             if (!ParseNumber(v, speed) || speed < 1 || speed > kMaxSpeed) {
                 return engine::Failure("--speed needs a whole number from 1 to " + std::to_string(kMaxSpeed) +
                                        ", not \"" + std::string(v) + "\"");
             }
             o.speed = speed;
             return {};
         }},
        {"--window-size",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             std::array<int, 2> size{};
             if (!ParseNumbers(v, 'x', size, 1, kMaxWindowSide)) {
                 return engine::Failure("--window-size needs WIDTHxHEIGHT in whole points from 1 to " +
                                        std::to_string(kMaxWindowSide) + ", not \"" + std::string(v) + "\"");
             }
             o.windowSize = engine::Vec2{static_cast<float>(size[0]), static_cast<float>(size[1])};
             return {};
         }},
        {"--safe-area",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             std::array<int, 4> insets{};
             if (!ParseNumbers(v, ',', insets, 0, kMaxInset)) {
                 return engine::Failure("--safe-area needs LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to " +
                                        std::to_string(kMaxInset) + ", not \"" + std::string(v) + "\"");
             }
             o.safeArea = {static_cast<float>(insets[0]), static_cast<float>(insets[1]), static_cast<float>(insets[2]),
                           static_cast<float>(insets[3])};
             return {};
         }},
        {"--pointer",
         [](CommandLine& o, std::string_view v) -> engine::Result<void> {
             if (v != "mouse" && v != "touch") {
                 return engine::Failure(std::string("--pointer needs mouse or touch, not \"") + std::string(v) + "\"");
             }
             o.pointer = v == "mouse" ? engine::PointerDevice::Mouse : engine::PointerDevice::Touch;
             return {};
         }},
    };
    return options;
}

} // namespace

engine::Result<CommandLine> ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if ((name == "--headless" || name == "--help" || name == "-h" || name == "--new-run") && !inlineValue) {
            (name == "--headless" ? options.headless : name == "--new-run" ? options.newRun : options.help) = true;
            continue;
        }
        if (name == "--check-invariants" && !inlineValue) {
            options.checkInvariants = true;
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            return engine::Failure("unknown option \"" + std::string(args[i]) + "\"");
        }
        if (!inlineValue && i + 1 >= args.size()) {
            return engine::Failure(std::string(name) + " needs a value");
        }
        const std::string_view value = inlineValue ? *inlineValue : args[++i];
        if (value.empty()) {
            return engine::Failure(std::string(name) + " needs a value");
        }
        TRY(option->second(options, value));
    }
    if (options.newRun && !options.loadRun.empty()) {
        return engine::Failure("--new-run and --load-run each choose the run to play; give one of them");
    }
    if (options.speed != 1 && !options.headless) {
        return engine::Failure("--speed needs --headless: a window runs on the real clock");
    }
    return options;
}

std::string_view Usage() {
    return "usage: xianxia [options]\n"
           "  --headless            no window and no sound card (offscreen, software renderer)\n"
           "  --frames N            run N frames, then exit\n"
           "  --screenshot PATH     save the last frame as a PNG\n"
           "  --content DIR         the content folder (default: found beside the program)\n"
           "  --store PATH          the settings database file\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --script FILE         play the commands of a script (- reads them from standard input)\n"
           "  --load-run FILE       start from a saved run, not at the start screen\n"
           "  --deploy FILE         the deployment settings (ad ids and secrets, the ad stand-in's path)\n"
           "  --new-run             start a new run, not at the start screen (the stored one is replaced at its first "
           "save)\n"
           "  --check-content DIR   check a content folder and exit\n"
           "  --pointer DEVICE      mouse (default) or touch: what plays the script's pointer commands\n"
           "  --speed N             headless: each frame lasts N/60 s (1 to 6), so the game runs N times as fast\n"
           "  --window-size WxH     the window's size in points (default 1280x720, headless 1920x1080)\n"
           "  --safe-area L,T,R,B   lay out around a notch or system bars taking these pixels of each edge\n"
           "  --check-invariants    check the table against the saved run after every frame; stop on a problem\n"
           "  --help                show this text\n";
}

} // namespace app
