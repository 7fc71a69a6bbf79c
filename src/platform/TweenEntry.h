#pragma once

#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/TweenSequence.h"

#include <cstdint>
#include <functional>

namespace engine {

/// What `Tweens` keeps for one playing tween.
struct TweenEntry {
    TweenSequence sequence{};
    Ref<Object> target;
    TimeMode mode = TimeMode::Scaled;
    std::function<void()> onComplete{};
    std::uint64_t startFrame = 0;
    bool running = false;
    bool killed = false;
};

} // namespace engine
