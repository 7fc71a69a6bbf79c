#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Showings;

/// Who asked an outside service for something (a reward video, a banner, a login, the play-time
/// check), and in which of its showings. The service may answer seconds later, when the player has
/// moved on: the answer is for that showing only, so whoever receives it asks `Reaches` first.
class Asker {
public:
    /// Nobody: every answer to it is dropped.
    Asker() = default;

    const std::string& Name() const { return _name; }
    /// True while the showing it asked in is still the one on screen.
    bool Stands() const;
    /// Whether `answer` may act: `Stands`, or else false after one log line naming the answer and the
    /// asker, so a late answer leaves a trace instead of a wrong state.
    bool Reaches(std::string_view answer) const;
    /// The same asker in the same showing.
    bool SameShowing(const Asker& other) const;

private:
    friend class Showings;
    struct State;
    Asker(std::string name, std::weak_ptr<const State> state, std::uint64_t showing)
        : _name(std::move(name)), _state(std::move(state)), _showing(showing) {}

    std::string _name;
    std::weak_ptr<const State> _state;
    std::uint64_t _showing = 0;
};

/// The showings of one thing that asks services for something, usually a view: each time it is
/// shown begins a new showing, and hiding it ends that one. An answer to a request made in an earlier
/// showing, or made while it was hidden, never reaches it.
class Showings {
public:
    Showings();

    void Begin();
    void End();
    /// The asker for a request made now, under `name`.
    Asker Current(std::string name) const;

private:
    std::shared_ptr<Asker::State> _state;
};

/// What asks services for something, usually a view: who asks for a request it makes now.
class AskerSource {
public:
    virtual ~AskerSource() = default;
    virtual Asker AskerNow() const = 0;
};
