#include "flow/TableRoom.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Area = TableRoom::Area;
using engine::Vec2;

constexpr Vec2 kCard{1.1f, 1.3f};
constexpr Vec2 kTable{5.8f, 2.9f};
// A year panel and task panel over the upper left, and counters along the top beside them.
constexpr Area kTaskPanel{{-6.4f, 1.5f}, {-2.0f, 3.6f}};
constexpr Area kCounters{{-2.0f, 2.5f}, {3.0f, 3.6f}};

struct Case {
    const char* what;
    Vec2 position;
    Vec2 boxOffset;
    Vec2 boxSize;
    std::vector<Area> areas;
    Vec2 expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class NearestFree : public testing::TestWithParam<Case> {};

TEST_P(NearestFree, TakesTheShortestWayOutThatLeavesTheBoxClearOnTheTable) {
    const Case& c = GetParam();
    const Vec2 free = TableRoom::NearestFree(c.position, c.boxOffset, c.boxSize, c.areas, kTable);
    EXPECT_NEAR(free.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(free.y, c.expected.y, 1e-4f) << c.what;
}

// Cards keep 0.1 units from what they are moved out of.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestFree,
    testing::Values(
        Case{"a clear card stays", {0, 0}, {}, kCard, {kTaskPanel, kCounters}, {0, 0}},
        Case{"straight down from under the task panel", {-4.5f, 2.9f}, {}, kCard, {kTaskPanel}, {-4.5f, 0.75f}},
        Case{"sideways where that is shorter", {-2.2f, 2.0f}, {}, kCard, {kTaskPanel}, {-1.35f, 2.0f}},
        Case{"not out of one panel under the next: round the corner",
             {-1.8f, 2.9f},
             {},
             kCard,
             {kTaskPanel, kCounters},
             {-1.35f, 1.75f}},
        Case{"a stack's column hanging below its top card clears the shop row",
             {0, -2.2f},
             {0, -0.25f},
             {1.1f, 1.8f},
             {{{-6.4f, -3.6f}, {3.0f, -2.6f}}},
             {0, -1.35f}},
        Case{"never off the table", {5.5f, 0}, {}, kCard, {{{4.0f, -1.0f}, {7.0f, 1.2f}}}, {5.5f, -1.75f}},
        // Resting places count on it: they leave a card off the table without looking further.
        Case{"off the table it stays", {6.5f, 0}, {}, kCard, {{{4.0f, -1.0f}, {7.0f, 1.2f}}}, {6.5f, 0}},
        Case{"with no room anywhere it stays", {1, 1}, {}, kCard, {{{-7, -4}, {7, 4}}}, {1, 1}}),
    testing_cases::ByLabel());

} // namespace
