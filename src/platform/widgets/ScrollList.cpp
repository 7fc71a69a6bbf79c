#include "platform/widgets/ScrollList.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ScrollList::MaxScroll() const {
    return std::max(0.0f, _contentHeight - _viewportHeight);
}

float ScrollList::ScrollOffset() const {
    return std::clamp(_offset, 0.0f, MaxScroll());
}

void ScrollList::Update() {
    // Below this a glide is too slow to see.
    constexpr float kStopSpeed = 20;
    if (_velocity == 0) {
        return;
    }
    const float dt = gameObject().scene().GetTime().UnscaledDeltaTime();
    const float moved = ScrollOffset() + _velocity * dt;
    _offset = std::clamp(moved, 0.0f, MaxScroll());
    _velocity *= std::exp(-decelerationRate * dt);
    // A difference means the clamp hit an end of the list, which stops the glide at once.
    if (_offset != moved || std::abs(_velocity) < kStopSpeed) {
        _velocity = 0;
    }
}

} // namespace engine
