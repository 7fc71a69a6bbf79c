#include "platform_sdl/FaceCovers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace engine {

namespace {

float Right(const Rect& r) {
    return r.x + r.w;
}
float Bottom(const Rect& r) {
    return r.y + r.h;
}

std::size_t ColumnIndex(float x, float width) {
    // Positions left of the screen fall into column 0, both when adding and when searching, so the
    // two agree.
    return static_cast<std::size_t>(std::max(0.0f, std::floor(x / width)));
}

} // namespace

void FaceCovers::Clear() {
    for (std::vector<Rect>& column : _columns) {
        column.clear();
    }
}

void FaceCovers::Add(const Rect& painted) {
    if (painted.Empty()) {
        return;
    }
    const std::size_t first = ColumnIndex(painted.x, kColumnWidth);
    // The right edge is exclusive: a cover from 100 to 128 ends at pixel 127 and stays in column
    // 0.
    const std::size_t last = ColumnIndex(Right(painted) - 1, kColumnWidth);
    if (_columns.size() <= last) {
        _columns.resize(last + 1);
    }
    for (std::size_t i = first; i <= last; ++i) {
        _columns[i].push_back(painted);
    }
}

const std::vector<Rect>* FaceCovers::ColumnAt(float x) const {
    const std::size_t index = ColumnIndex(x, kColumnWidth);
    return index < _columns.size() ? &_columns[index] : nullptr;
}

Rect FaceCovers::Showing(Rect box) const {
    // A cut can let another cover reach across what is left, so go round until nothing changes.
    for (bool cut = true; cut && !box.Empty();) {
        cut = false;
        // The columns are chosen from the box as it stands when the pass starts; if a cut moves an
        // edge, the next pass looks in the new ones.
        for (const std::vector<Rect>* column : {ColumnAt(box.x), ColumnAt(Right(box) - 1)}) {
            if (column == nullptr) {
                continue;
            }
            for (const Rect& cover : *column) {
                const bool acrossWidth = cover.x <= box.x && Right(cover) >= Right(box);
                const bool acrossHeight = cover.y <= box.y && Bottom(cover) >= Bottom(box);
                // The strict comparison leaves out covers that merely touch the box, so each cut
                // shrinks it and the loop ends. For a box from 0 to 100, a cover from 60 to 120
                // leaves a height of 60.
                if (acrossWidth && Bottom(cover) >= Bottom(box) && cover.y < Bottom(box)) {
                    box.h = std::max(0.0f, cover.y - box.y);
                    cut = true;
                } else if (acrossWidth && cover.y <= box.y && Bottom(cover) > box.y) {
                    // The height is worked out before y moves, because Bottom(box) depends on
                    // both. The left cut below keeps the same order.
                    box.h = Bottom(box) - Bottom(cover);
                    box.y = Bottom(cover);
                    cut = true;
                } else if (acrossHeight && Right(cover) >= Right(box) && cover.x < Right(box)) {
                    box.w = std::max(0.0f, cover.x - box.x);
                    cut = true;
                } else if (acrossHeight && cover.x <= box.x && Right(cover) > box.x) {
                    box.w = Right(box) - Right(cover);
                    box.x = Right(cover);
                    cut = true;
                }
                if (box.Empty()) {
                    return box;
                }
            }
        }
    }
    return box;
}

} // namespace engine
