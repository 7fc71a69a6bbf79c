#include "services/ads/AndroidTest.h"

#include "platform/Log.h"
#include "services/ads/TapAdMana.h"

void AndroidTest::OnDestroy() {
    UnregisterInstance();
}

void AndroidTest::LoadReward(EventEnum step, Asker asker) {
    Step = step;
    engine::Log::Trace("----");
    TapAdMana::Instance()->LoadRewardVideoAd(step, std::move(asker));
}

void AndroidTest::OpenBanner(Asker asker) {
    TapAdMana::Instance()->LoadBannerAd(std::move(asker));
}

void AndroidTest::CloseBanner(const Asker& asker) {
    TapAdMana::Instance()->HideBanner(asker);
}
