#include "platform/TweenSequence.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are floats summed into doubles: a step must end on the frame its duration is reached.
constexpr double kTimeEpsilon = 1e-6;

bool TargetGone(const Ref<Object>& target) {
    return target != Ref<Object>() && !target;
}

} // namespace

void TweenSequence::Insert(double at, Tweener step) {
    _lastStart = at;
    _duration = std::max(_duration, at + step.duration);
    Item item{.start = at, .step = std::move(step)};
    if (_stepping) {
        _incoming.push_back(std::move(item));
    } else {
        Place(std::move(item));
    }
}

void TweenSequence::Place(Item item) {
    // The upper bound puts a new step after those with an equal start, which keeps the order of
    // adding.
    const auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    _items.insert(at, std::move(item));
}

bool TweenSequence::Step(double& delta) {
    const double wanted = _elapsed + delta;
    const double reached = wanted + kTimeEpsilon >= _duration ? _duration : wanted;
    _stepping = true;
    for (Item& item : _items) {
        if (_halted || item.start > reached + kTimeEpsilon) {
            break;
        }
        if (!item.done) {
            Reach(item, reached);
        }
    }
    _stepping = false;
    for (Item& item : _incoming) {
        Place(std::move(item));
    }
    _incoming.clear();
    _elapsed = reached;
    // With a duration of 1.0, an elapsed time of 0.9 and a delta of 0.25, reached is 1.0 and 0.15
    // is left over.
    delta = std::max(0.0, wanted - reached);
    return !_halted && reached >= _duration;
}

void TweenSequence::Reach(Item& item, double elapsed) {
    if (TargetGone(item.step.target)) {
        item.done = true;
        return;
    }
    if (!item.begun) {
        item.begun = true;
        if (item.step.begin) {
            item.apply = item.step.begin();
        }
    }
    const double local = elapsed - item.start;
    // A step of zero duration is done at once, so the division below never sees zero.
    item.done = local + kTimeEpsilon >= item.step.duration;
    if (item.apply) {
        const float progress = item.done ? 1.0f : static_cast<float>(local / item.step.duration);
        item.apply(Evaluate(item.step.ease, progress));
    }
}

} // namespace engine
