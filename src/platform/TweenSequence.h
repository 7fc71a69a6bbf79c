#pragma once

#include "platform/Tweener.h"

#include <functional>
#include <vector>

namespace engine {

/// A timeline of tween steps, each placed at a start time. Steps are reached in order of start time
/// (in order of adding among equal starts), however far a single step of time jumps, so callbacks fire in
/// order and a step begins from where the one before it left off.
class TweenSequence {
public:
    /// Places `step` at `at` seconds and makes it the step that Join runs beside.
    void Insert(double at, Tweener step);
    void Append(Tweener step) { Insert(_duration, std::move(step)); }
    void Join(Tweener step) { Insert(_lastStart, std::move(step)); }

    /// Advances by `delta` seconds and leaves in it the time the sequence did not use. True once at the end.
    bool Step(double& delta);
    /// Stops the step in progress after its current tweener (the sequence was killed from inside it).
    void Halt() { _halted = true; }

private:
    struct Item {
        double start = 0;
        Tweener step;
        std::function<void(float)> apply{};
        bool begun = false;
        bool done = false;
    };

    void Place(Item item);
    void Reach(Item& item, double elapsed);

    std::vector<Item> _items;
    // Steps added by a callback while the sequence steps wait here, so the walk never sees the list change.
    std::vector<Item> _incoming;
    double _elapsed = 0;
    double _duration = 0;
    double _lastStart = 0;
    bool _stepping = false;
    bool _halted = false;
};

} // namespace engine
