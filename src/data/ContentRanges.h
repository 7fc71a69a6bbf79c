#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"

#include <vector>

/// Every number column held to its range (data/ValueRanges.h, listed in docs/content.md), and the sums
/// of the weights one draw adds up: a value outside would stall the year end, flood the table or wrap
/// the game's arithmetic. Each problem names the file, row and column.
std::vector<ContentProblem> CheckValueRanges(const GameTables& tables);
