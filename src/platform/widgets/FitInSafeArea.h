#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

/// Keeps a panel of a fixed size whole on the screen's safe area: centred on it (or, with `atTop`,
/// `margin` below its top edge, clear of what lies along the bottom), and shrunk (never grown) where
/// the safe area is smaller than the panel and `margin` each side, as a window stood upright or a
/// notch leaves it.
class FitInSafeArea final : public Component {
public:
    float margin = 16;
    bool atTop = false;

    void Update() override;

private:
    Vec2 _size{};
};

} // namespace engine
