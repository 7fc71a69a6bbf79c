#include "platform/Tween.h"

#include "platform/Tweens.h"

namespace engine {

TweenEntry* Tween::Entry() const {
    return _tweens != nullptr ? _tweens->Find(_id) : nullptr;
}

Tween Tween::Append(Tweener step) const {
    if (TweenEntry* entry = Entry()) {
        entry->sequence.Append(std::move(step));
    }
    return *this;
}

Tween Tween::Join(Tweener step) const {
    if (TweenEntry* entry = Entry()) {
        entry->sequence.Join(std::move(step));
    }
    return *this;
}

Tween Tween::Insert(float at, Tweener step) const {
    if (TweenEntry* entry = Entry()) {
        entry->sequence.Insert(at, std::move(step));
    }
    return *this;
}

Tween Tween::SetUpdate(TimeMode mode) const {
    if (TweenEntry* entry = Entry()) {
        entry->mode = mode;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> call) const {
    if (TweenEntry* entry = Entry()) {
        entry->onComplete = std::move(call);
    }
    return *this;
}

void Tween::Kill() const {
    // Goes by id instead of through Entry, because Tweens decides whether the entry can be erased
    // now.
    if (_tweens != nullptr) {
        _tweens->Kill(_id);
    }
}

bool Tween::IsActive() const {
    return Entry() != nullptr;
}

} // namespace engine
