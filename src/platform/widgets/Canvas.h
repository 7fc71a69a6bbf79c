#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/UiTransform.h"

namespace engine {

enum class CanvasSpace { Screen, World };

/// The root of a tree of widgets. A screen canvas lies over the table and covers the whole screen in
/// logical pixels (the 1920x1080 reference, widened or heightened to the window's aspect); screen
/// canvases are drawn by sorting order above every world sprite. A world canvas lies on the table,
/// centred on its object (a card's face), and is sorted among the world sprites.
class Canvas final : public Component {
public:
    CanvasSpace space = CanvasSpace::Screen;
    int sortingOrder = 0;
    /// World canvases: the canvas's size in canvas pixels and how many of them make one world unit.
    Vec2 size{110, 130};
    float pixelsPerUnit = 100;

    void Awake() override;

    /// The canvas's own rect, in canvas pixels.
    Rect RootRect(const Camera& camera) const;
    /// Maps canvas pixels to logical screen pixels.
    UiTransform ToScreen(const Camera& camera) const;
};

} // namespace engine
