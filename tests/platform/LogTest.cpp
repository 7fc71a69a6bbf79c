#include "platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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

TEST(LogTest, AFullLogFileMovesAsideAndANewOneBegins) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xianxia-log-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFile(dir / "xianxia.log", 10);
    engine::Log::Write("first line"); // 11 bytes: the file is full
    engine::Log::Write("second");
    engine::Log::SetFile({});
    engine::Log::SetEchoToStderr(true);
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    EXPECT_EQ(read(dir / "xianxia.log.1"), "first line\n");
    EXPECT_EQ(read(dir / "xianxia.log"), "second\n");
    std::filesystem::remove_all(dir);
}

} // namespace
