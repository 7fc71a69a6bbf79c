#pragma once

#include "platform/Math.h"
#include "platform/widgets/Label.h"
#include "platform_sdl/SdlHandles.h"

#include <cstddef>
#include <string>

namespace engine {

class GameFont;

/// Everything that decides a label's pixels. Two equal keys rasterise to the same surface, which is
/// what lets the cache keep a label's texture while the key stays the same.
struct LabelRasterKey {
    std::string text;
    int pixelSize = 0;
    /// In pixels; 0 when the label does not wrap.
    int wrapWidth = 0;
    Color color;
    HorizontalAlign align = HorizontalAlign::Center;
    bool richText = true;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;

    /// For a label drawn `pixelsPerCanvasPixel` screen pixels per canvas pixel in a rect `rectWidth`
    /// screen pixels wide.
    static LabelRasterKey For(const Label& label, float pixelsPerCanvasPixel, float rectWidth);
    friend bool operator==(const LabelRasterKey&, const LabelRasterKey&) = default;

    struct Hash {
        std::size_t operator()(const LabelRasterKey& key) const;
    };
};

/// The label's text block: its lines, each aligned within the widest; null when nothing shows.
SurfacePtr RasterizeLabel(GameFont& font, const LabelRasterKey& key);

} // namespace engine
