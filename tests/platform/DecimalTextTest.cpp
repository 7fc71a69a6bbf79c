#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
namespace {

// The reader the phone uses must take exactly the texts the desktop's std::from_chars takes.
TEST(DecimalTextTest, ReadsTheSameNumbersWithAndWithoutFromChars) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"-4.5", -4.5}, {"20", 20.0},  {".5", 0.5},        {"5.", 5.0}, {"1e3", 1000.0}, {"1E-3", 0.001}, {"-0", -0.0},
        {"0.1", 0.1},   {"1.8", 1.8},  {"3.4e38", 3.4e38}, {"", {}},    {"-", {}},       {".", {}},       {"+1", {}},
        {" 1", {}},     {"1 ", {}},    {"0x10", {}},       {"inf", {}}, {"nan", {}},     {"1e", {}},      {"1e+", {}},
        {"1.2.3", {}},  {"1e400", {}}, {"1,5", {}},        {"--1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal<double>(c.text), c.expected) << c.text;
        EXPECT_EQ(ParseDecimalWithoutFromChars<double>(c.text), c.expected) << c.text;
        EXPECT_EQ(ParseDecimal<float>(c.text), ParseDecimalWithoutFromChars<float>(c.text)) << c.text;
    }
    EXPECT_EQ(ParseDecimalWithoutFromChars<float>("1e39"), std::nullopt) << "too large for a float";
    EXPECT_EQ(ParseDecimalWithoutFromChars<float>("1.8"), 1.8f);
}

// Saved runs store each float as the double of its shortest text; the web build, without a floating-point
// std::to_chars, must store the very same bytes. Every float whose bits are a multiple of a stride that walks all
// exponents, each power of two with its neighbours (where the float's spacing changes), and the edge values.
TEST(DecimalTextTest, WidensEveryFloatAsToCharsDoes) {
    const auto same = [](float value) {
        return std::bit_cast<std::uint64_t>(WidenShortest(value)) ==
               std::bit_cast<std::uint64_t>(WidenShortestWithoutToChars(value));
    };
    int checked = 0;
    for (std::uint64_t bits = 0; bits < 0xffffffffULL; bits += 9973) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isfinite(value)) {
            EXPECT_TRUE(same(value)) << std::hexfloat << value;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400000);
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (const float value : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e30f), -power}) {
            EXPECT_TRUE(same(value)) << std::hexfloat << value;
        }
    }
    for (const float value : {0.0f, -0.0f, 0.1f, -4.5f, 1e20f, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min()}) {
        EXPECT_TRUE(same(value)) << value;
    }
}

} // namespace
} // namespace engine
