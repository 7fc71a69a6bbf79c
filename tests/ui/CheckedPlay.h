#pragma once

#include "platform/widgets/UiInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

/// A fixture that a table of cases builds afresh for each case and plays a frame at a time, checking
/// its rules after every frame.
template <class Fixture>
class CheckedPlay : public Fixture {
public:
    void TestBody() override {}

    /// The rules that hold after every frame.
    virtual void Check() = 0;

    /// Whether the player can press `button` now.
    bool Offered(std::string_view button) {
        return std::ranges::any_of(this->ui.PressableWidgets(),
                                   [button](const engine::UiNode& node) { return node.object->name == button; });
    }
    void Press(std::string_view button) {
        ASSERT_TRUE(this->ui.ClickWidget(button)) << button;
        Step();
    }
    void Step() {
        this->runner.Frames(1);
        Check();
    }

protected:
    using Fixture::Fixture;
};
