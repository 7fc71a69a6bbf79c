#pragma once

#include "platform/Component.h"

namespace engine {

/// A vertical list in its widget's rect: its active children are stacked top to bottom, each in a
/// slot as tall as its layout's sizeDelta.y, clipped to the rect, and scrolled by dragging. Hiding a
/// child closes its gap.
class ScrollList final : public Component {
public:
    float spacing = 0;
    /// Space above the first entry and below the last one.
    float padding = 0;

    /// How far the content is scrolled up, in canvas pixels, kept between 0 and MaxScroll().
    float ScrollOffset() const;
    void SetScrollOffset(float offset) { _offset = offset; }
    float MaxScroll() const;
    float ContentHeight() const { return _contentHeight; }

    /// Layout reports the sizes it found each frame, so that scrolling stays within the content.
    void Measure(float contentHeight, float viewportHeight) {
        _contentHeight = contentHeight;
        _viewportHeight = viewportHeight;
    }

private:
    float _offset = 0;
    float _contentHeight = 0;
    float _viewportHeight = 0;
};

} // namespace engine
