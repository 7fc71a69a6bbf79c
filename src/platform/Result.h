#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why an operation on outside input failed (a table, a saved text, a script, a settings file), in
/// words that name where: the file, row, member or line.
struct Failure {
    std::string message;
};

/// The value of an operation that can fail on outside input, or the Failure that says why. Checked
/// before the value is read:
///
///     Result<std::vector<ScriptCommand>> parsed = ParseScript(text, file);
///     if (!parsed) {
///         std::cerr << parsed.Error() << '\n';
///         return 1;
///     }
///     RunScript(*parsed, host);
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return _state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() { return std::get<0>(_state); }
    const T& Value() const { return std::get<0>(_state); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    /// Why it failed; empty when it did not.
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(_state).message;
    }

private:
    std::variant<T, Failure> _state;
};

} // namespace engine
