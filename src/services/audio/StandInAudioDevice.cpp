#include "services/audio/StandInAudioDevice.h"

#include <algorithm>

class StandInAudioDevice::Player final : public engine::MusicPlayer, public engine::EffectPlayer {
public:
    Player(StandInAudioDevice& device, int index) : _device(device), _index(index) {}

    // Looping makes no difference here, since playing lasts until Stop in either case.
    bool Play(std::string_view clip, bool /*loop*/, float volume) override { return Play(clip, volume); }
    bool Play(std::string_view clip, float volume) override {
        // A missing clip is refused before anything changes: the player keeps its earlier state
        // and the log gains no entry.
        if (!_device.ClipLength(clip)) {
            return false;
        }
        _volume = volume;
        _playing = true;
        _paused = false;
        _device._log.push_back({std::string(clip), volume, _index});
        return true;
    }
    void Stop() override {
        _playing = false;
        _paused = false;
    }
    // Pausing a stopped player leaves it unpaused.
    void Pause() override { _paused = _playing; }
    void Resume() override { _paused = false; }
    void SetVolume(float volume) override { _volume = volume; }
    bool IsPlaying() const override { return _playing && !_paused; }

private:
    StandInAudioDevice& _device;
    int _index;
    float _volume = 1;
    bool _playing = false;
    bool _paused = false;
};

StandInAudioDevice::StandInAudioDevice(std::size_t effectCount, float defaultLength)
    : _music(std::make_unique<Player>(*this, -1)), _defaultLength(defaultLength) {
    for (std::size_t i = 0; i < effectCount; ++i) {
        _effects.push_back(std::make_unique<Player>(*this, static_cast<int>(i)));
    }
}

// Defined here because destroying the unique_ptr members needs the complete Player class.
StandInAudioDevice::~StandInAudioDevice() = default;

engine::MusicPlayer& StandInAudioDevice::Music() {
    return *_music;
}

engine::EffectPlayer& StandInAudioDevice::Effect(std::size_t index) {
    return *_effects.at(index);
}

std::optional<float> StandInAudioDevice::ClipLength(std::string_view clip) {
    const auto found = _lengths.find(clip);
    if (found == _lengths.end()) {
        return _defaultLength;
    }
    // A negative length marks a missing clip: MarkMissing stores -1, which gives nullopt, while a
    // clip with no entry has already received the default length.
    return found->second < 0 ? std::nullopt : std::optional<float>(found->second);
}

std::vector<std::string> StandInAudioDevice::EffectClips() const {
    std::vector<std::string> clips;
    for (const Played& played : _log) {
        // Music is logged with index -1 and is left out here.
        if (played.player >= 0) {
            clips.push_back(played.clip);
        }
    }
    return clips;
}

std::size_t StandInAudioDevice::EffectsPlaying() const {
    return static_cast<std::size_t>(std::count_if(_effects.begin(), _effects.end(), [](const auto& player) {
        return static_cast<const engine::EffectPlayer&>(*player).IsPlaying();
    }));
}
