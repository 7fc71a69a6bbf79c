#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

engine::Result<CommandLine> Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

/// Why the arguments are refused; empty when they are not.
std::string Refusal(std::vector<std::string_view> args) {
    const engine::Result<CommandLine> parsed = Parse(std::move(args));
    return parsed ? std::string() : parsed.Error().Message();
}

TEST(CommandLineTest, TheSpeedAndTheBoardCheckAreForHeadlessTrials) {
    const engine::Result<CommandLine> fast = Parse({"--headless", "--speed", "6", "--check-invariants"});
    ASSERT_TRUE(fast) << fast.Error().Message();
    EXPECT_EQ(fast->speed, 6);
    EXPECT_TRUE(fast->checkInvariants);
    EXPECT_EQ(Parse({"--headless"})->speed, 1);

    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case refused[] = {
        {{"--headless", "--speed", "7"}, "--speed needs a whole number from 1 to 6, not \"7\""},
        {{"--headless", "--speed=0"}, "--speed needs a whole number from 1 to 6, not \"0\""},
        {{"--headless", "--speed", "1.5"}, "--speed needs a whole number from 1 to 6, not \"1.5\""},
        {{"--speed", "2"}, "--speed needs --headless: a window runs on the real clock"},
        {{"--check-invariants=yes"}, "unknown option \"--check-invariants=yes\""},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Refusal(c.args), c.error);
    }
}

TEST(CommandLineTest, AWindowSizeAndSafeAreaInsetsPlayAPhoneWithANotch) {
    const engine::Result<CommandLine> phone = Parse({"--window-size", "2400x1080", "--safe-area=110,0,0,24"});
    ASSERT_TRUE(phone) << phone.Error().Message();
    EXPECT_EQ(phone->windowSize, (engine::Vec2{2400, 1080}));
    EXPECT_EQ(phone->safeArea, (engine::ScreenInsets{110, 0, 0, 24}));
    const engine::Result<CommandLine> plain = Parse({});
    EXPECT_FALSE(plain->windowSize);
    EXPECT_EQ(plain->safeArea, engine::ScreenInsets{}) << "a desktop window has no notch";

    const char* const sizeError = "--window-size needs WIDTHxHEIGHT in whole points from 1 to 8192, not \"";
    const char* const insetError = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in whole pixels from 0 to 1024, not \"";
    for (const std::string_view bad :
         {"2400", "2400x", "x1080", "2400x1080x2", "0x1080", "2400x9000", "2400X1080", "24.5x10"}) {
        EXPECT_EQ(Refusal({"--window-size", bad}), sizeError + std::string(bad) + "\"");
    }
    for (const std::string_view bad : {"1,2,3", "1,2,3,4,5", "-1,0,0,0", "0,0,0,2000", "a,0,0,0", "1,,3,4"}) {
        EXPECT_EQ(Refusal({"--safe-area", bad}), insetError + std::string(bad) + "\"");
    }
}

} // namespace
} // namespace app
