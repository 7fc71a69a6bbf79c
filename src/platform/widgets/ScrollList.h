#pragma once

#include "platform/Component.h"

namespace engine {

/// A vertical list in its widget's rect: its active children are stacked top to bottom, each in a
/// slot as tall as its layout's sizeDelta.y, clipped to the rect, and scrolled by dragging or by the
/// mouse wheel. A list let go while moving glides on and slows to a stop, in real time, so it scrolls
/// while the game stands still. Hiding a child closes its gap.
class ScrollList final : public Component {
public:
    float spacing = 0;
    /// Space above the first entry and below the last one.
    float padding = 0;
    /// How fast a gliding list slows: its speed falls by e every 1/decelerationRate seconds, so it
    /// glides velocity/decelerationRate pixels in all.
    float decelerationRate = 6;

    /// Glides on at `velocity` canvas pixels a second (positive scrolls the content up); 0 stops it.
    void Fling(float velocity) { _velocity = velocity; }
    float Velocity() const { return _velocity; }
    void Update() override;

    /// How far the content is scrolled up, in canvas pixels, kept between 0 and MaxScroll().
    float ScrollOffset() const;
    void SetScrollOffset(float offset) { _offset = offset; }
    float MaxScroll() const;

    /// Layout reports the sizes it found each frame, so that scrolling stays within the content.
    void Measure(float contentHeight, float viewportHeight) {
        _contentHeight = contentHeight;
        _viewportHeight = viewportHeight;
    }

private:
    float _offset = 0;
    float _velocity = 0;
    float _contentHeight = 0;
    float _viewportHeight = 0;
};

} // namespace engine
