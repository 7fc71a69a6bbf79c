#include "services/requests/Asker.h"

#include "platform/Concat.h"
#include "platform/Log.h"

struct Asker::State {
    /// Counts the showings begun; 0 before the first.
    std::uint64_t showing = 0;
    bool shown = false;
};

bool Asker::Stands() const {
    const std::shared_ptr<const State> state = _state.lock();
    return state != nullptr && state->shown && state->showing == _showing;
}

bool Asker::Reaches(std::string_view answer) const {
    if (Stands()) {
        return true;
    }
    engine::Log::Write(engine::Concat(answer, " for ",
                                      _name.empty() ? std::string_view("nobody") : std::string_view(_name),
                                      " came after the showing that asked for it: dropped"));
    return false;
}

bool Asker::SameShowing(const Asker& other) const {
    return !_state.owner_before(other._state) && !other._state.owner_before(_state) && _showing == other._showing;
}

Showings::Showings() : _state(std::make_shared<Asker::State>()) {}

void Showings::Begin() {
    ++_state->showing;
    _state->shown = true;
}

void Showings::End() {
    _state->shown = false;
}

Asker Showings::Current(std::string name) const {
    return Asker(std::move(name), _state, _state->showing);
}
