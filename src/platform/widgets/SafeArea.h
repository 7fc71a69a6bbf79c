#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/widgets/Rect.h"

namespace engine {

/// Keeps a widget on the screen's safe area: the screen less the insets a notch, rounded corners or
/// the system's bars take. Its children anchor to the safe area's edges instead of the screen's.
class SafeArea final : public Component {
public:
    /// Off: only the top and bottom insets count, so the widget keeps to the screen's width (a row
    /// whose entries stand under places on the table).
    bool sides = true;

    void Update() override;

    /// The screen's safe area in logical pixels.
    static Rect RectOf(const Camera& camera);
};

} // namespace engine
