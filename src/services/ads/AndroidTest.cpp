#include "services/ads/AndroidTest.h"

#include "platform/Log.h"
#include "services/ads/TapAdMana.h"

void AndroidTest::OnDestroy() {
    if (inst == this) {
        inst = nullptr;
    }
}

void AndroidTest::LoadReward(EventEnum step, Asker asker) {
    Step = step;
    engine::Log::Trace("----");
    TapAdMana::inst->LoadRewardVideoAd(step, std::move(asker));
}

void AndroidTest::OpenBanner(Asker asker) { TapAdMana::inst->LoadBannerAd(std::move(asker)); }

void AndroidTest::CloseBanner(const Asker& asker) { TapAdMana::inst->HideBanner(asker); }
