// What the views show, by the names outside checks read them under.

#include "DialogFixture.h"

#include "ui/ViewTexts.h"

#include <map>

namespace {

class ViewTextsTest : public DialogTest {
protected:
    /// The texts shown now (null ones left out).
    std::map<std::string, std::string> Shown() {
        std::map<std::string, std::string> shown;
        for (const auto& [name, text] : ViewTexts(runner.GetScene())) {
            EXPECT_FALSE(shown.contains(name)) << name << " is listed twice";
            if (text) {
                shown[name] = *text;
            }
        }
        return shown;
    }
};

TEST_F(ViewTextsTest, EveryDialogTheVideoAndTheStartScreenShowTheirTextsByViewAndField) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    LayOut(12);
    EndYear(1);
    ASSERT_TRUE(CardEnd().IsShown());
    std::map<std::string, std::string> shown = Shown();
    EXPECT_EQ(shown["CardEndView.showText"], "卡牌上限为:10,当前为:12.超出上限！");
    EXPECT_EQ(shown["CardEndView.Title"], "卡牌超出上限");
    EXPECT_EQ(shown["CardEndView.CardSell.Caption"], "出售卡牌");
    EXPECT_EQ(shown["CardEndView.VideoCard.Caption"], "看视频保留");
    EXPECT_EQ(shown["GameView.goodNum3"], Hud().goodNum3->text) << "the HUD's names stay as they were";
    EXPECT_FALSE(shown.contains("HumanEndView.tipText")) << "a hidden dialog shows nothing";

    Click("CardEndView.VideoCard");
    Seconds(1.2);
    ASSERT_EQ(Ads().Display().video, Video::Playing);
    shown = Shown();
    EXPECT_NE(shown["AdOverlayView.Video.Countdown"].find("秒"), std::string::npos) << "the video's countdown";
    WatchVideo();

    Click("GameView.stopBtn");
    shown = Shown();
    EXPECT_EQ(shown["PauseView.Message"], "游戏已暂停");
    EXPECT_EQ(shown["PauseView.GameEnd.Caption"], "返回主页");
    Click("PauseView.GameEnd");
    shown = Shown();
    EXPECT_EQ(shown["LoginView.GameStart.Caption"], "开始游戏");
    EXPECT_EQ(shown["LoginView.agreeText"], "我已阅读并同意");
    EXPECT_FALSE(shown.contains("PauseView.Message"));
}

} // namespace
