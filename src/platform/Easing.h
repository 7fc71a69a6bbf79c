#pragma once

namespace engine {

/// Easing curves: progress 0..1 of a step mapped to the share of the way covered.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InOutSine };

/// 0 at 0 and 1 at 1 for every curve; OutBack overshoots on the way.
float Evaluate(Ease ease, float progress);

} // namespace engine
