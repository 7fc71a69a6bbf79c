#include "platform/widgets/LineBreaker.h"

namespace engine {

namespace {

constexpr std::u32string_view kClosing = U"，。！？、；：）」』】》〉〕〗”’…—～·％,.!?;:)]}%";
constexpr std::u32string_view kOpening = U"（「『【《〈〔〖“‘([{";

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == 0x3000;
}

// A break may come between text[i - 1] and text[i].
bool CanBreakBefore(std::u32string_view text, std::size_t i) {
    // Needs i of at least 1; the callers ensure it by testing against the line's start first.
    const char32_t before = text[i - 1];
    const char32_t after = text[i];
    // These bans come first because they outrank the CJK rule below: a CJK character followed by a
    // full stop must stay with it.
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before) || IsSpace(after)) {
        return false;
    }
    return IsSpace(before) || IsCjk(before) || IsCjk(after);
}

} // namespace

bool IsCjk(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x3FFFF);
}

bool IsClosingPunctuation(char32_t code) {
    return kClosing.find(code) != std::u32string_view::npos;
}
bool IsOpeningPunctuation(char32_t code) {
    return kOpening.find(code) != std::u32string_view::npos;
}

std::vector<TextLine> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance) {
    std::vector<TextLine> lines;
    std::vector<float> widths(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        widths[i] = text[i] == U'\n' ? 0 : advance(text[i]);
    }
    auto widthOf = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(text[end - 1])) {
            --end;
        }
        float width = 0;
        for (std::size_t i = begin; i < end; ++i) {
            width += widths[i];
        }
        return width;
    };
    std::size_t start = 0;
    std::size_t lastBreak = 0; // 0: no break opportunity on this line yet
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({start, i, widthOf(start, i)});
            start = i + 1;
            lastBreak = 0;
            width = 0;
            continue;
        }
        if (i > start && CanBreakBefore(text, i)) {
            lastBreak = i;
        }
        // A word longer than the line breaks more than once, so this repeats.
        while (maxWidth > 0 && i > start && width + widths[i] > maxWidth && !IsSpace(text[i])) {
            const std::size_t at = lastBreak > start ? lastBreak : i;
            // With no allowed break, closing punctuation hangs rather than starting the next line.
            if (at == i && IsClosingPunctuation(text[i])) {
                break;
            }
            lines.push_back({start, at, widthOf(start, at)});
            start = at;
            lastBreak = 0;
            width = 0;
            for (std::size_t k = start; k < i; ++k) {
                width += widths[k];
                if (k > start && CanBreakBefore(text, k)) {
                    lastBreak = k;
                }
            }
            if (i > start && CanBreakBefore(text, i)) {
                lastBreak = i;
            }
        }
        width += widths[i];
    }
    lines.push_back({start, text.size(), widthOf(start, text.size())});
    return lines;
}

} // namespace engine
