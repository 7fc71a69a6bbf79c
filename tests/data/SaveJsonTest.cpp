#include "data/SaveJson.h"

#include "CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The elements of an initializer list are const, so each card is copied into a shared object of
// its own. Two calls with equal lists give equal but distinct groups, which the group removal test
// needs.
std::shared_ptr<InfoGroup> GroupOf(std::initializer_list<BasicEntityInfo> cards) {
    auto group = std::make_shared<InfoGroup>();
    for (const BasicEntityInfo& card : cards) {
        group->push_back(std::make_shared<BasicEntityInfo>(card));
    }
    return group;
}

// The whole text is compared, so adding, renaming or reordering a member fails here. Two defaults
// are not zero or empty: nowTaskid starts at 101 and isfirst at true.
TEST(SaveText, OfAFreshUserHasEveryMemberInFieldOrder) {
    EXPECT_EQ(ToSaveText(User{}),
              R"({"good1":0,"good2":0,"good3":0,"basicEntityInfos":[],"bagInfos":[],"year":0,"MaxhumanID":0,)"
              R"("yearTime":0,"nowYearAllTime":0,"nowTaskid":101,"isfirst":true,"overTaskid":[],"getTaskid":[],)"
              R"("peifang":[],"bagtimes":{}})");
    EXPECT_EQ(ToSaveText(AllPeifang{}), R"({"peifang":[]})");
}

TEST(SaveText, WritesCardsAndPacksWithFloatsThatLookLikeFloats) {
    User user;
    user.AddGroup(
        GroupOf({{.x = 2, .y = -1.5f, .z = 0.1f, .ID = 10001, .MaxHp = 5, .Hp = 4, .MaxAttack = 1, .Attack = 1}}));
    user.bagInfos.push_back(std::make_shared<BagInfo>(BagInfo{.x = 1e20f, .y = 3, .z = 0, .ID = 101}));
    const std::string text = ToSaveText(user);
    EXPECT_NE(text.find(R"("basicEntityInfos":[[{"x":2.0,"y":-1.5,"z":0.1,"ID":10001,"MaxHp":5,"Hp":4,)"
                        R"("MaxAttack":1,"Attack":1,"overTime":0}]])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("bagInfos":[{"x":1e+20,"y":3.0,"z":0.0,"ID":101}])"), std::string::npos) << text;
}

/// A saved run of 2,000 cards in groups of one to five, with every kind of float the table can hold
/// (tiny, huge, negative, whole, not finite) and purchase keys that need escaping; the same every time.
User LargeRun() {
    std::uint32_t seed = 20260117;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const auto anyFloat = [&next]() -> float {
        const auto n = static_cast<float>(static_cast<int>(next() % 200001) - 100000);
        switch (next() % 8) {
        case 0:
            return n * 1e-9f;
        case 1:
            return n * 1e5f;
        case 2:
            return std::floor(n / 1000);
        case 3:
            return next() % 50 == 0 ? std::numeric_limits<float>::infinity() : n / 3;
        case 4:
            return next() % 50 == 0 ? std::numeric_limits<float>::quiet_NaN() : n / 7;
        default:
            return n / 997;
        }
    };
    User user;
    user.good1 = 12;
    user.good3 = -4;
    for (int cards = 0; cards < 2000;) {
        auto group = std::make_shared<InfoGroup>();
        for (int i = static_cast<int>(next() % 5); i >= 0 && cards < 2000; --i, ++cards) {
            group->push_back(
                std::make_shared<BasicEntityInfo>(BasicEntityInfo{.x = anyFloat(),
                                                                  .y = anyFloat(),
                                                                  .z = anyFloat(),
                                                                  .ID = static_cast<int>(next() % 30000),
                                                                  .MaxHp = static_cast<int>(next() % 20),
                                                                  .Hp = static_cast<int>(next()) % 20,
                                                                  .MaxAttack = 3,
                                                                  .Attack = static_cast<int>(next() % 4),
                                                                  .overTime = static_cast<int>(next() % 3)}));
        }
        user.AddGroup(group);
    }
    for (int i = 0; i < 40; ++i) {
        user.bagInfos.push_back(
            std::make_shared<BagInfo>(BagInfo{.x = anyFloat(), .y = anyFloat(), .z = 0, .ID = 101 + i}));
    }
    user.overTaskid = {101, 102, 103};
    *user.peifang = {20001, 3001, 2147483647, -2147483647 - 1};
    for (const char* key : {"101", "灵石\"包\"", "back\\slash", "line\nbreak\ttab", "\x01\x1f\x7f"}) {
        user.bagtimes.Set(key, static_cast<int>(next() % 9));
    }
    return user;
}

