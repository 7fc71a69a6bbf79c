#include "platform/widgets/TextField.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Utf8.h"

#include <utility>

namespace engine {

void TextField::SetText(std::string value) {
    if (value == text) {
        return;
    }
    text = std::move(value);
    Show();
    if (onValueChanged) {
        onValueChanged(text);
    }
}

void TextField::OnClick() {
    _focused = this;
    gameObject().scene().GetInput().SetWantsText(true);
}

void TextField::Update() {
    if (!HasFocus()) {
        Show();
        return;
    }
    const Input& input = gameObject().scene().GetInput();
    if (input.Erases() == 0 && input.TypedText().empty()) {
        return;
    }
    std::u32string codes = DecodeUtf8(text);
    codes.resize(codes.size() - std::min<std::size_t>(codes.size(), static_cast<std::size_t>(input.Erases())));
    std::string changed;
    for (const char32_t code : codes) {
        AppendUtf8(changed, code);
    }
    // One line: a line break typed ends nothing and is left out.
    for (const char32_t code : DecodeUtf8(input.TypedText())) {
        if (code != U'\n' && code != U'\r') {
            AppendUtf8(changed, code);
        }
    }
    SetText(std::move(changed));
}

void TextField::Show() {
    if (Label* shown = label.Get()) {
        shown->text = text.empty() ? placeholder : text;
        shown->color = text.empty() ? placeholderColor : textColor;
    }
}

void TextField::LoseFocus() {
    if (HasFocus()) {
        _focused = nullptr;
        gameObject().scene().GetInput().SetWantsText(false);
    }
}

void TextField::OnDisable() {
    LoseFocus();
}
void TextField::OnDestroy() {
    LoseFocus();
}

} // namespace engine
