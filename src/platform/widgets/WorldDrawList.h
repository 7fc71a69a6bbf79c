#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Scene;
class SpriteRenderer;

/// One thing drawn on the table: a sprite or a world canvas.
struct WorldDrawItem {
    int sortingOrder = 0;
    const SpriteRenderer* sprite = nullptr;
    const Canvas* canvas = nullptr;
};

/// The table's sprites and world canvases in drawing order: by sorting order; at equal orders by the
/// object they belong to (a canvas belongs to the nearest object, itself or above, with a sprite, so
/// a card's face goes with its frame), and a frame before its canvas. The order is the same every frame.
std::vector<WorldDrawItem> BuildWorldDrawList(const Scene& scene);

} // namespace engine
