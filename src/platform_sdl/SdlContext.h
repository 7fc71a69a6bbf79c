#pragma once

namespace engine {

enum class DisplayMode { Window, Headless };

/// SDL and its image, font and mixer libraries, started for the life of the object. Headless runs
/// use SDL's offscreen video, software renderer and dummy audio, so they need neither a display nor
/// a sound card and draw exactly the same pixels everywhere.
class SdlContext {
public:
    explicit SdlContext(DisplayMode mode);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool VideoReady() const { return _video; }
    /// False when no audio output could be opened, not even the silent one.
    bool AudioReady() const { return _audio; }

private:
    bool _video = false;
    bool _audio = false;
};

} // namespace engine
