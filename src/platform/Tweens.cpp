#include "platform/Tweens.h"

#include "platform/Scene.h"

#include <vector>

namespace engine {

namespace {

bool TargetGone(const Ref<Object>& target) {
    return !target;
}

} // namespace

Tween Tweens::Sequence(const Object& target) {
    if (!target.IsActiveOwner()) {
        // The empty handle lets the caller's chain go on without effect.
        return {};
    }
    const std::uint64_t id = _nextId++;
    const Ref<Object> ref(target);
    ++_targetCount[ref.Pack()];
    _entries.emplace(id, TweenEntry{.target = ref, .startFrame = _scene.GetTime().FrameCount()});
    return Tween(this, id);
}

Tween Tweens::Play(Tweener step) {
    const Object* target = step.target.Get();
    if (target == nullptr) {
        return {};
    }
    return Sequence(*target).Append(std::move(step));
}

void Tweens::Erase(std::map<std::uint64_t, TweenEntry>::iterator it) {
    // Each entry added one to its target's count, so the last one to go removes the count.
    if (auto count = _targetCount.find(it->second.target.Pack()); count != _targetCount.end() && --count->second == 0) {
        _targetCount.erase(count);
    }
    _entries.erase(it);
}

TweenEntry* Tweens::Find(std::uint64_t id) {
    auto it = _entries.find(id);
    return it != _entries.end() && !it->second.killed ? &it->second : nullptr;
}

void Tweens::Kill(std::uint64_t id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) {
        return;
    }
    if (it->second.running) {
        // The sequence is still on the call stack, so erasing it here would destroy it under its
        // own callback. Advance erases it afterwards.
        it->second.killed = true;
        it->second.sequence.Halt();
    } else {
        Erase(it);
    }
}

void Tweens::Kill(Ref<Object> target) {
    if (!_targetCount.contains(target.Pack())) {
        return;
    }
    // The ids are collected first because Kill may erase entries, which would break the loop over
    // the map.
    std::vector<std::uint64_t> matched;
    for (const auto& [id, entry] : _entries) {
        if (entry.target == target) {
            matched.push_back(id);
        }
    }
    for (std::uint64_t id : matched) {
        Kill(id);
    }
}

void Tweens::Tick() {
    StepTweens();
    _players.Tick(_scene.GetTime());
}

void Tweens::StepTweens() {
    if (_entries.empty()) {
        return;
    }
    const std::uint64_t frame = _scene.GetTime().FrameCount();
    // Tweens started during this tick wait for the next frame anyway.
    const std::uint64_t last = _entries.rbegin()->first;
    auto it = _entries.begin();
    while (it != _entries.end() && it->first <= last) {
        const std::uint64_t id = it->first;
        TweenEntry& entry = it->second;
        if (TargetGone(entry.target)) {
            Erase(it);
        } else if (entry.startFrame < frame) {
            Advance(id, entry);
        }
        // Looked up again: callbacks may have killed this tween and others.
        it = _entries.upper_bound(id);
    }
}

void Tweens::Advance(std::uint64_t id, TweenEntry& entry) {
    const Time& time = _scene.GetTime();
    double delta = entry.mode == TimeMode::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    entry.running = true;
    const bool finished = entry.sequence.Step(delta);
    entry.running = false;
    if (!finished && !entry.killed) {
        return;
    }
    // The callback is moved out and the entry erased before the call, so the callback finds this
    // tween already ended and is free to start or kill others.
    std::function<void()> onComplete = entry.killed ? nullptr : std::move(entry.onComplete);
    Erase(_entries.find(id));
    if (onComplete) {
        onComplete();
    }
}

} // namespace engine
