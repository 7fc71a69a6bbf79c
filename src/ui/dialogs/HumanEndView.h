#pragma once

#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "ui/UiView.h"

#include <string>

namespace engine {
class Label;
class Scene;
} // namespace engine

/// The human-death dialog: the last human is gone. The player watches a reward video to bring back the
/// humans who died, or gives the run up.
class HumanEndView final : public UiView {
public:
    /// The year the run stands in.
    engine::Ref<engine::Label> tipText;
    /// True once the reward handler is on the event bus; it stays there for the view's whole life.
    bool isinit = false;

    std::string_view ViewName() const override { return "HumanEndView"; }

    void ShowView();
    void HumanRecover();
    void GameOver();
    /// The reward: the dead come back where they died, and the year end or the play goes on.
    void HumanEndClick();

private:
    engine::ScopedConnection _reward;
};

HumanEndView& BuildHumanEndView(engine::Scene& scene);

/// Why the humans who died since the year end began (or, within a year, since the last one) are gone:
/// "2名弟子饿死", "1名弟子战死" or both; empty when none is recorded.
std::string DeathCauseText();
