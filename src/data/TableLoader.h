#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ResourceProvider;
}

/// The tables as read from the content, with every problem met on the way. A row with a bad cell is
/// kept, the cell at its default, so that the fault is reported once and not again by every reference
/// to the row; a row whose key repeats an earlier one is left out.
struct LoadedTables {
    GameTables tables;
    std::vector<ContentProblem> problems;
    /// Sheets that could not be read at all (no file, broken CSV, no key column). Checks that look up
    /// rows in them are skipped: every lookup would fail and bury the one real problem.
    std::set<std::string> unreadableSheets;
};

/// The longest sheet read; the shipped ones hold a few kilobytes each.
inline constexpr std::size_t kMaxTableBytes = std::size_t{4} << 20;

/// Reads the twelve sheets "tables/<Sheet>.csv" in the order the game indexes them.
LoadedTables LoadGameTables(const engine::ResourceProvider& content);
