#pragma once

#include "platform/CallbackList.h"
#include "ui/UiView.h"

namespace engine {
class Scene;
} // namespace engine

/// Asks before the game is left by the phone's back button at the start screen.
class QuitView final : public UiView {
public:
    std::string_view ViewName() const override { return "QuitView"; }

    /// The player chose to leave; the app ends the program.
    engine::CallbackList<> quit;

    void ShowView();
    void Quit();
    void Cancel();
};

QuitView& BuildQuitView(engine::Scene& scene);
