/*
 * Declares the effect player, which keeps only its channel number and a reference to the device
 * that owns it and supplies its chunks.
 */
#pragma once

#include "platform/Audio.h"

namespace engine {

class SdlAudioDevice;

/// An effect player owns one mixer channel.
class SdlEffectPlayer final : public EffectPlayer {
public:
    SdlEffectPlayer(SdlAudioDevice& device, int channel) : _device(device), _channel(channel) {}

    bool Play(std::string_view clip, float volume) override;
    void Stop() override;
    void SetVolume(float volume) override;
    bool IsPlaying() const override;

private:
    SdlAudioDevice& _device;
    int _channel;
};

} // namespace engine
