#pragma once

#include "platform/Math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct StyledChar {
    char32_t code = 0;
    Color color;
    friend bool operator==(const StyledChar&, const StyledChar&) = default;
};

/// Splits label text into characters with their colours. Understood tags: `<color=#RRGGBB>`,
/// `<color=#RRGGBBAA>`, `<color=NAME>` (optionally quoted) and `</color>`, which nest. A tag that is
/// unknown, broken or closes nothing stays in the text as it was written. A tag's alpha is multiplied
/// by the label's, so fading a label fades its coloured words too.
std::vector<StyledChar> ParseRichText(std::string_view text, Color base);
/// The same characters, all in `base`: for labels that show their text literally.
std::vector<StyledChar> PlainText(std::string_view text, Color base);

/// The colour a tag value names ("#C83434", "#C8343480", "red"), or nothing.
std::optional<Color> ParseColorValue(std::string_view value);

/// Line breaks are not visible characters; everything else outside tags is.
inline bool IsVisibleCharacter(char32_t code) {
    return code != U'\n';
}
/// The number of visible characters the text shows.
int CountVisibleCharacters(std::string_view text, bool richText = true);
/// The index just past the last character shown when at most `maxVisible` visible characters are
/// shown (negative: all).
std::size_t VisibleEnd(const std::vector<StyledChar>& chars, int maxVisible);

} // namespace engine