// 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps. The cast matters
// for the UTF-8 keys, whose bytes above 0x7f would be sign-extended where char is signed and give
// another hash.
std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

TEST(SaveText, OfALargeRunIsTheSameBytesAsEver) {
    // The fingerprint and length of the text the game has always written for this run (worked out
    // with the ordered_json writer it used first): a saved run must not change by a byte.
    const std::string text = ToSaveText(LargeRun());
    EXPECT_EQ(text.size(), std::size_t{223844});
    EXPECT_EQ(Fingerprint(text), std::uint64_t{9119901207064100962u});
    // ordered_json keeps members in the order read, where plain json would sort them by name and
    // dump another text. Parsing also shows that the infinite and NaN positions were written as
    // valid JSON.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text) << "laid out as nlohmann writes JSON";
}

TEST(SaveText, ReadsBackWhatWasWritten) {
    User user;
    user.good3 = 42;
    user.year = 3;
    user.isfirst = false;
    user.AddGroup(GroupOf({{.x = 0.3f, .ID = 201}, {.x = -7.25f, .ID = 10001, .overTime = 2}}));
    user.AddGroup(GroupOf({{.y = 123456.78f, .ID = 301}}));
    user.overTaskid = {101, 104};
    *user.peifang = {20001, 3001};
    user.bagtimes.Set("102", 2);
    user.bagtimes.Set("101", 1);

    const SaveTextRead<User> read = ReadSaveText<User>(ToSaveText(user));
    ASSERT_TRUE(read) << read.Error().Message();
    EXPECT_EQ(ToSaveText(**read), ToSaveText(user));
    EXPECT_EQ(read.Value()->basicEntityInfos[0]->at(0)->x, 0.3f);
    EXPECT_EQ(read.Value()->basicEntityInfos[1]->at(0)->y, 123456.78f);
    EXPECT_EQ(read.Value()->bagtimes.begin()->first, "102") << "purchase counts keep the order they were added";
}

TEST(SaveText, SkipsUnknownMembersAndKeepsDefaultsForOptionalOnes) {
    const SaveTextRead<User> read =
        ReadSaveText<User>(R"({"good3":7,"year":2,"basicEntityInfos":[[{"ID":201}]],"coins":99,"extra":{"a":[1]}})");
    ASSERT_TRUE(read) << read.Error().Message();
    EXPECT_EQ(read.Value()->good3, 7);
    EXPECT_EQ(read.Value()->year, 2);
    EXPECT_EQ(read.Value()->nowTaskid, 101);
    EXPECT_TRUE(read.Value()->isfirst);
    EXPECT_TRUE(read.Value()->bagtimes.empty()) << "a text without bagtimes has no purchases";
    EXPECT_TRUE(read.Value()->peifang->empty());
}

// Found by fuzz_continue_run: a run continued with no time left in its year saves its countdown at -1.
TEST(SaveText, ARunSavedAsItsYearRanOutReadsBack) {
    const SaveTextRead<User> read = ReadSaveText<User>(R"({"good3":37,"year":7,"yearTime":-1,"basicEntityInfos":[]})");
    ASSERT_TRUE(read) << read.Error().Message();
    EXPECT_EQ(read.Value()->yearTime, -1);
}

struct UnreadableText {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const UnreadableText& text, std::ostream* out) {
    *out << text.name;
}

class UnreadableTexts : public testing::TestWithParam<UnreadableText> {};

