#include "platform/WallClock.h"

#include <ctime>

namespace engine {

std::int64_t MillisecondsSince1970() {
    // Not std::chrono::system_clock: on 32-bit glibc its reading is compiled into the C++ library with
    // a 32-bit time_t, which fails in 2038; this call gets the 64-bit one this game is built with.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return MillisecondsFromClock(now.tv_sec, now.tv_nsec);
}

} // namespace engine
