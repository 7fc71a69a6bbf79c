#pragma once

#include <functional>
#include <vector>

namespace engine {

class GameObject;

/// A call at a time of a clip, made on the object that plays it.
struct AnimationEvent {
    float time = 0;
    std::function<void(GameObject&)> call{};
};

/// From `time` on, the clip shows sprite frame `frame`.
struct AnimationFrameKey {
    float time = 0;
    int frame = 0;
};

/// A one-shot or looping animation, shared by every object that plays it (a clone's events reach the
/// clone). Events and keys are listed in time order.
struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events{};
    std::vector<AnimationFrameKey> frames{};
    /// Shows a frame of the frame track on the playing object (its sprite, say).
    std::function<void(GameObject&, int frame)> setFrame{};
};

} // namespace engine
