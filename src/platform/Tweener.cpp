#include "platform/Tweener.h"

#include "platform/widgets/Image.h"

namespace engine {

namespace {

/// A tween from the value a getter reads when the step begins to `to`.
template <class T, class V, V (T::*Get)() const, void (T::*Set)(V)>
Tweener ValueTo(Ref<T> target, V to, float duration, Ease ease) {
    // The start value is read when the step begins, so a move that follows another starts where
    // that one ended. Neither lambda tests the target: they rely on the sequence checking it
    // before each call.
    return {target, duration, ease, [target, to] {
                const V from = (target.Get()->*Get)();
                return std::function<void(float)>(
                    [target, from, to](float progress) { (target.Get()->*Set)(Lerp(from, to, progress)); });
            }};
}

} // namespace

Tweener MoveTo(Ref<GameObject> target, Vec3 world, float duration, Ease ease) {
    return ValueTo<GameObject, Vec3, &GameObject::GetPosition, &GameObject::SetPosition>(target, world, duration, ease);
}

Tweener LocalMoveTo(Ref<GameObject> target, Vec3 local, float duration, Ease ease) {
    return ValueTo<GameObject, Vec3, &GameObject::GetLocalPosition, &GameObject::SetLocalPosition>(target, local,
                                                                                                   duration, ease);
}

Tweener ScaleTo(Ref<GameObject> target, Vec3 scale, float duration, Ease ease) {
    return ValueTo<GameObject, Vec3, &GameObject::GetLocalScale, &GameObject::SetLocalScale>(target, scale, duration,
                                                                                             ease);
}

Tweener FillTo(Ref<Image> target, float fillAmount, float duration, Ease ease) {
    return ValueTo<Image, float, &Image::FillAmount, &Image::SetFillAmount>(target, fillAmount, duration, ease);
}

Tweener FloatTo(Ref<Object> target, std::function<void(float)> set, float from, float to, float duration, Ease ease) {
    // The start value is the caller's and nothing is read from the target, which only decides how
    // long the step may run.
    return {target, duration, ease, [set = std::move(set), from, to] {
                return std::function<void(float)>([set, from, to](float progress) { set(Lerp(from, to, progress)); });
            }};
}

Tweener Interval(float duration) {
    return {.duration = duration};
}

Tweener Callback(std::function<void()> call) {
    // The duration stays 0 and the returned setter is empty, so the call happens once and no
    // progress follows.
    return {.begin = [call = std::move(call)] {
        call();
        return std::function<void(float)>();
    }};
}

} // namespace engine
