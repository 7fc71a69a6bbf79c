#pragma once

#include "platform/Component.h"
#include "platform/widgets/Rect.h"

namespace engine {

/// Where a widget sits inside its parent's rect. Like the screen, layout coordinates grow right and
/// down from the parent's top-left corner; anchors and pivot are fractions of a size (0,0 top-left).
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the point the anchors give.
    Vec2 anchoredPosition{};
    /// The size beyond the anchors' span; with both anchors at one point, the widget's size.
    Vec2 sizeDelta{100, 100};

    Rect Resolve(const Rect& parent) const;

    /// Fills the parent.
    static RectLayout Stretch() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}; }
    /// A fixed size with its top-left corner at `position` from the parent's top-left corner.
    static RectLayout TopLeft(Vec2 position, Vec2 size) {
        return {
            .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = position, .sizeDelta = size};
    }
};

/// The layout of a widget object. An object under a canvas without one fills its parent.
class RectTransform final : public Component {
public:
    explicit RectTransform(RectLayout layout = {}) : layout(layout) {}

    RectLayout layout;
};

} // namespace engine
