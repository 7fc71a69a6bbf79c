#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace {

TEST(WallClockTest, ReadingsPastJanuary2038StayPositiveAndExact) {
    struct Case {
        const char* when;
        std::int64_t seconds;
        long nanoseconds;
        std::int64_t milliseconds;
    };
    for (const Case& c :
         {Case{"1970", 0, 999'999, 0}, Case{"2038-01-19 03:14:07", INT32_MAX, 5'000'000, 2'147'483'647'005},
          Case{"2100-01-01", 4'102'444'800, 0, 4'102'444'800'000}}) {
        EXPECT_EQ(engine::MillisecondsFromClock(c.seconds, c.nanoseconds), c.milliseconds) << c.when;
    }
    // A 32-bit time_t one second past its end, as Android's 32-bit C library reads 2038-01-19 03:14:08.
    EXPECT_EQ(engine::MillisecondsFromClock(static_cast<std::int32_t>(INT32_MIN), 0), 2'147'483'648'000);
}

TEST(WallClockTest, TheGameIsBuiltWithA64BitTimeAndReadsTheClockAsSuch) {
#ifdef __GLIBC__
    // On 32-bit ARM too: the build asks glibc for its 64-bit time.
    EXPECT_EQ(sizeof(std::time_t), 8U);
#endif
    EXPECT_GT(engine::MillisecondsSince1970(), 1'600'000'000'000) << "milliseconds since 1970";
}

} // namespace
