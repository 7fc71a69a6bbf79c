#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// One line of laid-out text: the characters [begin, end), without its line break.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    /// Without trailing spaces, which hang past the edge.
    float width = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

/// Breaks text into lines no wider than `maxWidth` (0 or less: only at line breaks). A line may end
/// between any two CJK characters, between CJK and Latin text, or after a space, but never inside a
/// Latin word; closing punctuation (，。！？ and the like) never starts a line and opening punctuation
/// never ends one: the character before it moves down with it, or it hangs past the edge.
/// `advance` gives each character's width.
std::vector<TextLine> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance);

bool IsCjk(char32_t code);
bool IsClosingPunctuation(char32_t code);
bool IsOpeningPunctuation(char32_t code);

} // namespace engine
