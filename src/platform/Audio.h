#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// Clips are named by resource path ("sound/click": content/sound/click.ogg or .wav); a device loads
/// each clip once and keeps it. A clip that cannot be loaded plays nothing and is logged once.

/// The one music player: a clip that can loop, with pause and resume.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    /// Starts the clip from its beginning; false when it cannot be loaded.
    virtual bool Play(std::string_view clip, bool loop, float volume) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// 0 to 1, at once, also while playing.
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
};

/// One voice for short effects; a fixed pool of them plays at once.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    /// Plays the clip once from its beginning, cutting off what this player played before.
    virtual bool Play(std::string_view clip, float volume) = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
};

/// The sound output: the music player, a fixed number of effect players, and clip lengths.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual MusicPlayer& Music() = 0;
    virtual std::size_t EffectCount() const = 0;
    virtual EffectPlayer& Effect(std::size_t index) = 0;
    /// Length in seconds, or nothing when the clip cannot be loaded.
    virtual std::optional<float> ClipLength(std::string_view clip) = 0;
    /// Silences all output while the app is in the background, without changing what the players
    /// were doing; they carry on when it comes back.
    virtual void SetSuspended(bool suspended) = 0;
    /// Frees the decoded clips that are not playing (the phone is short of memory); they are decoded
    /// again from the content when next played. A device that keeps nothing has nothing to free.
    virtual void DropCachedClips() {}
};

} // namespace engine
