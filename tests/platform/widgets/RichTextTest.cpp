#include "platform/widgets/RichText.h"
#include "platform/widgets/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Color kBase{10, 20, 30, 255};
// The colour #C83434 of the tags below in decimal: C8 is 200 and 34 is 52.
constexpr Color kRed{200, 52, 52, 255};

// Characters and their colours, written compactly: each run is a text and the colour it shows in.
struct ColourRun {
    std::string text;
    Color color;
};

std::vector<StyledChar> Expand(const std::vector<ColourRun>& runs) {
    std::vector<StyledChar> out;
    for (const ColourRun& run : runs) {
        // Goes by code point and not by byte, so "出售" gives two entries.
        for (char32_t c : DecodeUtf8(run.text)) {
            out.push_back({c, run.color});
        }
    }
    return out;
}

TEST(RichTextTest, ColourTagsColourTheirTextAndBrokenTagsStayAsText) {
    struct Case {
        std::string text;
        std::vector<ColourRun> expected;
    };
    const std::vector<Case> cases{
        {"出售<color=#C83434>3</color>张卡牌", {{"出售", kBase}, {"3", kRed}, {"张卡牌", kBase}}},
        {"<color=#C8343480>半</color>", {{"半", {200, 52, 52, 128}}}},
        {"<color=red>红<color=\"#00FF00\">绿</color>红</color>",
         {{"红", {255, 0, 0, 255}}, {"绿", {0, 255, 0, 255}}, {"红", {255, 0, 0, 255}}}},
        {"<color=RED>大写</color>", {{"大写", {255, 0, 0, 255}}}},
        // Unknown names, bad digits, a tag that never ends and a close with nothing open are text.
        {"<color=bogus>x</color>", {{"<color=bogus>x</color>", kBase}}},
        {"<color=#12>x", {{"<color=#12>x", kBase}}},
        {"<color=#C83434 坏", {{"<color=#C83434 坏", kBase}}},
        {"a</color>b", {{"a</color>b", kBase}}},
        {"<b>粗</b>", {{"<b>粗</b>", kBase}}},
        // An unclosed tag colours the rest.
        {"<color=#C83434>余下", {{"余下", kRed}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, kBase), Expand(c.expected)) << c.text;
    }
}

// A tag that names no alpha takes the base colour's, here 128, so its text fades together with the
// rest of the label.
TEST(RichTextTest, TagAlphaFollowsTheLabelsAlpha) {
    const std::vector<StyledChar> chars = ParseRichText("<color=#C83434>字</color>", {0, 0, 0, 128});
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].color, (Color{200, 52, 52, 128}));
}

TEST(RichTextTest, VisibleCharactersCountCodePointsOutsideTagsButNotLineBreaks) {
    struct Case {
        std::string text;
        int visible;
    };
    const std::vector<Case> cases{
        {"第3年", 3}, {"<color=#58B64E>12/20</color>", 5}, {"奖励：灵石X\n50", 8}, {"", 0}, {"<color=bogus>", 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountVisibleCharacters(c.text), c.visible) << c.text;
    }
    EXPECT_EQ(CountVisibleCharacters("<color=red>a</color>", false), 20);
}

TEST(RichTextTest, VisibleEndStopsAfterTheGivenNumberOfVisibleCharacters) {
    const std::vector<StyledChar> chars = ParseRichText("第\n<color=red>3</color>年", kBase);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(VisibleEnd(chars, 0), 0u);
    EXPECT_EQ(VisibleEnd(chars, 1), 2u); // the line break after the first character shows with it
    EXPECT_EQ(VisibleEnd(chars, 2), 3u);
    EXPECT_EQ(VisibleEnd(chars, 3), 4u);
    EXPECT_EQ(VisibleEnd(chars, 99), 4u);
    // A negative count means no limit, unlike 0, which shows nothing.
    EXPECT_EQ(VisibleEnd(chars, -1), 4u);
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xE7\x81"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("灵石"), U"灵石");
    std::string encoded;
    for (char32_t c : std::u32string(U"仙a𠀀")) {
        AppendUtf8(encoded, c);
    }
    EXPECT_EQ(encoded, "仙a𠀀");
}

} // namespace
} // namespace engine
