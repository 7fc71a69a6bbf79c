#pragma once

// The dialogs over a run, with the advertising stand-in behind the reward videos.

#include "HudFixture.h"

#include "data/MemoryContent.h"
#include "services/ads/StandInAdService.h"
#include "services/ads/TapAdMana.h"
#include "ui/AdvertisingScene.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/dialogs/PauseView.h"
#include "ui/start/LoginView.h"

inline DeploymentSettings QuickAds(StandInAdOutcome outcome, float videoSeconds = 2.0f) {
    DeploymentSettings deployment = StandInDeployment();
    deployment.standIn = {.outcome = outcome,
                          .initSeconds = 0.5f,
                          .loadSeconds = 0.25f,
                          .videoSeconds = videoSeconds,
                          .closeAfterSeconds = 1.0f,
                          .lingerSeconds = 0.5f};
    return deployment;
}

using Video = StandInAdDisplay::Video;

class DialogTest : public HudTest {
protected:
    explicit DialogTest(StandInAdOutcome outcome = StandInAdOutcome::Reward, float videoSeconds = 2.0f)
        : ads(BuildAdvertisingScene(runner.GetScene(), QuickAds(outcome, videoSeconds))) {
        Frames(1);
    }

    /// Year rows as the year table has them (`ID,year,time,card,satiety,tradingRowTimes,godTimes,godID`).
    void UseYears(const std::string& row) {
        MemoryContent content = MemoryContent::FromFixture("board/tables");
        content.Sheet("Year") = "ID,year,time,card,satiety,tradingRowTimes,godTimes,godID\n";
        content.AppendRow("Year", row);
        const auto loaded = Data().LoadTables(content);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message();
    }

    /// The year's countdown runs out; the banner, the feeding of `humans` and the decision follow.
    void EndYear(int humans) {
        UserData().yearTime = 1;
        Seconds(1 + 2.2 + 0.5 * humans + 0.1);
    }

    /// Long enough for a reward video of the quick stand-in to load, play and close.
    void WatchVideo() { Seconds(4); }

    CardEndView& CardEnd() { return *views.cardEndView; }
    HumanEndView& HumanEnd() { return *views.humanEndView; }
    GameEndView& GameEnd() { return *views.gameEndView; }
    PauseView& Pause() { return *views.pauseView; }
    LoginView& Start() { return *views.loginView; }
    StandInAdService& Ads() { return *ads.service; }
    float TimeScale() { return runner.GetScene().GetTime().timeScale; }

    /// A table of `count` cards: one human, food enough for a year, stones.
    void LayOut(int count) {
        Make(kHuman, {-4, 0});
        Make(kFood, {-4, 2}).SetD_attackValue(5);
        for (int i = 2; i < count; ++i) {
            Make(kA, {-3.0f + 0.6f * static_cast<float>(i), (i % 2 == 0) ? 2.0f : -2.0f});
        }
    }

    AdvertisingScene ads;
};
