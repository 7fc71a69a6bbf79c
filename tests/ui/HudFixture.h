#pragma once

#include "TableFixture.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/UiInput.h"
#include "ui/CommonTip.h"
#include "ui/GameView.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/UiScene.h"
#include "ui/start/StartScreen.h"

/// The board fixture's table with the views over it and a new run begun, as the start screen leaves it.
class HudTest : public TableTest {
protected:
    HudTest()
        : ui(runner.GetScene().CreateObject("UI").AddComponent<engine::UiInput>()),
          views(BuildUiScene(runner.GetScene())) {
        BuildStartScreen(runner.GetScene(), views, engine::FileResources(XIANXIA_CONTENT_DIR));
        Hud().ShowView();
        Hud().Init();
    }

    GameView& Hud() { return *views.gameView; }
    CommonTip& Toast() { return *views.commonTip; }
    TipsView& Banner() { return *views.tipsView; }

    /// Presses the named button the way a finger does, then lets a frame pass.
    void Click(std::string_view name) {
        ASSERT_TRUE(ui.ClickWidget(name)) << "no visible button " << name;
        Frames(1);
    }

    void Seconds(double seconds) {
        runner.Seconds(seconds);
        ExpectConsistent();
    }

    engine::UiInput& ui;
    UIManager& views;
};
