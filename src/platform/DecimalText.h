#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace engine {

/// The finite number that is the whole of `text` ("-4.5", "20", "1e-3"): the texts std::from_chars
/// takes, so no leading space, no '+', no hexadecimal, no "inf" or "nan". Where the C++ library has no
/// floating-point std::from_chars (the Android NDK's libc++), ParseDecimalWithoutFromChars reads it.
template <std::floating_point T>
std::optional<T> ParseDecimal(std::string_view text);

/// The same, read through the classic "C" locale's stream, whatever the program's locale.
template <std::floating_point T>
std::optional<T> ParseDecimalWithoutFromChars(std::string_view text);

/// The double nearest the shortest decimal that reads back as `value` (finite; among decimals of that length the
/// one nearest `value`, as std::to_chars picks it): 0.1f widens to 0.1, not to 0.10000000149011612. Where the
/// C++ library has no floating-point std::to_chars (the web build's libc++), WidenShortestWithoutToChars works
/// it out from correctly rounded printf digits.
double WidenShortest(float value);
double WidenShortestWithoutToChars(float value);

} // namespace engine
