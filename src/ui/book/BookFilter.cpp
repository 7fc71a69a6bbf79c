#include "ui/book/BookFilter.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "data/RecipeParts.h"
#include "ui/book/PeifangView.h"

#include <algorithm>
#include <optional>

bool TableHolds(const std::vector<int>& ingredients, std::vector<int> table, const std::vector<bool>& humans) {
    std::vector<bool> used(table.size(), false);
    for (const int wanted : ingredients) {
        bool found = false;
        for (std::size_t k = 0; k < table.size() && !found; ++k) {
            const bool fits = wanted == kItemRecipeBookHuman ? humans[k] : table[k] == wanted;
            if (!used[k] && fits) {
                used[k] = found = true;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

namespace {

bool OnTable(const std::vector<int>& ingredients) {
    std::vector<int> table;
    std::vector<bool> humans;
    for (const auto& ref : EntityManager::Instance()->GoodIcons) {
        if (const BasicEntity* card = ref.Get()) {
            table.push_back(card->ItemId());
            humans.push_back(card->isHuman);
        }
    }
    return TableHolds(ingredients, std::move(table), humans);
}

} // namespace

bool BookFilter::Shows(int recipeId) const {
    if (!Active()) {
        return true;
    }
    const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), recipeId);
    if (!recipe || !PeifangView::IsKnown(recipeId)) {
        return false;
    }
    const auto* product = Data().D_itemList.Find(recipe->product);
    if (!name.empty() && (product == nullptr || (*product)->name.find(name) == std::string::npos)) {
        return false;
    }
    return !makeableNow || OnTable(recipe->ingredients);
}
