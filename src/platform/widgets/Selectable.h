#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class UiInput;

/// A widget the pointer can click: the press and the release both on it. Its images (on its own
/// object) are tinted while pressed and while not interactable; a widget that is not interactable
/// still keeps presses from reaching the table.
class Selectable : public Component {
public:
    bool interactable = true;
    Color pressedTint{200, 200, 200, 255};
    Color disabledTint{160, 160, 160, 200};

    bool IsPressed() const { return _pressed; }
    Color Tint() const;

protected:
    virtual void OnClick() = 0;

private:
    friend class UiInput;
    bool _pressed = false;
};

} // namespace engine
