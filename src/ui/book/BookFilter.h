#pragma once

#include <string>
#include <vector>

/// Which recipes the book lists: those whose product's name holds `name` (all when it is empty), and
/// with `makeableNow` only those whose every ingredient lies on the table now. Either way only known
/// recipes: an unknown one has no name to find and cannot be made yet.
struct BookFilter {
    std::string name;
    bool makeableNow = false;

    bool Active() const { return !name.empty() || makeableNow; }
    bool Shows(int recipeId) const;
};

/// Whether `table`, the item IDs of the cards on the table, holds every ingredient of the list (a card
/// counted once; a human counted for the book's "any human" ingredient).
bool TableHolds(const std::vector<int>& ingredients, std::vector<int> table, const std::vector<bool>& humans);
