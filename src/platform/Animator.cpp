#include "platform/Animator.h"

#include "platform/AnimationPlayers.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are floats summed into doubles: an event must fire on the frame its time is reached.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

void Animator::Awake() {
    gameObject().scene().GetTweens().Players().Add(*this);
}

void Animator::OnEnable() {
    _startOver = true;
}

void Animator::Play(std::shared_ptr<const AnimationClip> played) {
    clip = std::move(played);
    Restart();
}

AnimatorState Animator::GetCurrentState() const {
    if (!clip) {
        return {};
    }
    // `_time` runs on across loops, so a looping clip of length 2 at time 5 reports 2.5. A clip
    // without length counts as finished.
    return {clip.get(), clip->length > 0 ? static_cast<float>(_time / clip->length) : 1.0f};
}

void Animator::Restart() {
    _time = 0;
    _loop = 0;
    _nextEvent = 0;
    _shownFrame.reset();
    _startOver = false;
    _startFrame = gameObject().scene().GetTime().FrameCount();
    ++_plays;
    ShowFrameAt(0);
}

void Animator::Advance(const Time& time) {
    if (!IsActiveAndEnabled() || gameObject().IsDestroying()) {
        return;
    }
    if (_startOver) {
        Restart();
    }
    // A clip does not advance in the frame it was started in, so its first picture is not skipped.
    if (clip && _startFrame != time.FrameCount()) {
        Run(updateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
}

void Animator::Run(double delta) {
    // Kept alive here: an event may play another clip.
    const std::shared_ptr<const AnimationClip> playing = clip;
    const double length = playing->length;
    const bool loops = playing->loop && length > 0;
    const std::uint64_t play = _plays;
    double to = _time + delta;
    // A one-shot clip stops exactly at its end, which also lets events placed there fire.
    if (!loops && to + kTimeEpsilon >= length) {
        to = length;
    }
    // One pass for each loop touched. With length 1, time 0.9 and a step of 0.3, the first pass
    // fires the events up to 1.0 and the second those up to 0.2 of the next loop.
    for (;;) {
        const double loopStart = static_cast<double>(_loop) * length;
        if (!FireEventsUpTo(std::clamp(to - loopStart, 0.0, length), play)) {
            return;
        }
        if (!loops || to + kTimeEpsilon < loopStart + length) {
            break;
        }
        ++_loop;
        _nextEvent = 0;
    }
    _time = to;
    ShowFrameAt(std::max(0.0, to - static_cast<double>(_loop) * length));
}

bool Animator::FireEventsUpTo(double clipTime, std::uint64_t play) {
    const std::vector<AnimationEvent>& events = clip->events;
    while (_nextEvent < events.size() && events[_nextEvent].time <= clipTime + kTimeEpsilon) {
        // The index moves on before the call, because the event may restart the animator and set
        // it back to 0.
        const AnimationEvent& event = events[_nextEvent++];
        if (event.call) {
            event.call(gameObject());
        }
        // The event started another play; the rest of this step belongs to the old one and is
        // dropped.
        if (_plays != play) {
            return false;
        }
    }
    return true;
}

void Animator::ShowFrameAt(double clipTime) {
    if (!clip || !clip->setFrame) {
        return;
    }
    const std::vector<AnimationFrameKey>& keys = clip->frames;
    // Finds the first key later than the time and steps back one: with keys at 0, 0.1 and 0.2,
    // time 0.15 shows the key at 0.1. Before the first key nothing changes.
    const auto after = std::upper_bound(keys.begin(), keys.end(), clipTime + kTimeEpsilon,
                                        [](double t, const AnimationFrameKey& key) { return t < key.time; });
    if (after == keys.begin()) {
        return;
    }
    const int frame = std::prev(after)->frame;
    if (frame != _shownFrame) {
        _shownFrame = frame;
        clip->setFrame(gameObject(), frame);
    }
}

} // namespace engine
