#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// The game's music and sound effects: one music player and a fixed pool of effect players, so that at
/// most ten effects sound at once. Clips are named by resource path ("sound/click"). Every other part of
/// the game plays sound through the one instance; the settings switch music and effects on and off.
class AudioManager final : public engine::Component, public engine::Singleton<AudioManager> {
public:
    static constexpr int DEFAULT_EFFECT_MAX_COUNT = 10;

    /// Starts on a silent stand-in; Init moves to a real output.
    void Awake() override;
    void OnDestroy() override;
    /// Effects cannot be released while the manager is inactive; they are stopped instead.
    void OnDisable() override;

    /// Takes the music player and the first ten effect players of `device`, which must outlive the
    /// manager. Whatever sounded on the previous output is stopped.
    void Init(engine::AudioDevice& device);

    void PlayBgm(const std::string& clip, bool loop, float volume);
    void StopBgm();
    void PauseBgm();
    void ResumeBgm();
    void DisableBgm(bool value);
    void UpdateEffectDisable(bool value) { _disableEffect = value; }

    void PlayEffect(const std::string& clip, float volume);
    void StopEffect();
    void DisableEffect(bool value);

    void PauseAll();
    void ResumeAll();
    void StopAll();
    /// Drops the recorded music clip and both player lists; no effect plays afterwards.
    void Dispose();

    /// The output played on: the stand-in until Init is given another.
    engine::AudioDevice& Device() const { return *_device; }
    bool BgmIsPlaying() const { return _bgmIsPlaying; }
    std::size_t FreeEffectCount() const { return _effects.size(); }
    std::size_t PlayingEffectCount() const { return _playingEffects.size(); }

private:
    engine::Routine ReleaseEffect(engine::EffectPlayer* player, float seconds);
    void StopRelease(const engine::EffectPlayer* player);

    std::unique_ptr<engine::AudioDevice> _standIn;
    engine::AudioDevice* _device = nullptr;
    engine::MusicPlayer* _bgm = nullptr;
    std::string _bgmClip;
    float _bgmVolume = 0.25f;
    bool _bgmIsPlaying = false;
    bool _bgmIsPaused = false;
    bool _disableBgm = false;
    bool _disableEffect = false;
    /// Free players, oldest free first, and the players in use.
    std::vector<engine::EffectPlayer*> _effects;
    std::vector<engine::EffectPlayer*> _playingEffects;
    /// The release routine of each player in use, so a player handed out again is never released by
    /// the routine of its previous effect.
    std::map<const engine::EffectPlayer*, engine::RoutineHandle> _releases;
};
