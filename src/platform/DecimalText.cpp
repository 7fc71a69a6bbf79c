#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// -?digits[.digits][(e|E)[+-]digits], with a digit before or after the point.
bool IsPlainDecimal(std::string_view text) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = SkipDigits(text, at);
    bool digits = whole > at;
    at = whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = SkipDigits(text, at + 1);
        // "-.5" passes by its fraction digit and "5." by its whole part, but "." has neither and
        // fails.
        digits = digits || fraction > at + 1;
        at = fraction;
    }
    if (!digits) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        at = SkipDigits(text, exponent);
        // An exponent mark needs a digit after it, so "1e" and "1e+" are refused.
        if (at == exponent) {
            return false;
        }
    }
    return at == text.size();
}

// std::to_chars's plain form writes the shorter of the fixed and the scientific text (fixed on a tie), and in
// fixed form an integer comes out with all of its exact digits (33871888, not 33871890): then the result is
// the float itself, otherwise the shortest decimal `digits`e`exponent`, whichever form it is written in.
double PlainFormWidened(std::int64_t digits, int exponent, float value, double shortest) {
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    int count = 1;
    for (std::int64_t rest = digits / 10; rest != 0; rest /= 10) {
        ++count;
    }
    const int leading = exponent + count - 1; // the scientific text is d.ddde+LL (a float's LL has two digits)
    const int scientificLength = count + (count > 1 ? 1 : 0) + 4;
    const bool integer = leading >= count - 1;
    if (integer && leading + 1 <= scientificLength) {
        return value;
    }
    return shortest;
}

} // namespace

template <std::floating_point T>
std::optional<T> ParseDecimalWithoutFromChars(std::string_view text) {
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, which may expect a comma as the decimal point.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    if (in.fail() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <std::floating_point T>
std::optional<T> ParseDecimal(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character it cannot use, as in "1.5x", and
    // accepts "inf" and "nan", hence the two further tests.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
#else
    return ParseDecimalWithoutFromChars<T>(text);
#endif
}

double WidenShortestWithoutToChars(float value) {
    const double exact = value;
    for (int digits = 1; digits <= 9; ++digits) {
        // printf's digits are correctly rounded, so they are the nearest decimal of this length; when they miss
        // the float (near a power of two the float's neighbours are unevenly spaced) the next decimal on the
        // other side of it may still hit.
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, exact);
        std::int64_t mantissa = 0;
        const char* at = text;
        for (; *at != 'e'; ++at) {
            if (IsDigit(*at)) {
                mantissa = mantissa * 10 + (*at - '0');
            }
        }
        const int exponent = std::atoi(at + 1) - (digits - 1);
        const std::int64_t sign = std::signbit(value) ? -1 : 1; // -0 too, which must stay -0
        const double nearest = std::strtod(text, nullptr);
        const std::int64_t step = nearest < exact ? 1 : -1;
        for (const std::int64_t candidate : {mantissa, mantissa + sign * step}) {
            char decimal[40];
            std::snprintf(decimal, sizeof decimal, "%llde%d", static_cast<long long>(sign * candidate), exponent);
            if (std::strtof(decimal, nullptr) == value) {
                return PlainFormWidened(candidate, exponent, value, std::strtod(decimal, nullptr));
            }
        }
    }
    return exact; // nine digits always read back; only reached for a value that is not finite
}

double WidenShortest(float value) {
#if defined(__cpp_lib_to_chars)
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return ParseDecimal<double>(std::string_view(text, written.ptr)).value_or(value);
#else
    return WidenShortestWithoutToChars(value);
#endif
}

// The template bodies are in this file, so other files can link only to the types instantiated
// here.
template std::optional<float> ParseDecimal(std::string_view);
template std::optional<double> ParseDecimal(std::string_view);
template std::optional<float> ParseDecimalWithoutFromChars(std::string_view);
template std::optional<double> ParseDecimalWithoutFromChars(std::string_view);

} // namespace engine
