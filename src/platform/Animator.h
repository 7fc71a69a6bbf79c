#pragma once

#include "platform/AnimationClip.h"
#include "platform/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class Time;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorState {
    const AnimationClip* clip = nullptr;
    /// Time played over the clip's length: 1 once a one-shot clip has played through (it stays there);
    /// a looping clip goes on past 1.
    float normalizedTime = 0;
};

/// Plays a clip on its object. Advanced by the scene's `AnimationPlayers` after the tweens, with game
/// time or, in `UnscaledTime` mode, unscaled time. An inactive object's animator stands still, and it
/// starts its clip over when the object becomes active again (a new clone starts it too). Starting shows
/// the clip's time 0 at once; time runs from the next frame. Each event fires once per play-through, in
/// order, however far a frame jumps.
class Animator final : public Component {
public:
    /// The clip played from the start whenever the object becomes active.
    std::shared_ptr<const AnimationClip> clip;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Awake() override;
    void OnEnable() override;
    /// Starts `played` over from its beginning, also when it is the clip already playing.
    void Play(std::shared_ptr<const AnimationClip> played);
    AnimatorState GetCurrentState() const;

private:
    friend class AnimationPlayers;
    void Advance(const Time& time);
    void Restart();
    void Run(double delta);
    bool FireEventsUpTo(double clipTime, std::uint64_t play);
    void ShowFrameAt(double clipTime);

    double _time = 0;
    std::size_t _loop = 0;
    std::size_t _nextEvent = 0;
    std::optional<int> _shownFrame;
    std::uint64_t _startFrame = 0;
    std::uint64_t _plays = 0;
    // Set by OnEnable: the clip starts over at its next advance, once the caller has set `clip`.
    bool _startOver = true;
};

} // namespace engine
