#pragma once

#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <functional>

namespace engine {

class Image;

/// One step of a tween: a value driven over `duration` seconds, a pause or a call.
///
/// `begin` runs once when the step is reached (a callback step does its work there); it reads the value
/// to start from and returns the setter for eased progress 0..1, or nothing for a step with no value.
/// Neither runs once `target` has been destroyed; an empty target means the step has none.
struct Tweener {
    Ref<Object> target{};
    float duration = 0;
    Ease ease = Ease::OutQuad;
    std::function<std::function<void(float)>()> begin{};
};

Tweener MoveTo(Ref<GameObject> target, Vec3 world, float duration, Ease ease = Ease::OutQuad);
Tweener LocalMoveTo(Ref<GameObject> target, Vec3 local, float duration, Ease ease = Ease::OutQuad);
Tweener ScaleTo(Ref<GameObject> target, Vec3 scale, float duration, Ease ease = Ease::OutQuad);
/// From the image's current fill amount.
Tweener FillTo(Ref<Image> target, float fillAmount, float duration, Ease ease = Ease::OutQuad);
/// Any float: `set` receives the value from `from` to `to`; it is called only while `target` lives.
Tweener FloatTo(Ref<Object> target, std::function<void(float)> set, float from, float to, float duration,
                Ease ease = Ease::OutQuad);
Tweener Interval(float duration);
Tweener Callback(std::function<void()> call);

} // namespace engine
