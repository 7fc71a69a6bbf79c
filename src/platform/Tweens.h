#pragma once

#include "platform/AnimationPlayers.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/TweenEntry.h"

#include <cstdint>
#include <map>

namespace engine {

class Scene;

/// Plays the scene's tweens, then advances its animators: everything that moves after the routines in
/// the frame. A tween started in a frame takes its first step in the next one, with that frame's time.
///
/// A tween may be bound to a target: it is killed with `Kill(target)` and dies quietly (no further
/// step, no completion call) once the target has been destroyed. A tween is never freed while it steps;
/// killing it from one of its own callbacks stops it after that callback.
class Tweens {
public:
    explicit Tweens(Scene& scene) : _scene(scene) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// An empty sequence to fill with the builder calls of `Tween`.
    Tween Sequence(Ref<Object> target = nullptr);
    /// A tween of one step, bound to the step's target.
    Tween Play(Tweener step) { return Sequence(step.target).Append(std::move(step)); }
    /// Kills every tween bound to `target`.
    void Kill(Ref<Object> target);

    AnimationPlayers& Players() { return _players; }

    void Tick();

private:
    friend class Tween;
    TweenEntry* Find(std::uint64_t id);
    void Kill(std::uint64_t id);
    void StepTweens();
    void Advance(std::uint64_t id, TweenEntry& entry);

    Scene& _scene;
    // Ordered by id, which is start order; nodes stay put while callbacks add tweens.
    std::map<std::uint64_t, TweenEntry> _entries;
    std::uint64_t _nextId = 1;
    AnimationPlayers _players;
};

} // namespace engine
