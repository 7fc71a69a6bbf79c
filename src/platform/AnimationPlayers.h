#pragma once

#include "platform/Object.h"

#include <vector>

namespace engine {

class Animator;
class Time;

/// The scene's animators, advanced together after the tweens; so the components' updates always read
/// the state the last frame left, whatever their order.
class AnimationPlayers {
public:
    void Add(Animator& animator);
    void Tick(const Time& time);

private:
    std::vector<Ref<Animator>> _animators;
};

} // namespace engine
