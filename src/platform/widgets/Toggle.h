#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/widgets/Selectable.h"

#include <functional>

namespace engine {

/// An on/off switch; a click flips it. `checkmark` (usually a child image) is shown exactly while on.
class Toggle final : public Selectable {
public:
    std::function<void(bool)> onValueChanged;
    Ref<GameObject> checkmark;

    bool IsOn() const { return _isOn; }
    /// Calls onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

protected:
    void OnClick() override { SetIsOn(!_isOn); }

private:
    bool _isOn = false;
};

} // namespace engine
