#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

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

} // namespace
} // namespace app
