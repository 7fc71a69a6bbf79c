#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// A text in a widget's rect, in the game's Chinese font. Text may carry colour tags (see
/// ParseRichText) and line breaks; it wraps at the rect's width with CJK line-breaking rules. The
/// renderer keeps the rasterised text until one of these fields changes.
class Label final : public Component {
public:
    std::string text;
    /// In canvas pixels.
    float fontSize = 28;
    Color color{0, 0, 0, 255};
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    /// Shows only the first N visible characters (tags and line breaks do not count); negative shows
    /// all. The hidden ones keep their place, so text typed out this way does not move.
    int maxVisibleCharacters = -1;
    /// Labels let presses through to what lies beneath unless told otherwise.
    bool raycastTarget = false;

    int VisibleCharacterCount() const;
};

} // namespace engine
