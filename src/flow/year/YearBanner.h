#pragma once

#include "platform/Routine.h"

#include <string>

/// What the year cycle asks of the screen above it that shows the year banner: play it with its title
/// and, by `isStart`, the subtitle of a new year or of the year end. The routine ends when the banner
/// has played.
class YearBanner {
public:
    virtual ~YearBanner() = default;
    virtual engine::Routine PlayYearBanner(std::string title, bool isStart) = 0;
};
