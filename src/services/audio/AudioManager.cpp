#include "services/audio/AudioManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "services/audio/StandInAudioDevice.h"

#include <algorithm>

void AudioManager::Awake() {
    RegisterInstance();
    _standIn = std::make_unique<StandInAudioDevice>(DEFAULT_EFFECT_MAX_COUNT);
    Init(*_standIn);
}

void AudioManager::OnDestroy() {
    UnregisterInstance();
}

void AudioManager::OnDisable() {
    StopEffect();
}

void AudioManager::Init(engine::AudioDevice& device) {
    // Must happen before the pointers change: it stops the old output's players and cancels their
    // release routines. The first call, from Awake, has no output to stop.
    if (_device != nullptr) {
        StopAll();
    }
    _device = &device;
    _bgm = &device.Music();
    _effects.clear();
    _playingEffects.clear();
    // A device with 4 effect players gives 4, one with 32 gives 10.
    const std::size_t count = std::min<std::size_t>(device.EffectCount(), DEFAULT_EFFECT_MAX_COUNT);
    for (std::size_t i = 0; i < count; ++i) {
        _effects.push_back(&device.Effect(i));
    }
}

void AudioManager::PlayBgm(const std::string& clip, bool loop, float volume) {
    // Recorded even when playback is refused, so music requested while disabled starts once
    // DisableBgm(false) is called. The loop flag is not recorded; that restart always loops.
    _bgmClip = clip;
    _bgmVolume = volume;
    if (_disableBgm || _bgmIsPlaying || _bgm == nullptr) {
        return;
    }
    _bgmIsPlaying = true;
    _bgmIsPaused = false;
    _bgm->Play(clip, loop, volume);
}

void AudioManager::StopBgm() {
    // This flag is set only after PlayBgm has found a music player, so no null check is needed
    // here.
    if (_bgmIsPlaying) {
        _bgmIsPlaying = false;
        _bgmIsPaused = false;
        _bgm->Stop();
    }
}

void AudioManager::PauseBgm() {
    if (!_bgmIsPaused && _bgm != nullptr) {
        _bgmIsPaused = true;
        _bgm->Pause();
    }
}

void AudioManager::ResumeBgm() {
    if (_bgmIsPaused) {
        _bgmIsPaused = false;
        _bgm->Resume();
    }
}

void AudioManager::DisableBgm(bool value) {
    // Without this check, enabling music twice would go through the restart again.
    if (value == _disableBgm) {
        return;
    }
    _disableBgm = value;
    if (value) {
        StopBgm();
    } else if (!_bgmClip.empty()) {
        PlayBgm(_bgmClip, true, _bgmVolume);
    }
}

void AudioManager::PlayEffect(const std::string& clip, float volume) {
    // With every player in use the effect is dropped, not queued. An inactive manager is refused
    // because it could not release the player later.
    if (_disableEffect || _effects.empty() || !IsActiveAndEnabled()) {
        return;
    }
    // A clip that cannot be loaded takes no player.
    const std::optional<float> length = _device->ClipLength(clip);
    if (!length) {
        return;
    }
    // Taken from the front while released players join the back, so the players are used in turn.
    engine::EffectPlayer* player = _effects.front();
    _effects.erase(_effects.begin());
    _playingEffects.push_back(player);
    player->SetVolume(volume);
    _releases[player] = gameObject().scene().GetRoutines().Start(*this, ReleaseEffect(player, *length));
    player->Play(clip, volume);
}

engine::Routine AudioManager::ReleaseEffect(engine::EffectPlayer* player, float seconds) {
    // Game time: while the game stands still a player stays in use after its clip has ended.
    co_await engine::WaitForSeconds(seconds);
    _releases.erase(player);
    player->Stop();
    if (const auto found = std::find(_playingEffects.begin(), _playingEffects.end(), player);
        found != _playingEffects.end()) {
        _playingEffects.erase(found);
        _effects.push_back(player);
    }
}

// Cancels a pending release before its player is reused. Otherwise, if a 3 second clip were
// stopped after 1 second and the player given a 5 second one, the old routine would cut that off
// after 2.
void AudioManager::StopRelease(const engine::EffectPlayer* player) {
    if (const auto found = _releases.find(player); found != _releases.end()) {
        gameObject().scene().GetRoutines().Stop(found->second);
        _releases.erase(found);
    }
}

void AudioManager::StopEffect() {
    // Walks backwards, so players a, b, c join the free list as c, b, a. The playing list is
    // cleared only after the loop that reads it.
    for (auto it = _playingEffects.rbegin(); it != _playingEffects.rend(); ++it) {
        StopRelease(*it);
        _effects.push_back(*it);
        (*it)->Stop();
    }
    _playingEffects.clear();
}

void AudioManager::DisableEffect(bool value) {
    if (value != _disableEffect) {
        _disableEffect = value;
        if (value) {
            StopEffect();
        }
    }
    engine::Log::Trace("---");
}

void AudioManager::PauseAll() {
    PauseBgm();
    // Effects are stopped, not paused, so ResumeAll brings back only the music.
    StopEffect();
}

void AudioManager::ResumeAll() {
    if (!_disableBgm) {
        ResumeBgm();
    }
}

void AudioManager::StopAll() {
    StopBgm();
    StopEffect();
}

void AudioManager::Dispose() {
    // Comes first because it finds the routines to cancel through the playing list cleared below.
    StopEffect();
    _bgmClip.clear();
    _effects.clear();
    _playingEffects.clear();
}
