#include "services/audio/AudioManager.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "services/audio/StandInAudioDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Played = StandInAudioDevice::Played;

// Clips of 0.5 s: thirty frames at sixty a second.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() { audio.Init(device); }

    // Made before the scene, so it outlives the manager that plays on it.
    StandInAudioDevice device{10, 0.5f};
    engine::HeadlessRunner runner;
    // The manager is created in the runner's scene, so this reference is valid as long as the
    // runner lives.
    AudioManager& audio = runner.GetScene().CreateObject("AudioManager").AddComponent<AudioManager>();

    void Click(int times) {
        for (int i = 0; i < times; ++i) {
            audio.PlayEffect("sound/click", 0.6f);
        }
    }
};

TEST_F(AudioManagerTest, AnEleventhEffectWithinAClipsLengthIsSilentUntilAPlayerIsReleased) {
    EXPECT_EQ(AudioManager::Instance(), &audio);
    Click(11);
    EXPECT_EQ(device.EffectClips().size(), 10u);
    EXPECT_EQ(audio.FreeEffectCount(), 0u);
    runner.Frames(29);
    Click(1);
    EXPECT_EQ(device.EffectClips().size(), 10u);
    runner.Frames(1);
    EXPECT_EQ(audio.FreeEffectCount(), 10u);
    EXPECT_EQ(device.EffectsPlaying(), 0u) << "released players are stopped";
    audio.PlayEffect("sound/chushou", 0.6f);
    EXPECT_EQ(device.Log().back(), (Played{"sound/chushou", 0.6f, 0})) << "the oldest free player is taken first";
}

TEST_F(AudioManagerTest, AtTimeScaleZeroPlayersStayInUseUntilTimeRunsAgain) {
    runner.SetTimeScale(0);
    Click(10);
    // Two seconds of frames, four times a clip's length, yet no player is freed because releases
    // follow scaled time.
    runner.Frames(120);
    Click(1);
    EXPECT_EQ(device.EffectClips().size(), 10u);
    EXPECT_EQ(audio.PlayingEffectCount(), 10u);
    runner.SetTimeScale(1);
    runner.Frames(30);
    EXPECT_EQ(audio.PlayingEffectCount(), 0u);
}

TEST_F(AudioManagerTest, AClipThatCannotBeLoadedTakesNoPlayer) {
    device.MarkMissing("sound/none");
    audio.PlayEffect("sound/none", 0.6f);
    EXPECT_EQ(audio.FreeEffectCount(), 10u);
    EXPECT_TRUE(device.Log().empty());
}

// The first effect would be released at frame 30 but is stopped at frame 20. The ten new ones
// start at frame 20 and are due at frame 50, so the check at frame 35 falls between the two times.
TEST_F(AudioManagerTest, APlayerHandedOutAgainAfterStopEffectIsNotReleasedByItsOldEffect) {
    Click(1);
    runner.Frames(20);
    audio.StopEffect();
    EXPECT_EQ(audio.FreeEffectCount(), 10u);
    // The stopped player went to the end of the free list; take every player so it is in use again.
    Click(10);
    runner.Frames(15);
    EXPECT_EQ(audio.PlayingEffectCount(), 10u) << "the first effect's release, due now, must not free its old player";
    EXPECT_EQ(device.EffectsPlaying(), 10u);
    runner.Frames(15);
    EXPECT_EQ(audio.PlayingEffectCount(), 0u);
}

TEST_F(AudioManagerTest, MusicKeepsPlayingOnASecondRequestAndRestartsAfterAStopOrTheSwitch) {
    audio.PlayBgm("sound/BGM", true, 0.5f);
    audio.PlayBgm("sound/other", true, 0.3f);
    audio.StopBgm();
    audio.PlayBgm("sound/other", true, 0.3f);
    audio.DisableBgm(true);
    audio.PlayBgm("sound/BGM", true, 0.5f);
    EXPECT_FALSE(audio.BgmIsPlaying()) << "switched off, a request is only recorded";
    audio.DisableBgm(false);
    EXPECT_EQ(device.Log(),
              (std::vector<Played>{{"sound/BGM", 0.5f, -1}, {"sound/other", 0.3f, -1}, {"sound/BGM", 0.5f, -1}}));

    audio.PauseAll();
    EXPECT_FALSE(device.Music().IsPlaying());
    audio.ResumeAll();
    EXPECT_TRUE(device.Music().IsPlaying());
}

TEST_F(AudioManagerTest, TheEffectFlagLetsSoundingEffectsFinishWhileDisableEffectCutsThemOff) {
    Click(2);
    audio.UpdateEffectDisable(true);
    Click(1);
    EXPECT_EQ(device.EffectsPlaying(), 2u);
    audio.UpdateEffectDisable(false);
    audio.DisableEffect(true);
    EXPECT_EQ(device.EffectsPlaying(), 0u);
    EXPECT_EQ(audio.FreeEffectCount(), 10u);
    Click(1);
    // The list counts effects ever started, so it stays at 2 although both were cut off.
    EXPECT_EQ(device.EffectClips().size(), 2u);
    audio.DisableEffect(false);
    Click(1);
    EXPECT_EQ(device.EffectClips().size(), 3u);
}

TEST_F(AudioManagerTest, AfterDisposeNoEffectPlays) {
    audio.PlayBgm("sound/BGM", true, 0.5f);
    audio.Dispose();
    Click(1);
    EXPECT_EQ(device.EffectClips().size(), 0u);
}

} // namespace
