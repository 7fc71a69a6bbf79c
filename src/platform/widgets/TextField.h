#pragma once

#include "platform/Object.h"
#include "platform/widgets/Selectable.h"

#include <functional>
#include <string>

namespace engine {

class Label;

/// A one-line text the player types: a press gives it the keyboard's focus (the phone shows its
/// keyboard), typed text is added at its end and the erase key takes off the last character. The
/// focus goes when the field is hidden or another field takes it.
class TextField final : public Selectable {
public:
    std::string text;
    /// Shows the text, or `placeholder` in `placeholderColor` while the text is empty.
    Ref<Label> label;
    std::string placeholder;
    Color textColor{255, 255, 255, 255};
    Color placeholderColor{160, 160, 160, 255};
    /// After every change of the text, by typing or by `SetText`.
    std::function<void(const std::string&)> onValueChanged;

    bool HasFocus() const { return _focused == this; }
    void SetText(std::string value);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnClick() override;

private:
    void Show();
    void LoseFocus();

    static inline TextField* _focused = nullptr;
};

} // namespace engine
