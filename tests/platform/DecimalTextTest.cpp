/*
 * Holds ParseDecimal and ParseDecimalWithoutFromChars to one table of texts, so that both accept
 * the same numbers and refuse the same malformed ones.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// The reader the phone uses must take exactly the texts the desktop's std::from_chars takes.
TEST(DecimalTextTest, ReadsTheSameNumbersWithAndWithoutFromChars) {
    // An empty expected value means the text must be refused. The whole text has to be a number: a
    // leading plus, a blank on either side or an unfinished exponent rejects it, and so does a
    // value too large for a double.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"-4.5", -4.5},   {"20", 20.0},     {".5", 0.5},       {"5.", 5.0},      {"1e3", 1000.0},
        {"1E-3", 0.001},  {"-0", -0.0},     {"0.1", 0.1},      {"1.8", 1.8},     {"3.4e38", 3.4e38},
        {"", {}},         {"-", {}},        {".", {}},         {"+1", {}},       {" 1", {}},
        {"1 ", {}},       {"0x10", {}},     {"inf", {}},       {"nan", {}},      {"1e", {}},
        {"1e+", {}},      {"1.2.3", {}},    {"1e400", {}},     {"1,5", {}},      {"--1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal<double>(c.text), c.expected) << c.text;
        EXPECT_EQ(ParseDecimalWithoutFromChars<double>(c.text), c.expected) << c.text;
        // Floats are compared with each other, as 0.1 as a float differs from the double in the
        // table.
        EXPECT_EQ(ParseDecimal<float>(c.text), ParseDecimalWithoutFromChars<float>(c.text)) << c.text;
    }
    EXPECT_EQ(ParseDecimalWithoutFromChars<float>("1e39"), std::nullopt) << "too large for a float";
    EXPECT_EQ(ParseDecimalWithoutFromChars<float>("1.8"), 1.8f);
}

} // namespace
} // namespace engine
