#pragma once

#include "data/ContentProblem.h"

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

/// Checks the content folder `dir` and prints one line "File.csv:row:column: message" per problem.
/// Returns 1 when there is a problem, else 0.
int RunContentCheck(const std::filesystem::path& dir, std::ostream& out);
