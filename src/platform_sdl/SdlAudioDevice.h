#pragma once

#include "platform/Audio.h"
#include "platform/Resources.h"
#include "platform_sdl/SdlEffectPlayer.h"
#include "platform_sdl/SdlMusicPlayer.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// The sound output through SDL_mixer: one music stream and one mixer channel per effect player.
/// Clips are decoded on first use and kept.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kDefaultEffectCount = 10;

    /// Null (logged) when the mixer cannot open the output.
    static std::unique_ptr<SdlAudioDevice> Open(const ResourceProvider& resources,
                                                std::size_t effectCount = kDefaultEffectCount);
    ~SdlAudioDevice() override;

    MusicPlayer& Music() override { return _music; }
    std::size_t EffectCount() const override { return _effects.size(); }
    EffectPlayer& Effect(std::size_t index) override { return *_effects.at(index); }
    std::optional<float> ClipLength(std::string_view clip) override;
    void SetSuspended(bool suspended) override;
    void DropCachedClips() override;
    std::size_t CachedClipCount() const { return _chunks.size(); }

    /// The decoded clip, or null (logged once) when it cannot be loaded.
    Mix_Chunk* Chunk(std::string_view clip);
    /// The clip as a music stream, or null (logged once).
    Mix_Music* Stream(std::string_view clip);

private:
    SdlAudioDevice(const ResourceProvider& resources, std::size_t effectCount);
    std::optional<std::string> ReadClip(std::string_view clip);

    struct Streamed {
        std::string bytes; // the stream reads from these while it plays
        Mix_Music* music = nullptr;
    };

    const ResourceProvider& _resources;
    SdlMusicPlayer _music{*this};
    std::vector<std::unique_ptr<SdlEffectPlayer>> _effects;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;
    std::map<std::string, Streamed, std::less<>> _streams;
    std::set<std::string, std::less<>> _reported;
    bool _suspended = false;
    bool _musicPausedBeforeSuspend = false;
};

} // namespace engine
