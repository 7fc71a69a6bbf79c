/*
 * Keeps the fill amount within 0 to 1 and sizes a widget from the pixel rect its sprite has in the
 * library.
 */
#include "platform/widgets/Image.h"

#include "platform/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteLibrary.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize(const SpriteLibrary& sprites) {
    // Looked up before the transform is touched, so an unknown sprite does not leave a new
    // RectTransform behind.
    const SpriteRect* rect = sprites.Find(sprite);
    if (rect == nullptr) {
        return false;
    }
    RectTransform* transform = gameObject().GetComponent<RectTransform>();
    if (transform == nullptr) {
        transform = &gameObject().AddComponent<RectTransform>();
    }
    // Native size is meant for a widget with its anchors together; a stretched one keeps its span.
    const Vec2 span{transform->layout.anchorMax.x - transform->layout.anchorMin.x,
                    transform->layout.anchorMax.y - transform->layout.anchorMin.y};
    // The anchors are tested per axis but the size is set for both at once, so a widget stretched
    // on one axis keeps its size on the other too.
    if (span.x == 0 && span.y == 0) {
        transform->layout.sizeDelta = {static_cast<float>(rect->w), static_cast<float>(rect->h)};
    }
    // Tells only that the sprite was found; a stretched widget gets true as well.
    return true;
}

} // namespace engine
