#pragma once

#include "ui/UiView.h"

namespace engine {
class Scene;
} // namespace engine

/// The pause dialog: play on, or leave the run for the start screen (the run continues later from its
/// last save).
class PauseView final : public UiView {
public:
    std::string_view ViewName() const override { return "PauseView"; }

    void ShowView();
    void AgainClick();
    void GameEnd();
};

PauseView& BuildPauseView(engine::Scene& scene);
