#include "data/RecipeParts.h"

#include "data/GameIds.h"
#include "data/TextLists.h"

#include <algorithm>

namespace {

void AppendIds(std::vector<int>& ids, const IdList& list) {
    ids.insert(ids.end(), list.ids.begin(), list.ids.end());
}

void AppendHumans(std::vector<int>& ids, int count) {
    ids.insert(ids.end(), static_cast<std::size_t>(std::max(count, 0)), kItemRecipeBookHuman);
}

} // namespace

std::optional<RecipeParts> FindRecipeParts(const GameTables& tables, int recipeId) {
    if (tables.D_compose1List.Contains(recipeId)) {
        const Compose1Entity& row = *tables.D_compose1List[recipeId];
        RecipeParts parts{.product = row.compose_getID, .ingredients = {}};
        AppendIds(parts.ingredients, row.compose_data);
        AppendHumans(parts.ingredients, row.compose_human);
        return parts;
    }
    if (tables.D_compose2List.Contains(recipeId)) {
        const Compose2Entity& row = *tables.D_compose2List[recipeId];
        RecipeParts parts{.product = row.specialway_getID, .ingredients = {}};
        // The column is text, so a cell that does not parse as an integer adds no ingredient.
        if (const std::optional<int> special = ParseInt(row.needspecial)) {
            parts.ingredients.push_back(*special);
        }
        AppendIds(parts.ingredients, row.needIDS);
        AppendHumans(parts.ingredients, row.needhuman);
        return parts;
    }
    return std::nullopt;
}
