#pragma once

#include "data/SaveRecords.h"

#include <string>

/// The first number of a read run that lies outside its range (data/ValueRanges.h, listed in
/// docs/content.md), as "member path: value is outside low..high"; empty when every number fits. IDs
/// may be any 32-bit integer: the tables decide which of them name a row.
std::string SavedRangeProblem(const User& run);
