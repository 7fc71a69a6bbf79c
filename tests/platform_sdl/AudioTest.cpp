#include "HeadlessSdl.h"

#include "platform_sdl/SdlAudioDevice.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A mono 16-bit WAV of a tone, `seconds` long.
std::string Wav(double seconds, int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<std::uint32_t>(rate), 4),
        put(static_cast<std::uint32_t>(rate * 2), 4), put(2, 2), put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    }
    return bytes;
}

class AudioTest : public HeadlessSdl {
protected:
    // The audio member is initialised before this body runs, so the device opens while the sound
    // folder is still empty. The tests therefore rely on clips being looked up after Open.
    AudioTest() {
        WriteFile("sound/click.wav", Wav(0.75));
        WriteFile("sound/BGM.wav", Wav(2.0));
        WriteFile("sound/broken.ogg", "not an ogg file");
    }
    std::unique_ptr<SdlAudioDevice> audio = SdlAudioDevice::Open(resources);
};

TEST_F(AudioTest, ClipLengthIsTheClipsDurationAndMissingClipsAreSilent) {
    ASSERT_TRUE(audio) << "the dummy driver opens without a sound card";
    ASSERT_EQ(audio->EffectCount(), 10u);
    const std::optional<float> length = audio->ClipLength("sound/click");
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.75f, 0.01f) << "resampled to the output's rate, the length stays the same";
    EXPECT_FALSE(audio->ClipLength("sound/none"));
    // This file exists but can't be decoded, and must give the same empty answer as a missing one.
    EXPECT_FALSE(audio->ClipLength("sound/broken"));
    EXPECT_FALSE(audio->Effect(0).Play("sound/none", 0.6f));
    EXPECT_FALSE(audio->Effect(0).IsPlaying());
}

TEST_F(AudioTest, TenEffectsPlayAtOnceAndMusicPausesAndResumes) {
    ASSERT_TRUE(audio);
    for (std::size_t i = 0; i < audio->EffectCount(); ++i) {
        EXPECT_TRUE(audio->Effect(i).Play("sound/click", 0.6f));
    }
    // Checked in a second loop, after all have started, so a later Play that cut off an earlier
    // player would be noticed.
    for (std::size_t i = 0; i < audio->EffectCount(); ++i) {
        EXPECT_TRUE(audio->Effect(i).IsPlaying()) << "player " << i;
    }
    audio->Effect(3).Stop();
    EXPECT_FALSE(audio->Effect(3).IsPlaying());
    EXPECT_TRUE(audio->Effect(4).IsPlaying());

    MusicPlayer& music = audio->Music();
    ASSERT_TRUE(music.Play("sound/BGM", true, 0.5f));
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    // Coming back from the background leaves music paused that the game had paused.
    audio->SetSuspended(true);
    audio->SetSuspended(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Resume();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

} // namespace
} // namespace engine
