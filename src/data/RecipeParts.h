#pragma once

#include "data/GameTables.h"

#include <optional>
#include <vector>

/// What the recipe book shows of a recipe: the Item it makes and the Items it takes, a human counted
/// as one `kItemRecipeBookHuman` each, in the order its row lists them.
struct RecipeParts {
    int product = 0;
    std::vector<int> ingredients;
};

/// The parts of the Compose1 or Compose2 row `recipeId` (the two sheets share one ID space); nothing
/// when neither sheet has it. An ID list that does not read is taken as empty: the loader has already
/// reported it.
std::optional<RecipeParts> FindRecipeParts(const GameTables& tables, int recipeId);
