#pragma once

#include "platform/widgets/Rect.h"

#include <vector>

namespace engine {

/// The screen's whole-pixel rectangles that opaque card faces paint, gathered from the top of the table
/// down, so that a face lower down is composed and drawn only where it still shows.
class FaceCovers {
public:
    void Clear() { _covers.clear(); }
    void Add(const Rect& painted) { _covers.push_back(painted); }
    /// What of `box` (whole pixels) still shows: cut from its bottom and its right only, so that what
    /// is left keeps the box's top-left corner and every pixel in it lands where it did uncut. Empty
    /// when `box` lies under the covers whole.
    Rect Showing(Rect box) const;

private:
    std::vector<Rect> _covers;
};

} // namespace engine
