// Lines of standard input for the interactive driver: whole lines however the writes cut them, and a
// wake-up that ends the wait even while the input stays open.

#include "app/InputLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>

namespace app {
namespace {

/// A pipe whose ends close with the test.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (pipe(ends) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        CloseWrite();
        if (read >= 0) {
            close(read);
        }
    }
    void Write(const std::string& text) const {
        ASSERT_EQ(::write(write, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

TEST(InputLinesTest, WritesCutAnywhereGiveWholeLinesAndTheLastNeedsNoLineEnd) {
    Pipe input;
    ASSERT_GE(input.read, 0);
    InputLines lines(input.read, -1, 64);
    input.Write("wait 1\ndump");
    EXPECT_EQ(lines.Next(), "wait 1");
    input.Write(" -\n\n# done\nsave");
    EXPECT_EQ(lines.Next(), "dump -");
    EXPECT_EQ(lines.Next(), "");
    EXPECT_EQ(lines.Next(), "# done");
    input.CloseWrite();
    EXPECT_EQ(lines.Next(), "save");
    EXPECT_EQ(lines.Next(), std::nullopt);
    EXPECT_EQ(lines.Next(), std::nullopt) << "the end stays the end";
}

// A stop signal that comes while a command plays, before the wait for the next line begins, must not
// be lost: the wait sees the byte its handler left and ends at once, before lines not yet played.
TEST(InputLinesTest, AWakeUpEndsTheWaitWhileTheInputStaysOpen) {
    Pipe input;
    Pipe wake;
    ASSERT_GE(input.read, 0);
    ASSERT_GE(wake.read, 0);
    InputLines lines(input.read, wake.read, 64);
    input.Write("frames 1\n");
    EXPECT_EQ(lines.Next(), "frames 1");
    wake.Write("x");
    EXPECT_EQ(lines.Next(), std::nullopt);
    input.Write("frames 2\n");
    EXPECT_EQ(lines.Next(), std::nullopt);
}

// An endless line (a tool that sends /dev/zero) ends the input at the limit instead of filling memory.
TEST(InputLinesTest, ALineLongerThanTheLimitEndsTheInput) {
    Pipe input;
    ASSERT_GE(input.read, 0);
    InputLines lines(input.read, -1, 8);
    input.Write("12345678\n123456789");
    EXPECT_EQ(lines.Next(), "12345678");
    EXPECT_FALSE(lines.TooLong());
    EXPECT_EQ(lines.Next(), std::nullopt);
    EXPECT_TRUE(lines.TooLong());
}

} // namespace
} // namespace app
