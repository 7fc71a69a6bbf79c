#pragma once

#include "platform/CallbackList.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ScopedConnection.h"
#include "platform/Tween.h"
#include "ui/UiView.h"

#include <string>
#include <vector>

namespace engine {
class Label;
} // namespace engine

/// The toast: a short message that grows in over the table and hides itself, both in game time.
class CommonTip final : public UiView {
public:
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kShownSeconds = 0.6f;
    static constexpr float kStartScale = 0.3f;

    engine::Ref<engine::GameObject> tipTrans;
    engine::Ref<engine::Label> tipText;

    std::string_view ViewName() const override { return "CommonTip"; }

    /// A toast shown while another is up replaces it and starts its timings over.
    void ShowView(const std::string& showtext);
    void HideView();
    /// Hears the table's toasts and the notice of a failed save.
    void Awake() override;
    /// Shows these toasts too, from now on (the account and the advertising fronts').
    void Follow(engine::CallbackList<const std::string&>& tips);

private:
    std::vector<engine::ScopedConnection> _followed;
    engine::RoutineHandle _pendingHide;
    engine::Tween _grow;
};
