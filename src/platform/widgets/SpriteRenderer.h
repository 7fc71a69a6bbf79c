#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/widgets/Sprite.h"

namespace engine {

/// A picture on the table, centred on its object and drawn by sorting order (higher on top). A card's
/// frame is one; its world canvas shares the frame's sorting order and is drawn right after it.
class SpriteRenderer final : public Component {
public:
    Sprite sprite;
    Color color;
    int sortingOrder = 0;
    /// Size in world units before the object's scale.
    Vec2 size{1, 1};

    void Awake() override;
};

} // namespace engine
