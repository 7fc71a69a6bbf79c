#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/widgets/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A picture in a widget's rect. A fill shows part of it: horizontal fills from the left, vertical
/// from the bottom, radial clockwise from the top.
class Image final : public Component {
public:
    Sprite sprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    /// A press on it is the UI's, not the table's: panels block the pointer with their background.
    bool raycastTarget = true;

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1;
};

} // namespace engine
