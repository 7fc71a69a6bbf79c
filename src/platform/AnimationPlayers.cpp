#include "platform/AnimationPlayers.h"

#include "platform/Animator.h"

#include <algorithm>

namespace engine {

void AnimationPlayers::Add(Animator& animator) {
    _animators.emplace_back(animator);
}

void AnimationPlayers::Tick(const Time& time) {
    // Animators added during the walk (an event that clones an effect) start in the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = _animators[i].Get()) {
            animator->Advance(time);
        }
    }
    std::erase_if(_animators, [](const Ref<Animator>& animator) { return !animator; });
}

} // namespace engine
