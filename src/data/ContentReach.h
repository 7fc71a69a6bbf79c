#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"

#include <vector>

/// Whether a run can get at everything the tables hold, starting from what the shop's packs deal (and the
/// trader and the year visitors, who come by themselves): every card dealt or made, every recipe's cards
/// to be had, every task completed. A card that no recipe, producer, task or rule uses is a warning.
/// Meant for tables that loaded without errors; a missing row is the other checks' business.
std::vector<ContentProblem> CheckReachability(const GameTables& tables);
