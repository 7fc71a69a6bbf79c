#pragma once

#include <string>
#include <utility>

/// A deployment secret (an advertising media key, an account client id). It cannot be printed,
/// streamed or joined into a text by accident: the value comes out only through Reveal(), which is
/// called where it is handed to the outside service and nowhere else.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string value) : _value(std::move(value)) {}

    const std::string& Reveal() const { return _value; }
    bool Empty() const { return _value.empty(); }
    std::size_t Length() const { return _value.size(); }

    friend bool operator==(const SecretText&, const SecretText&) = default;

private:
    std::string _value;
};
