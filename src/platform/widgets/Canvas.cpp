#include "platform/widgets/Canvas.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Drawables.h"

namespace engine {

void Canvas::Awake() {
    gameObject().scene().GetDrawables().Add(*this);
}

Rect Canvas::RootRect(const Camera& camera) const {
    if (space == CanvasSpace::Screen) {
        return {0, 0, camera.ScreenSize().x, camera.ScreenSize().y};
    }
    return {0, 0, size.x, size.y};
}

UiTransform Canvas::ToScreen(const Camera& camera) const {
    if (space == CanvasSpace::Screen) {
        // RootRect already measures a screen canvas in logical screen pixels, so nothing needs
        // converting.
        return {};
    }
    // The canvas centre sits on the object; both canvas pixels and screen pixels grow downwards.
    const Vec3 scale = gameObject().GetLossyScale();
    // At 50 screen pixels per world unit and 100 canvas pixels per unit, one canvas pixel covers
    // 0.5 screen pixels before the object's scale.
    const float screenPerCanvas = camera.PixelsPerUnit() / pixelsPerUnit;
    const Vec2 centre = camera.WorldToScreen(gameObject().GetPosition());
    const Vec2 s{screenPerCanvas * scale.x, screenPerCanvas * scale.y};
    // Moves from the centre to the top-left corner, where canvas pixels start: a width of 110 at
    // scale 0.5 shifts it 27.5 to the left.
    return {{centre.x - size.x / 2 * s.x, centre.y - size.y / 2 * s.y}, s};
}

} // namespace engine
