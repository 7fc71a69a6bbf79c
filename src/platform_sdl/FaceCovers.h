#pragma once

#include "platform/widgets/Rect.h"

#include <vector>

namespace engine {

/// The screen's whole-pixel rectangles that opaque card faces paint, gathered from the top of the table
/// down, so that a face lower down is composed and drawn only where it still shows.
class FaceCovers {
public:
    void Clear();
    void Add(const Rect& painted);
    /// What of `box` (whole pixels) still shows: a cover reaching across the box cuts it from that
    /// side. Empty when `box` lies under the covers whole.
    Rect Showing(Rect box) const;

private:
    // Each cover is kept in every column of the screen it spans. A cover that cuts a box from the top,
    // the left or the bottom holds a point of the box's left edge, one that cuts it from the right a
    // point of its right edge: a box need only ask two columns.
    static constexpr float kColumnWidth = 128;
    const std::vector<Rect>* ColumnAt(float x) const;

    std::vector<std::vector<Rect>> _columns;
};

} // namespace engine
