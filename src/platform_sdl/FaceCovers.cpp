#include "platform_sdl/FaceCovers.h"

namespace engine {

namespace {

float Right(const Rect& r) { return r.x + r.w; }
float Bottom(const Rect& r) { return r.y + r.h; }

} // namespace

Rect FaceCovers::Showing(Rect box) const {
    // A cut can let another cover reach across what is left, so go round until nothing changes.
    for (bool cut = true; cut && !box.Empty();) {
        cut = false;
        for (const Rect& cover : _covers) {
            const bool acrossWidth = cover.x <= box.x && Right(cover) >= Right(box);
            const bool acrossHeight = cover.y <= box.y && Bottom(cover) >= Bottom(box);
            if (acrossWidth && Bottom(cover) >= Bottom(box) && cover.y < Bottom(box)) {
                box.h = std::max(0.0f, cover.y - box.y);
                cut = true;
            } else if (acrossHeight && Right(cover) >= Right(box) && cover.x < Right(box)) {
                box.w = std::max(0.0f, cover.x - box.x);
                cut = true;
            }
            if (box.Empty()) {
                break;
            }
        }
    }
    return box;
}

} // namespace engine
