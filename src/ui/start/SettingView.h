#pragma once

#include "platform/Object.h"
#include "ui/UiView.h"

namespace engine {
class Toggle;
} // namespace engine

/// The music and sound-effect switches, reached from the start screen.
class SettingView final : public UiView {
public:
    std::string_view ViewName() const override { return "SettingView"; }

    engine::Ref<engine::Toggle> effectToggle;
    engine::Ref<engine::Toggle> musicToggle;
    bool isInit = false;

    void ShowView();
    /// Attaches the two switches' handlers, once for the life of the view.
    void Init();
    void CloseView();
};
