#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why an operation on outside input or the store failed (a table, a saved text, a script, a settings
/// file, the settings store), and where: the parts that are known are given, the others left out.
///
///     return Failure("not a whole number").AtField("dead[2].MaxHp");
///     return Failure(reason).In(sourceName).AtRow(lineNumber);
struct Failure {
    /// The file, sheet or stream: "Item.csv", "stdin", a path.
    std::string file;
    /// The line or spreadsheet row; 0 for a sheet as a whole.
    std::optional<int> row;
    /// The column, member path or section.
    std::optional<std::string> field;
    std::string reason;
    /// How many more failures the same operation met after this one (a check that reads on).
    int more = 0;

    explicit Failure(std::string why) : reason(std::move(why)) {}
    Failure In(std::string name) && {
        file = std::move(name);
        return std::move(*this);
    }
    Failure AtRow(int number) && {
        row = number;
        return std::move(*this);
    }
    Failure AtField(std::string name) && {
        field = std::move(name);
        return std::move(*this);
    }

    /// The given parts and the reason: "Item.csv:5:weight: reason" with a row, "deploy.json: advertising:
    /// reason" without one, "line 3: reason" for a row of no named file, or the reason alone.
    std::string Message() const;
};

inline std::string Failure::Message() const {
    std::string where = file;
    if (row) {
        where += (file.empty() ? "line " : ":") + std::to_string(*row);
    }
    if (field) {
        where += (row ? ":" : where.empty() ? "" : ": ") + *field;
    }
    return where.empty() ? reason : where + ": " + reason;
}

/// The value of an operation that can fail on outside input or the store, or the Failure that says
/// why. Checked before the value is read:
///
///     Result<std::vector<ScriptCommand>> parsed = ParseScript(text, file);
///     if (!parsed) {
///         std::cerr << parsed.Error().Message() << '\n';
///         return 1;
///     }
///     RunScript(*parsed, host);
///
/// or handed on to the caller with TRY, in a function that returns a Result itself. A caller may drop
/// a value it does not need with its Result when the operation reports its own failure (a save);
/// functions whose failure must not go unseen say [[nodiscard]].
template <class T>
class Result {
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
    /// The value, moved out (TRY's form).
    T Release() && { return std::move(Value()); }

    /// Why it failed; only when it did.
    const Failure& Error() const {
        assert(!Ok() && "a Result's Failure is read only when it failed");
        return *std::get_if<1>(&_state);
    }

private:
    std::variant<T, Failure> _state;
};

/// An operation that gives nothing but can fail, and so is only ever called to be looked at. Made as
/// success: `return {};`.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _failure(std::move(failure)) {}

    bool Ok() const { return !_failure; }
    explicit operator bool() const { return Ok(); }
    void Release() && {}

    /// Why it failed; only when it did.
    const Failure& Error() const {
        assert(!Ok() && "a Result's Failure is read only when it failed");
        return *_failure;
    }

private:
    std::optional<Failure> _failure;
};

} // namespace engine

/// The value of a Result, or a return from the enclosing function (which returns a Result of any kind)
/// with its Failure:
///
///     Result<Run> ReadRun(const path& file) {
///         const std::string text = TRY(ReadWholeFile(file, kMaxBytes));
///         ...
///     }
// A GNU statement expression, as gcc and clang both have; `__extension__` keeps -Wpedantic quiet.
#define TRY(expression)                                                                                                \
    __extension__({                                                                                                    \
        auto tryResult_ = (expression);                                                                                \
        if (!tryResult_) {                                                                                             \
            return tryResult_.Error();                                                                                 \
        }                                                                                                              \
        std::move(tryResult_).Release();                                                                               \
    })
