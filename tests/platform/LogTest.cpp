/*
 * Checks that a line passed to Write is echoed to standard error while one passed to Trace is not,
 * and that TakeRecent hands back both in the order they came.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>


namespace {

TEST(LogTest, TracesStayOffStandardErrorButReachTheTailThatDumpsRead) {
    engine::Log::TakeRecent();
    engine::Log::SetEchoToStderr(true);
    testing::internal::CaptureStderr();
    engine::Log::Write("灵石不足");
    engine::Log::Trace("可以放置在201下面");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, "灵石不足\n") << "only the line for players is shown";
    const std::vector<std::string> recent = engine::Log::TakeRecent();
    EXPECT_EQ(recent, (std::vector<std::string>{"灵石不足", "可以放置在201下面"}));
}

} // namespace
