#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace engine {
class ResourceProvider;
}

/// Every problem of the content tables, not just the first: what the loader refuses (unreadable files,
/// missing columns, malformed cells, duplicate keys) and every condition the game's rules put on the
/// rows (references to missing rows, the rows the rules name by ID, recipe and shop limits).
std::vector<ContentProblem> CheckContent(const engine::ResourceProvider& content);

/// The checks on the rows alone, for tables that have loaded: what the game checks when it starts.
std::vector<ContentProblem> CheckLoadedTables(const GameTables& tables);

/// Checks the content folder `dir`, and when its rows hold together also what a run can reach
/// (`CheckReachability`), and prints one line "File.csv:row:column: message" per problem.
/// Warnings are listed too; returns 1 when there is an error, else 0.
int RunContentCheck(const std::filesystem::path& dir, std::ostream& out);
