#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const ScriptParse parsed = ParseScript("# a comment\n"
                                           "press 1 2\n"
                                           "\n"
                                           "move -1.5 2.25   # trailing comment\n"
                                           "release\n"
                                           "tap 0 0\n"
                                           "drag 1 2 3 4\n"
                                           "wait 0.5\n"
                                           "frames 3\n"
                                           "click LoginView.gameStart\n"
                                           "save\n"
                                           "screenshot out.png\n"
                                           "dump state.json\n"
                                           "app background\n"
                                           "app lowmemory\n"
                                           "wheel 1 -2 -1.5\n"
                                           "pan 0 0 -3 1\n"
                                           "pinch 2 1 1 2.5\n"
                                           "erase 3\n",
                                           "play.txt");
    ASSERT_TRUE(parsed) << parsed.Error().Message();
    const std::vector<ScriptCommand>& commands = *parsed;
    ASSERT_EQ(commands.size(), 17u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(std::get<MoveCommand>(commands[1].action).y, 2.25f);
    EXPECT_EQ(commands[1].line, 4);
    const auto& drag = std::get<DragCommand>(commands[4].action);
    EXPECT_EQ(drag.x2, 3);
    EXPECT_EQ(drag.y2, 4);
    EXPECT_EQ(std::get<WaitCommand>(commands[5].action).seconds, 0.5);
    EXPECT_EQ(std::get<FramesCommand>(commands[6].action).count, 3);
    EXPECT_EQ(std::get<ClickCommand>(commands[7].action).name, "LoginView.gameStart");
    EXPECT_EQ(std::get<DumpCommand>(commands[10].action).path, "state.json");
    EXPECT_EQ(std::get<AppCommand>(commands[11].action).event, AppEvent::Background);
    EXPECT_EQ(std::get<AppCommand>(commands[12].action).event, AppEvent::LowMemory);
    EXPECT_EQ(std::get<WheelCommand>(commands[13].action).notches, -1.5f);
    EXPECT_EQ(std::get<PanCommand>(commands[14].action).x2, -3);
    const auto& pinch = std::get<PinchCommand>(commands[15].action);
    EXPECT_EQ(pinch.from, 1);
    EXPECT_EQ(pinch.to, 2.5f);
    EXPECT_EQ(std::get<EraseCommand>(commands[16].action).count, 3);
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumberAndNothingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"press 1", "play.txt:1: 'press' takes 2 arguments, got 1"},
        {"tap 0 0\nfly 1 2", "play.txt:2: unknown command 'fly'"},
        {"move 1 x", "play.txt:1: 'x' is not a number"},
        {"wait -1", "play.txt:1: 'wait' needs a time from 0 to 86400 seconds"},
        {"wait 1e10", "play.txt:1: 'wait' needs a time from 0 to 86400 seconds"},
        {"frames 99999999999", "play.txt:1: '99999999999' is not a number in range"},
        {"frames 5184001", "play.txt:1: 'frames' needs a count from 0 to 5184000"},
        {"tap 1e39 0", "play.txt:1: '1e39' is not a number"},
        {"frames 2.5", "play.txt:1: '2.5' is not a number"},
        {"release now", "play.txt:1: 'release' takes 0 arguments, got 1"},
        {"dump", "play.txt:1: 'dump' takes 1 argument, got 0"},
        {"wait nan", "play.txt:1: 'nan' is not a number"},
        {"app sleep", "play.txt:1: 'app' takes background, foreground, lowmemory or back, not 'sleep'"},
        {"wheel 0 0", "play.txt:1: 'wheel' takes 3 arguments, got 2"},
        {"pinch 0 0 0 1", "play.txt:1: 'pinch' needs two distances above 0"},
        {"pinch 0 0 1 -2", "play.txt:1: 'pinch' needs two distances above 0"},
        {"erase 0", "play.txt:1: 'erase' needs a count from 1 to 1000"},
        {"erase", "play.txt:1: 'erase' takes 1 argument, got 0"},
    };
    for (const Case& c : cases) {
        const ScriptParse parsed = ParseScript(c.text, "play.txt");
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.Error().Message(), c.error) << c.text;
    }
}

} // namespace
} // namespace app
