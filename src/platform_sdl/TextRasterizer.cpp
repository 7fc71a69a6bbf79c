#include "platform_sdl/TextRasterizer.h"

#include "platform/LookHash.h"
#include "platform/widgets/LineBreaker.h"
#include "platform/widgets/RichText.h"
#include "platform/widgets/Utf8.h"
#include "platform_sdl/GameFont.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

LabelRasterKey LabelRasterKey::For(const Label& label, float pixelsPerCanvasPixel, float rectWidth) {
    // Sizes are rounded to whole pixels, so tiny scale changes keep the key: font size 24 at scale
    // 1.5 gives 36, and at 1.51 still 36. Without wrapping the rect's width is left out, so it
    // does not split equal looks.
    return {.text = label.text,
            .pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerCanvasPixel)),
            .wrapWidth = label.wrap ? static_cast<int>(std::lround(rectWidth)) : 0,
            .color = label.color,
            .align = label.horizontalAlign,
            .richText = label.richText,
            .lineSpacing = label.lineSpacing,
            .maxVisibleCharacters = label.maxVisibleCharacters};
}

std::size_t LabelRasterKey::Hash::operator()(const LabelRasterKey& key) const {
    LookHash look;
    look.Add(key.text);
    look.Add(std::array{key.pixelSize, key.wrapWidth, static_cast<int>(key.align), static_cast<int>(key.richText),
                        key.maxVisibleCharacters});
    look.Add(key.color);
    look.Add(key.lineSpacing + 0.0f); // equal keys hash alike: -0 and +0 compare equal
    return static_cast<std::size_t>(look.Value());
}

namespace {

// Draws one line's characters [begin, end) as runs of one colour each, starting at pen x.
void DrawLine(TTF_Font* font, GameFont& metrics, int pixels, const std::vector<StyledChar>& chars, std::size_t begin,
              std::size_t end, float x, int y, SDL_Surface* target) {
    std::size_t runStart = begin;
    // A line wholly past the visible end arrives with begin at or beyond end and draws nothing.
    // Otherwise the first character matches its own colour, so each pass moves forward.
    while (runStart < end) {
        std::size_t runEnd = runStart;
        std::string utf8;
        float width = 0;
        while (runEnd < end && chars[runEnd].color == chars[runStart].color) {
            AppendUtf8(utf8, chars[runEnd].code);
            width += metrics.Advance(pixels, chars[runEnd].code);
            ++runEnd;
        }
        const Color c = chars[runStart].color;
        SurfacePtr run(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, c.a}));
        if (run) {
            // Runs sit side by side on a transparent block: copy them rather than blend, so their
            // edges keep their own colour.
            SDL_SetSurfaceBlendMode(run.get(), SDL_BLENDMODE_NONE);
            SDL_Rect at{static_cast<int>(std::lround(x)), y, run->w, run->h};
            SDL_BlitSurface(run.get(), nullptr, target, &at);
        }
        // The pen moves by the summed advances rather than the run's surface width, and stays a
        // float so that rounding does not add up from run to run.
        x += width;
        runStart = runEnd;
    }
}

} // namespace

SurfacePtr RasterizeLabel(GameFont& font, const LabelRasterKey& key) {
    TTF_Font* ttf = key.pixelSize > 0 ? font.AtSize(key.pixelSize) : nullptr;
    if (ttf == nullptr || key.text.empty()) {
        return nullptr;
    }
    const std::vector<StyledChar> chars =
        key.richText ? ParseRichText(key.text, key.color) : PlainText(key.text, key.color);
    std::u32string codes;
    codes.reserve(chars.size());
    for (const StyledChar& c : chars) {
        codes.push_back(c.code);
    }
    const std::vector<TextLine> lines = BreakLines(codes, static_cast<float>(key.wrapWidth),
                                                   [&](char32_t code) { return font.Advance(key.pixelSize, code); });
    float widest = 0;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    const int lineStep = static_cast<int>(std::lround(TTF_FontLineSkip(ttf) * key.lineSpacing));
    const int width = static_cast<int>(std::ceil(widest));
    const int height = lineStep * static_cast<int>(lines.size() - 1) + TTF_FontHeight(ttf);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        return nullptr;
    }
    SDL_FillRect(block.get(), nullptr, 0);
    const std::size_t shown = VisibleEnd(chars, key.maxVisibleCharacters);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const float slack = widest - line.width;
        const float x = key.align == HorizontalAlign::Left     ? 0
                        : key.align == HorizontalAlign::Center ? slack / 2
                                                               : slack;
        DrawLine(ttf, font, key.pixelSize, chars, line.begin, std::min(line.end, shown), x,
                 static_cast<int>(i) * lineStep, block.get());
    }
    return block;
}

} // namespace engine
