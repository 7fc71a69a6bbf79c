#pragma once

#include "platform/Tweener.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;
struct TweenEntry;

enum class TimeMode { Scaled, Unscaled };

/// A handle to a tween playing in the scene's `Tweens`; copies name the same tween. Every call on a
/// tween that has ended or was killed does nothing, so a handle can be kept and used at any time while
/// its scene lives.
///
///     Tween seq = tweens.Sequence(card).Append(MoveTo(card, pos, 0.3f)).AppendInterval(0.1f)
///                     .AppendCallback([this] { Sell(); }).SetUpdate(TimeMode::Unscaled);
///
/// Builder calls return the handle by value: it is small, and a reference to it could outlive the
/// temporary it came from.
class Tween {
public:
    Tween() = default;

    Tween Append(Tweener step) const;
    /// Runs beside the step added last.
    Tween Join(Tweener step) const;
    Tween Insert(float at, Tweener step) const;
    Tween AppendInterval(float seconds) const { return Append(Interval(seconds)); }
    Tween AppendCallback(std::function<void()> call) const { return Append(Callback(std::move(call))); }
    /// Game time (the default) stands still at time scale 0; unscaled time goes on.
    Tween SetUpdate(TimeMode mode) const;
    /// Called when the tween plays to its end; not when it is killed or its target is destroyed.
    Tween OnComplete(std::function<void()> call) const;

    void Kill() const;
    bool IsActive() const;

private:
    friend class Tweens;
    Tween(Tweens* tweens, std::uint64_t id) : _tweens(tweens), _id(id) {}
    TweenEntry* Entry() const;

    Tweens* _tweens = nullptr;
    std::uint64_t _id = 0;
};

} // namespace engine
