#include "platform_sdl/SdlMusicPlayer.h"

#include "platform_sdl/MixerVolume.h"
#include "platform_sdl/SdlAudioDevice.h"

namespace engine {

bool SdlMusicPlayer::Play(std::string_view clip, bool loop, float volume) {
    Mix_Music* music = _device.Stream(clip);
    if (music == nullptr) {
        return false;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    // The mixer takes -1 as endless and 1 as a single play.
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlMusicPlayer::Stop() {
    Mix_HaltMusic();
}
void SdlMusicPlayer::Pause() {
    Mix_PauseMusic();
}
void SdlMusicPlayer::Resume() {
    Mix_ResumeMusic();
}
void SdlMusicPlayer::SetVolume(float volume) {
    Mix_VolumeMusic(MixerVolume(volume));
}
bool SdlMusicPlayer::IsPlaying() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace engine
