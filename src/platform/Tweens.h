#pragma once

#include "platform/AnimationPlayers.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/TweenEntry.h"

#include <cstdint>
#include <map>
#include <unordered_map>

namespace engine {

class Scene;

/// Plays the scene's tweens, then advances its animators: everything that moves after the routines in
/// the frame. A tween started in a frame takes its first step in the next one, with that frame's time.
///
/// Every tween is bound to a target, a scene object or component: it is killed with `Kill(target)`, and
/// dies quietly (no further step, no completion call) once the target is deactivated or destroyed. A
/// tween made for an inactive target is empty from the start (every call on it does nothing). A tween
/// is never freed while it steps; killing it from one of its own callbacks stops it after that callback.
class Tweens {
public:
    explicit Tweens(Scene& scene) : _scene(scene) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// An empty sequence to fill with the builder calls of `Tween`.
    Tween Sequence(const Object& target);
    /// A tween of one step, bound to the step's target (empty when the step has none).
    Tween Play(Tweener step);
    /// Kills every tween bound to `target`.
    void Kill(Ref<Object> target);

    AnimationPlayers& Players() { return _players; }

    void Tick();

private:
    friend class Tween;
    TweenEntry* Find(std::uint64_t id);
    void Kill(std::uint64_t id);
    void Erase(std::map<std::uint64_t, TweenEntry>::iterator it);
    void StepTweens();
    void Advance(std::uint64_t id, TweenEntry& entry);

    Scene& _scene;
    // Ordered by id, which is start order; nodes stay put while callbacks add tweens.
    std::map<std::uint64_t, TweenEntry> _entries;
    // Live tweens per target (by packed reference), so that deactivating a target with none costs no walk.
    std::unordered_map<std::uint64_t, int> _targetCount;
    std::uint64_t _nextId = 1;
    AnimationPlayers _players;
};

} // namespace engine
