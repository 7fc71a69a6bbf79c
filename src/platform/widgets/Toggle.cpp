/*
 * Keeps the stored state and the checkmark in step, and calls the listener only when the value
 * really changes.
 */
#include "platform/widgets/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    if (onValueChanged) {
        onValueChanged(on);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    if (GameObject* mark = checkmark.Get()) {
        mark->SetActive(on);
    }
}

} // namespace engine
