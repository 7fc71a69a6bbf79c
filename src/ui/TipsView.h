#pragma once

#include "flow/year/YearBanner.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "ui/UiView.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

/// The year banner: types the year out character by character in real time, so that it runs while the
/// game stands still, then hides.
class TipsView final : public UiView, public YearBanner {
public:
    static constexpr float kCharacterSeconds = 0.15f;
    static constexpr float kHoldSeconds = 1.5f;

    engine::Ref<engine::Label> yearText;
    std::string showText;
    engine::Ref<engine::Label> tipText;

    std::string_view ViewName() const override { return "TipsView"; }

    /// Fills the banner: the year's end ("结算") or the new year's start.
    void ShowView(const std::string& _showText, bool isStart);
    /// The typing; the caller waits for it to end.
    engine::Routine StartText();
    /// Fills the banner and types it out.
    engine::Routine PlayYearBanner(std::string title, bool isStart) override;
};
