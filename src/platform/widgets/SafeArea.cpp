/*
 * Works out the screen less its safe insets, and each frame writes a layout that holds the widget
 * to that area. Update replaces the whole layout, so values set on it elsewhere do not last.
 */
#include "platform/widgets/SafeArea.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/RectTransform.h"

namespace engine {

Rect SafeArea::RectOf(const Camera& camera) {
    const ScreenInsets insets = camera.SafeInsets();
    const Vec2 screen = camera.ScreenSize();
    return {insets.left, insets.top, screen.x - insets.left - insets.right, screen.y - insets.top - insets.bottom};
}

void SafeArea::Update() {
    const ScreenInsets insets = gameObject().scene().GetCamera().SafeInsets();
    const float left = sides ? insets.left : 0;
    const float right = sides ? insets.right : 0;
    // Stretched anchors make sizeDelta a correction to the parent's size: insets of 40 left and 20
    // right in a parent 1920 wide give x 40 and width 1860. The parent has to cover the screen for
    // this to match RectOf.
    RectLayout layout{.anchorMin = {0, 0},
                      .anchorMax = {1, 1},
                      .pivot = {0, 0},
                      .anchoredPosition = {left, insets.top},
                      .sizeDelta = {-(left + right), -(insets.top + insets.bottom)}};
    if (auto* transform = gameObject().GetComponent<RectTransform>()) {
        transform->layout = layout;
    } else {
        // Only the first update needs this; later ones find the component and reuse it.
        gameObject().AddComponent<RectTransform>(layout);
    }
}

} // namespace engine
