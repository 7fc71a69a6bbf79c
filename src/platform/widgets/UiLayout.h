#pragma once

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Rect.h"

#include <functional>
#include <vector>

namespace engine {

class Scene;

/// A widget object placed on the screen, in logical screen pixels.
struct UiNode {
    GameObject* object = nullptr;
    Rect rect;
    /// The part of the screen it may show in: a scroll list cuts off its entries at its edges.
    Rect clip;
    /// Screen pixels per canvas pixel, so text is rasterised at the size it is drawn.
    Vec2 scale{1, 1};

    bool IsVisibleAt(Vec2 p) const { return rect.Contains(p) && clip.Contains(p); }
};

/// Visits the active objects of a canvas, its own object first and parents before children, in the
/// order they are drawn. A child that holds a canvas of its own is left to that canvas.
void WalkCanvas(const Canvas& canvas, const Camera& camera, const std::function<void(const UiNode&)>& visit);
std::vector<UiNode> LayoutCanvas(const Canvas& canvas, const Camera& camera);

/// The enabled canvases of active objects in one space; screen canvases come in drawing order
/// (sorting order, then the scene's object order).
std::vector<Canvas*> CollectCanvases(const Scene& scene, CanvasSpace space);

} // namespace engine
