/*
 * Turns the progress of a step into its eased share with one closed formula per curve; it keeps no
 * state and does not clamp progress outside 0..1.
 */
#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
        constexpr float overshoot = 1.70158f;
        const float u = t - 1;
        // At t = 0.5, u is -0.5 and the sum is 1 - 0.338 + 0.425, about 1.088: already past the
        // end.
        return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutSine:
        return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    }
    return t;
}

} // namespace engine
