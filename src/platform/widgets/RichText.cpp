#include "platform/widgets/RichText.h"

#include "platform/widgets/Utf8.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Color>, 22> kNamedColors{{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts opaque and is overwritten only when eight digits are given.
    std::array<unsigned char, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits make one channel: "C8" gives 12 * 16 + 8 = 200.
        channels[i / 2] = static_cast<unsigned char>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

unsigned char MultiplyAlpha(unsigned char a, unsigned char b) {
    return static_cast<unsigned char>(a * b / 255);
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

std::vector<StyledChar> Colour(std::string_view text, Color color) {
    std::vector<StyledChar> out;
    for (char32_t code : DecodeUtf8(text)) {
        out.push_back({code, color});
    }
    return out;
}

} // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        return ParseHex(value.substr(1));
    }
    for (const auto& [name, color] : kNamedColors) {
        if (name.size() == value.size() && std::equal(name.begin(), name.end(), value.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return color;
        }
    }
    return std::nullopt;
}

std::vector<StyledChar> PlainText(std::string_view text, Color base) {
    return Colour(text, base);
}

std::vector<StyledChar> ParseRichText(std::string_view text, Color base) {
    std::vector<StyledChar> out;
    // The base colour stays at the bottom: a closing tag pops only when something lies above it,
    // so back() is always valid.
    std::vector<Color> stack{base};
    std::size_t plainStart = 0;
    std::size_t i = 0;
    // Must run before the stack changes, because the waiting text belongs to the colour that was
    // on top until now.
    auto flushPlain = [&](std::size_t end) {
        std::vector<StyledChar> piece = Colour(text.substr(plainStart, end - plainStart), stack.back());
        out.insert(out.end(), piece.begin(), piece.end());
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kClose) && stack.size() > 1) {
            flushPlain(i);
            stack.pop_back();
            i += kClose.size();
            plainStart = i;
            continue;
        }
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            const std::size_t nested = rest.find('<', 1);
            // Another '<' before the '>' means this tag was never closed, so it stays as text and
            // the inner one gets its own chance.
            if (end != std::string_view::npos && (nested == std::string_view::npos || nested > end)) {
                if (std::optional<Color> color = ParseColorValue(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    flushPlain(i);
                    // Multiplied by the label's alpha and not the enclosing tag's, so nested tags
                    // do not fade each other.
                    color->a = MultiplyAlpha(color->a, base.a);
                    stack.push_back(*color);
                    // Here end counts from the '<' and not from the start of the text, so it is
                    // added to i.
                    i += end + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        // A '<' that opens no accepted tag is stepped over while plainStart stays put, so it comes
        // out with the surrounding text.
        ++i;
    }
    flushPlain(text.size());
    return out;
}

int CountVisibleCharacters(std::string_view text, bool richText) {
    // The colours are thrown away, so any base will do.
    const std::vector<StyledChar> chars = richText ? ParseRichText(text, {}) : PlainText(text, {});
    int count = 0;
    for (const StyledChar& c : chars) {
        count += IsVisibleCharacter(c.code) ? 1 : 0;
    }
    return count;
}

std::size_t VisibleEnd(const std::vector<StyledChar>& chars, int maxVisible) {
    if (maxVisible < 0) {
        return chars.size();
    }
    int shown = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (IsVisibleCharacter(chars[i].code)) {
            // Tested before counting, so line breaks after the last shown character are still
            // included: "ab\nc" with a limit of 2 ends at index 3, just before c.
            if (shown == maxVisible) {
                return i;
            }
            ++shown;
        }
    }
    return chars.size();
}

} // namespace engine
