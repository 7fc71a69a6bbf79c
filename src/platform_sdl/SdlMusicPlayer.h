/*
 * Declares the music player, whose state lives in the mixer apart from a reference to its device.
 */
#pragma once

#include "platform/Audio.h"

namespace engine {

class SdlAudioDevice;

class SdlMusicPlayer final : public MusicPlayer {
public:
    // The device builds this player before its own caches exist, so the reference may only be
    // stored here.
    explicit SdlMusicPlayer(SdlAudioDevice& device) : _device(device) {}

    bool Play(std::string_view clip, bool loop, float volume) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void SetVolume(float volume) override;
    bool IsPlaying() const override;

private:
    SdlAudioDevice& _device;
};

} // namespace engine
