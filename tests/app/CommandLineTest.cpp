/*
 * Checks how command line options are parsed, without starting the game. A good line must give
 * options with the right values and defaults; a bad one must give no options and an exact error
 * that quotes the rejected text. Values are given both as a separate argument and after an equals
 * sign, since both forms are accepted.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// The list begins with the first option; there is no program name in front.
CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, TheSpeedAndTheBoardCheckAreForHeadlessTrials) {
    const CommandLineResult fast = Parse({"--headless", "--speed", "6", "--check-invariants"});
    ASSERT_TRUE(fast.options) << fast.error;
    EXPECT_EQ(fast.options->speed, 6);
    EXPECT_TRUE(fast.options->checkInvariants);
    EXPECT_EQ(Parse({"--headless"}).options->speed, 1);

    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // 0 and 7 lie just outside the range and 1.5 is no whole number. Speed 2 is in range but
    // refused for lack of --headless, and the board check is a plain flag that takes no value.
    const Case refused[] = {
        {{"--headless", "--speed", "7"}, "--speed needs a whole number from 1 to 6, not \"7\""},
        {{"--headless", "--speed=0"}, "--speed needs a whole number from 1 to 6, not \"0\""},
        {{"--headless", "--speed", "1.5"}, "--speed needs a whole number from 1 to 6, not \"1.5\""},
        {{"--speed", "2"}, "--speed needs --headless: a window runs on the real clock"},
        {{"--check-invariants=yes"}, "unknown option \"--check-invariants=yes\""},
    };
    for (const Case& c : refused) {
        const CommandLineResult result = Parse(c.args);
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(CommandLineTest, AWindowSizeAndSafeAreaInsetsPlayAPhoneWithANotch) {
    // Insets are in the order left, top, right, bottom: 110 for the notch on the left, 24 at the
    // bottom.
    const CommandLineResult phone = Parse({"--window-size", "2400x1080", "--safe-area=110,0,0,24"});
    ASSERT_TRUE(phone.options) << phone.error;
    EXPECT_EQ(phone.options->windowSize, (engine::Vec2{2400, 1080}));
    EXPECT_EQ(phone.options->safeArea, (engine::ScreenInsets{110, 0, 0, 24}));
    const CommandLineResult plain = Parse({});
    EXPECT_FALSE(plain.options->windowSize);
    EXPECT_EQ(plain.options->safeArea, engine::ScreenInsets{}) << "a desktop window has no notch";

    const char* const sizeError = "--window-size needs WIDTHxHEIGHT in whole points from 1 to 8192, not \"";
    const char* const insetError = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to 1024, not \"";
    // Besides missing, extra and fractional parts, this covers 0 and 9000 outside 1 to 8192 and a
    // capital X, which does not separate the numbers.
    for (const std::string_view bad : {"2400", "2400x", "x1080", "2400x1080x2", "0x1080", "2400x9000", "2400X1080", "24.5x10"}) {
        EXPECT_EQ(Parse({"--window-size", bad}).error, sizeError + std::string(bad) + "\"");
    }
    // Zero is a valid inset, but an empty field as in 1,,3,4 is refused rather than read as zero.
    for (const std::string_view bad : {"1,2,3", "1,2,3,4,5", "-1,0,0,0", "0,0,0,2000", "a,0,0,0", "1,,3,4"}) {
        EXPECT_EQ(Parse({"--safe-area", bad}).error, insetError + std::string(bad) + "\"");
    }
}

} // namespace
} // namespace app
