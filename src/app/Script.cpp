#include "app/Script.h"

#include "platform/Concat.h"
#include "platform/DecimalText.h"
#include "platform/widgets/Utf8.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace app {

namespace {

// Splits at whitespace and knows no quoting, so a name or path with a space in it becomes two
// words and fails the argument count.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    if constexpr (std::is_floating_point_v<Number>) {
        const std::optional<Number> value = engine::ParseDecimal<Number>(text);
        out = value.value_or(out);
        return value.has_value();
    } else {
        // The number must fill the whole word: for "12x" from_chars reads 12 but stops before the
        // x, so the word is refused. `out` may have been overwritten by then, while the decimal
        // branch leaves it as it was.
        const char* end = text.data() + text.size();
        auto [ptr, error] = std::from_chars(text.data(), end, out);
        return error == std::errc() && ptr == end;
    }
}

/// A day of play: longer waits are typing mistakes, and their frame counts would not fit.
constexpr double kMaxWaitSeconds = 86400;
constexpr int kMaxFrames = 86400 * 60;
/// More presses of the erase key than any field holds characters.
constexpr int kMaxErases = 1000;

/// A whole number too large for its command, told apart from one that is no number at all.
template <class Number>
bool IsOutOfRange(const std::string& text) {
    // For an int, "99999999999" is made of digits but does not fit, so the message gains " in
    // range". Decimals get the plain message.
    if constexpr (std::is_integral_v<Number>) {
        Number value{};
        return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range;
    } else {
        return false;
    }
}

struct LineParser {
    const std::vector<std::string>& words;
    std::string error;

    bool Arity(std::size_t count) {
        // The command word is not an argument: "tap 5" has two words, so the message says that
        // 'tap' takes 2 arguments, got 1.
        if (words.size() - 1 != count) {
            error = engine::Concat("'", words[0], "' takes ", count, count == 1 ? " argument" : " arguments", ", got ",
                                   words.size() - 1);
            return false;
        }
        return true;
    }

    template <class Value>
    bool Number(std::size_t index, Value& out) {
        if (!ParseNumber(words[index], out)) {
            error = engine::Concat("'", words[index], "' is not a number",
                                   IsOutOfRange<Value>(words[index]) ? " in range" : "");
            return false;
        }
        return true;
    }

    template <class... Floats>
    bool Numbers(Floats&... out) {
        std::size_t index = 1;
        // Arity comes first because Number() indexes the words unchecked. The fold runs left to
        // right, so the arguments fill the fields in the order given and the first bad one stops
        // it with its own message.
        return Arity(sizeof...(out)) && (Number(index++, out) && ...);
    }

    /// A command of one whole number, its count, from `least` to `most`.
    template <class Command>
    std::optional<ScriptAction> Counted(int least, int most) {
        Command c;
        if (!Numbers(c.count)) {
            return std::nullopt;
        }
        if (c.count < least || c.count > most) {
            error = engine::Concat("'", words[0], "' needs a count from ", least, " to ", most);
            return std::nullopt;
        }
        return c;
    }

    std::optional<ScriptAction> Parse() {
        const std::string& verb = words[0];
        if (verb == "press") {
            PressCommand c;
            return Numbers(c.x, c.y) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "move") {
            MoveCommand c;
            return Numbers(c.x, c.y) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "tap") {
            TapCommand c;
            return Numbers(c.x, c.y) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "drag") {
            DragCommand c;
            return Numbers(c.x1, c.y1, c.x2, c.y2) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "wheel") {
            WheelCommand c;
            return Numbers(c.x, c.y, c.notches) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "pan") {
            PanCommand c;
            return Numbers(c.x1, c.y1, c.x2, c.y2) ? std::optional<ScriptAction>(c) : std::nullopt;
        }
        if (verb == "pinch") {
            PinchCommand c;
            if (!Numbers(c.x, c.y, c.from, c.to)) {
                return std::nullopt;
            }
            if (!(c.from > 0 && c.to > 0)) {
                error = "'pinch' needs two distances above 0";
                return std::nullopt;
            }
            return c;
        }
        if (verb == "release" || verb == "save") {
            if (!Arity(0)) {
                return std::nullopt;
            }
            return verb == "save" ? ScriptAction(SaveCommand{}) : ScriptAction(ReleaseCommand{});
        }
        if (verb == "wait") {
            WaitCommand c;
            if (!Numbers(c.seconds)) {
                return std::nullopt;
            }
            if (c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
                error = engine::Concat("'wait' needs a time from 0 to ", kMaxWaitSeconds, " seconds");
                return std::nullopt;
            }
            return c;
        }
        if (verb == "frames") {
            return Counted<FramesCommand>(0, kMaxFrames);
        }
        if (verb == "erase") {
            return Counted<EraseCommand>(1, kMaxErases);
        }
        if (verb == "click" || verb == "screenshot" || verb == "dump" || verb == "type") {
            if (!Arity(1)) {
                return std::nullopt;
            }
            if (verb == "click") {
                return ClickCommand{words[1]};
            }
            if (verb == "type") {
                return TypeCommand{words[1]};
            }
            if (verb == "screenshot") {
                return ScreenshotCommand{words[1]};
            }
            return DumpCommand{words[1]};
        }
        if (verb == "app") {
            if (!Arity(1)) {
                return std::nullopt;
            }
            static const std::map<std::string, AppEvent, std::less<>> events{{"background", AppEvent::Background},
                                                                             {"foreground", AppEvent::Foreground},
                                                                             {"lowmemory", AppEvent::LowMemory},
                                                                             {"back", AppEvent::Back}};
            if (const auto found = events.find(words[1]); found != events.end()) {
                return AppCommand{found->second};
            }
            error = "'app' takes background, foreground, lowmemory or back, not '" + words[1] + "'";
            return std::nullopt;
        }
        error = engine::Concat("unknown command '", verb, "'");
        return std::nullopt;
    }
};

} // namespace

ScriptLine ParseScriptLine(std::string_view line) {
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
        return std::optional<ScriptAction>();
    }
    LineParser parser{words, {}};
    std::optional<ScriptAction> action = parser.Parse();
    if (!action) {
        return engine::Failure(std::move(parser.error));
    }
    return action;
}

ScriptParse ParseScript(const std::string& text, const std::string& sourceName) {
    std::vector<ScriptCommand> commands;
    // An editor's byte-order mark is no part of the first command.
    std::istringstream in(std::string(engine::WithoutByteOrderMark(text)));
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        ScriptLine parsed = ParseScriptLine(line);
        if (!parsed) {
            return engine::Failure(parsed.Error().reason).In(sourceName).AtRow(lineNumber);
        }
        if (*parsed) {
            commands.push_back({lineNumber, std::move(**parsed)});
        }
    }
    return commands;
}

} // namespace app
