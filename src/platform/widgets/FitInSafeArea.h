#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>

namespace engine {

/// Keeps a panel of a fixed size whole on the screen's safe area: centred on it (or, with `atTop`,
/// `margin` below its top edge, clear of what lies along the bottom), and shrunk (never grown) where
/// the safe area is smaller than the panel and `margin` each side, as a window stood upright or a
/// notch leaves it. A panel with an `uprightSize` takes that size on a screen stood upright, where
/// `layOut` arranges its parts for it, so that its text keeps its size instead of shrinking.
class FitInSafeArea final : public Component {
public:
    float margin = 16;
    bool atTop = false;
    /// The panel's size on a screen taller than wide; none (zero): the same size either way.
    Vec2 uprightSize{};
    /// Arranges the panel's parts for the size it takes; called before its first showing and whenever
    /// the screen's shape changes that size.
    std::function<void(Vec2 size)> layOut;

    void Update() override;

private:
    Vec2 _size{};
    Vec2 _laidOutFor{};
};

} // namespace engine
