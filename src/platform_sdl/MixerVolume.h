#pragma once

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

/// A 0-to-1 volume in the mixer's 0-to-128 scale.
inline int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace engine
