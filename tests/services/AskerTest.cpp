// Answers of the advertising service reach whoever asked only in the showing that asked.

#include "AdsFixture.h"

#include <optional>

namespace {

using Video = StandInAdDisplay::Video;

long CountPart(const std::vector<std::string>& lines, const std::string& part) {
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(Asker, StandsOnlyInTheShowingItAskedIn) {
    engine::Log::TakeRecent();
    std::optional<Showings> view(std::in_place);
    const Asker hidden = view->Current("CardEndView");
    EXPECT_FALSE(hidden.Stands()) << "asked while hidden";
    view->Begin();
    const Asker first = view->Current("CardEndView");
    EXPECT_TRUE(first.Stands());
    EXPECT_FALSE(hidden.Stands()) << "a showing begun after the request";
    view->End();
    EXPECT_FALSE(first.Stands());
    view->Begin();
    EXPECT_FALSE(first.Stands()) << "shown again: a new showing";
    const Asker second = view->Current("CardEndView");
    EXPECT_TRUE(second.Stands());
    EXPECT_FALSE(second.SameShowing(first));
    EXPECT_TRUE(second.SameShowing(view->Current("CardEndView")));

    EXPECT_TRUE(second.Reaches("the reward"));
    EXPECT_FALSE(first.Reaches("the reward"));
    EXPECT_EQ(engine::Log::TakeRecent(),
              std::vector<std::string>{"the reward for CardEndView came after the showing that asked for it: dropped"});
    view.reset();
    EXPECT_FALSE(second.Stands()) << "its view is gone";
    EXPECT_FALSE(Asker().Stands());
}

TEST_F(AdsFixture, ARewardWhoseAskerHidBeforeItCameIsDroppedWithOneLine) {
    // Seconds into the request at which the dialog is hidden: while the service starts, while the video
    // loads (the service has started by then), while it plays.
    const struct {
        const char* phase;
        double hiddenAfter;
        bool videoPlays;
    } cases[] = {{"starting", 0.2, false}, {"loading", 0.1, false}, {"playing", 1.0, true}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Showings dialog;
        dialog.Begin();
        facade->LoadReward(kCardEnd, dialog.Current("CardEndView"));
        Seconds(c.hiddenAfter);
        dialog.End();
        bool played = Video() != Video::Hidden;
        for (int step = 0; step < 40; ++step) {
            Seconds(0.1);
            played = played || Video() != Video::Hidden;
        }
        EXPECT_TRUE(dispatched.empty());
        EXPECT_EQ(played, c.videoPlays) << "a video nobody waits for any more is not shown";
        EXPECT_EQ(CountPart(Log(), "for CardEndView came after the showing that asked for it: dropped"), 1);
        log.clear();
    }
    // The same request from a dialog still shown pays out.
    facade->LoadReward(kCardEnd, Asking());
    Seconds(4);
    EXPECT_EQ(dispatched, std::vector{kCardEnd});
}

TEST_F(AdsFixture, TheBannerStaysWhileSomeoneWhoWantsItIsShown) {
    Build();
    Showings revival;
    Showings cardLimit;
    revival.Begin();
    facade->OpenBanner(revival.Current("HumanEndView"));
    Seconds(2);
    ASSERT_TRUE(service->Display().banner);
    // The revival's reward hides its dialog and the year end opens the card-limit one before the
    // revival lets go of the banner.
    revival.End();
    cardLimit.Begin();
    facade->OpenBanner(cardLimit.Current("CardEndView"));
    facade->CloseBanner(revival.Current("HumanEndView"));
    Seconds(1);
    EXPECT_TRUE(service->Display().banner) << "the card-limit dialog keeps its banner";
    facade->CloseBanner(cardLimit.Current("CardEndView"));
    EXPECT_FALSE(service->Display().banner);

    // A dialog hidden without letting go (leaving the run) holds the banner no longer.
    cardLimit.Begin();
    facade->OpenBanner(cardLimit.Current("CardEndView"));
    cardLimit.End();
    Seconds(1);
    EXPECT_FALSE(service->Display().banner) << "a banner that loaded for a hidden dialog stays off";
    EXPECT_EQ(front->_tapBannerAd, nullptr);
}

} // namespace