TEST_P(UnreadableTexts, GiveNoRecordAndSayWhere) {
    const SaveTextRead<User> read = ReadSaveText<User>(GetParam().text);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error().Message(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableTexts,
    testing::Values(
        UnreadableText{"NotJson", R"({"good3":7,)", "the text is not valid JSON"},
        UnreadableText{"StonesBelowNothing", R"({"good3":-1,"year":1,"basicEntityInfos":[]})",
                       "good3: -1 is outside 0..1000000000"},
        UnreadableText{"HealthAtTheEdge", R"({"good3":1,"year":1,"basicEntityInfos":[[{"ID":201,"Hp":2147483647}]]})",
                       "basicEntityInfos[0][0].Hp: 2147483647 is outside -1000000..1000000"},
        UnreadableText{"PurchaseCountAtTheEdge",
                       R"({"good3":1,"year":1,"basicEntityInfos":[],"bagtimes":{"101":2147483647}})",
                       "bagtimes.101: 2147483647 is outside 0..1000000000"},
        UnreadableText{"TaskAtTheEdge", R"({"good3":1,"year":1,"basicEntityInfos":[],"nowTaskid":2147483647})",
                       "nowTaskid: 2147483647 is outside 0..1000000001"},
        UnreadableText{"PackFarAway", R"({"good3":1,"year":1,"basicEntityInfos":[],"bagInfos":[{"ID":101,"y":-1e9}]})",
                       "bagInfos[0].y: -1000000000.000000 is farther than 1000000 from the centre"},
        UnreadableText{"NoMembers", "{}", "good3: missing (a saved run always has it)"},
        UnreadableText{"NoTable", R"({"good3":7,"year":2})", "basicEntityInfos: missing (a saved run always has it)"},
        UnreadableText{"CardWithoutItem", R"({"good3":7,"year":2,"basicEntityInfos":[[{"ID":201}],[{"x":1}]]})",
                       "basicEntityInfos[1][0].ID: missing (a saved run always has it)"},
        UnreadableText{"MemberTwice", R"({"good3":7,"year":2,"basicEntityInfos":[],"good3":9999})",
                       "member \"good3\" appears twice in one object"},
        UnreadableText{"CardMemberTwice", R"({"good3":7,"year":2,"basicEntityInfos":[[{"ID":201,"ID":202}]]})",
                       "member \"ID\" appears twice in one object"},
        UnreadableText{"Empty", "", "the text is not valid JSON"},
        UnreadableText{"NotAnObject", "[1,2]", "the text: expected an object, found array"},
        UnreadableText{"TextForNumber", R"({"year":"3"})", "year: expected a 32-bit integer, found string"},
        UnreadableText{"FloatForInteger", R"({"year":3.5})", "year: expected a 32-bit integer, found number"},
        UnreadableText{"IntegerTooLarge", R"({"good3":4294967296})", "good3: expected a 32-bit integer, found number"},
        UnreadableText{"NumberForFlag", R"({"isfirst":1})", "isfirst: expected true or false, found number"},
        UnreadableText{"NumberForList", R"({"peifang":5})", "peifang: expected a list, found number"},
        UnreadableText{"CardForGroup", R"({"basicEntityInfos":[{"x":1}]})",
                       "basicEntityInfos[0]: expected a list, found object"},
        UnreadableText{"TextForPosition", R"({"basicEntityInfos":[[{"x":1},{"y":"up"}]]})",
                       "basicEntityInfos[0][1].y: expected a number in the range of a float, found string"},
        UnreadableText{"PositionOutOfRange", R"({"bagInfos":[{"x":1e300}]})",
                       "bagInfos[0].x: expected a number in the range of a float, found number"},
        UnreadableText{"NullPurchaseCount", R"({"bagtimes":{"101":null}})",
                       "bagtimes.101: expected a 32-bit integer, found null"}),
    testing_cases::ByLabel());

TEST(GroupHelpers, RemoveTheVeryGroupNotAnEqualOne) {
    User user;
    const auto first = GroupOf({{.ID = 201}});
    const auto second = GroupOf({{.ID = 201}});
    user.AddGroup(first);
    user.AddGroup(second);
    // The local pointer keeps the removed group alive, so the second call looks for the address of
    // an object that still exists.
    EXPECT_TRUE(user.RemoveGroup(second.get()));
    ASSERT_EQ(user.basicEntityInfos.size(), 1u);
    EXPECT_EQ(user.basicEntityInfos[0], first);
    EXPECT_FALSE(user.RemoveGroup(second.get())) << "a group already removed is not in the run";
}

} // namespace
