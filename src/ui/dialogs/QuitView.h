#pragma once

#include "ui/UiView.h"

#include <functional>

namespace engine {
class Scene;
} // namespace engine

/// Asks before the game is left by the phone's back button at the start screen.
class QuitView final : public UiView {
public:
    std::string_view ViewName() const override { return "QuitView"; }

    /// How the program ends; the app sets it.
    std::function<void()> quit;

    void ShowView();
    void Quit();
    void Cancel();
};

QuitView& BuildQuitView(engine::Scene& scene);
