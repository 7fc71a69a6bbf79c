#pragma once

#include "platform/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// A sound output that plays nothing: clips have lengths, players take requests, and every clip started
/// is written down for tests to read. It has no clock, so a player counts as playing from Play until
/// Stop (the audio manager's release stops effects when their length has passed). Used where no sound
/// card can be opened, and by tests.
class StandInAudioDevice final : public engine::AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume = 0;
        /// The effect player's index, or -1 for the music player.
        int player = 0;
        friend bool operator==(const Played&, const Played&) = default;
    };

    /// Every clip is `defaultLength` seconds long unless set otherwise; a clip marked missing cannot
    /// be loaded.
    explicit StandInAudioDevice(std::size_t effectCount = 10, float defaultLength = 1.0f);
    ~StandInAudioDevice() override;

    engine::MusicPlayer& Music() override;
    std::size_t EffectCount() const override { return _effects.size(); }
    engine::EffectPlayer& Effect(std::size_t index) override;
    std::optional<float> ClipLength(std::string_view clip) override;
    /// Nothing sounds, so there is nothing to silence.
    void SetSuspended(bool) override {}

    void MarkMissing(const std::string& clip) { _lengths[clip] = -1; }

    /// What was started, oldest first.
    const std::vector<Played>& Log() const { return _log; }
    /// The effect clips started so far, oldest first.
    std::vector<std::string> EffectClips() const;
    std::size_t EffectsPlaying() const;

private:
    class Player;
    friend class Player;

    std::unique_ptr<Player> _music;
    std::vector<std::unique_ptr<Player>> _effects;
    std::map<std::string, float, std::less<>> _lengths;
    std::vector<Played> _log;
    float _defaultLength;
};
