#include "platform/widgets/FitInSafeArea.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SafeArea.h"

#include <algorithm>

namespace engine {

void FitInSafeArea::Update() {
    auto* transform = gameObject().GetComponent<RectTransform>();
    if (transform == nullptr) {
        return;
    }
    if (_size.x <= 0 || _size.y <= 0) {
        _size = transform->layout.sizeDelta;
    }
    const Camera& camera = gameObject().scene().GetCamera();
    const bool upright = camera.ScreenSize().y > camera.ScreenSize().x && uprightSize.x > 0 && uprightSize.y > 0;
    const Vec2 size = upright ? uprightSize : _size;
    if (size != _laidOutFor) {
        _laidOutFor = size;
        if (layOut) {
            layOut(size);
        }
    }
    const Rect safe = SafeArea::RectOf(camera);
    const float scale = std::min({1.0f, (safe.w - 2 * margin) / size.x, (safe.h - 2 * margin) / size.y});
    const Vec2 at = atTop ? Vec2{safe.Center().x, safe.y + margin} : safe.Center();
    transform->layout = {.anchorMin = {0, 0},
                         .anchorMax = {0, 0},
                         .pivot = {0.5f, atTop ? 0.0f : 0.5f},
                         .anchoredPosition = at,
                         .sizeDelta = size};
    gameObject().SetLocalScale({scale, scale, 1});
}

} // namespace engine
