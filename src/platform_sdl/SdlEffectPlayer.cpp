#include "platform_sdl/SdlEffectPlayer.h"

#include "platform_sdl/MixerVolume.h"
#include "platform_sdl/SdlAudioDevice.h"

namespace engine {

bool SdlEffectPlayer::Play(std::string_view clip, float volume) {
    Mix_Chunk* chunk = _device.Chunk(clip);
    if (chunk == nullptr) {
        return false;
    }
    Mix_Volume(_channel, MixerVolume(volume));
    // Naming the channel replaces whatever it was playing; 0 means no repeats, and a failure
    // returns -1, which never matches.
    return Mix_PlayChannel(_channel, chunk, 0) == _channel;
}

void SdlEffectPlayer::Stop() {
    Mix_HaltChannel(_channel);
}
void SdlEffectPlayer::SetVolume(float volume) {
    Mix_Volume(_channel, MixerVolume(volume));
}
bool SdlEffectPlayer::IsPlaying() const {
    return Mix_Playing(_channel) != 0;
}

} // namespace engine
