#pragma once

#include "platform/Object.h"
#include "ui/UiView.h"

namespace engine {
class Label;
class Scene;
} // namespace engine

/// The end-of-run summary: how many years the run lasted and the highest realm reached.
class GameEndView final : public UiView {
public:
    engine::Ref<engine::Label> showText;

    std::string_view ViewName() const override { return "GameEndView"; }

    void ShowView();
    /// Back to the start: only a new run is offered.
    void ClickEnd();
};

GameEndView& BuildGameEndView(engine::Scene& scene);
