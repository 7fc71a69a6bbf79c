#include "platform/widgets/LineBreaker.h"
#include "platform/widgets/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Latin characters are one unit wide and CJK characters two, as in most fonts.
float Advance(char32_t c) {
    return IsCjk(c) ? 2.0f : 1.0f;
}

std::vector<std::string> Wrap(const std::string& text, float width) {
    const std::u32string chars = DecodeUtf8(text);
    std::vector<std::string> lines;
    for (const TextLine& line : BreakLines(chars, width, Advance)) {
        std::string out;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            AppendUtf8(out, chars[i]);
        }
        lines.push_back(out);
    }
    return lines;
}

TEST(LineBreakerTest, BreaksChineseAnywhereButKeepsPunctuationAndLatinWordsTogether) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"新的一年开始了", 6, {"新的一", "年开始", "了"}},
        // "，" may not start a line: "年" moves down with it.
        {"新的一年，开始了", 8, {"新的一", "年，开始", "了"}},
        {"出售卡牌。", 8, {"出售卡", "牌。"}},
        // With nothing before it that could move, the punctuation hangs past the edge.
        {"卡。", 2, {"卡。"}},
        // Opening punctuation does not end a line.
        {"灵石（上）", 6, {"灵石", "（上）"}},
        // Latin words stay whole and break at spaces; the space hangs at the line's end.
        {"hello world", 7, {"hello ", "world"}},
        {"奖励：spirit", 6, {"奖励：", "spirit"}},
        {"灵石X50", 4, {"灵石", "X50"}},
        // A word longer than the line is cut, as often as needed.
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        // Line breaks always break, and no width means no wrapping.
        {"第一行\n第二行", 0, {"第一行", "第二行"}},
        {"第一行\n\n", 100, {"第一行", "", ""}},
        {"", 10, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at width " << c.width;
    }
}

TEST(LineBreakerTest, LineWidthLeavesOutTrailingSpaces) {
    const std::u32string text = U"ab cd";
    const std::vector<TextLine> lines = BreakLines(text, 3, Advance);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (TextLine{0, 3, 2}));
    EXPECT_EQ(lines[1], (TextLine{3, 5, 2}));
}

} // namespace
} // namespace engine
