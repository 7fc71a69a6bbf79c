#include "TableFixture.h"

#include "services/audio/AudioManager.h"
#include "services/audio/StandInAudioDevice.h"

namespace {

TEST_F(TableTest, MakingSellingAndRebuildingCardsIsHeardThroughTheAudioManager) {
    auto& device = dynamic_cast<StandInAudioDevice&>(AudioManager::Instance()->Device());
    BasicEntity& stone = Make(kA, {-2, 0});
    Make(kB, {2, 0});
    stone.Sell();
    EXPECT_EQ(device.EffectClips(), (std::vector<std::string>{"sound/hecheng", "sound/hecheng", "sound/chushou"}));

    // Rebuilding a saved board of many cards asks for a sound per card; the pool lets ten sound.
    for (int i = 0; i < 12; ++i) {
        Make(kA, {static_cast<float>(i % 6) - 3, static_cast<float>(i / 6)});
    }
    EXPECT_EQ(device.EffectClips().size(), 10u);
    EXPECT_EQ(device.Log().back().clip, "sound/hecheng");
}

} // namespace
