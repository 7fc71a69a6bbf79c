/*
 * Picks the tint by state; being disabled wins over being pressed.
 */
#include "platform/widgets/Selectable.h"

namespace engine {

Color Selectable::Tint() const {
    if (!interactable) {
        return disabledTint;
    }
    return _pressed ? pressedTint : Color{};
}

} // namespace engine
