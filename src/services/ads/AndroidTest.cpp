/*
 * Forwards the views' advertising requests to TapAdMana::inst, which must already be set when any
 * of them is made. The reward step is recorded before its load starts.
 */
#include "services/ads/AndroidTest.h"

#include "platform/Log.h"
#include "services/ads/TapAdMana.h"

void AndroidTest::OnDestroy() {
    if (inst == this) {
        inst = nullptr;
    }
}

void AndroidTest::LoadReward(EventEnum step) {
    Step = step;
    engine::Log::Trace("----");
    TapAdMana::inst->LoadRewardVideoAd(step);
}

void AndroidTest::OpenBanner() { TapAdMana::inst->LoadBannerAd(); }

void AndroidTest::CloseBanner() { TapAdMana::inst->HideBanner(); }
