#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

#include <vector>

struct BookFilter;
class PeifangView;
class TypeListIcon;

/// The list of one category of the recipe book: an entry per shown recipe of that category, in sheet
/// order, stacked top to bottom.
class VecLayoutContent final : public engine::Component {
public:
    /// The entry template, cloned into this list.
    engine::Prefab icon;
    std::vector<engine::Ref<TypeListIcon>> icons;
    engine::Ref<PeifangView> view;
    /// The height of one entry, in canvas pixels.
    float entryHeight = 0;

    /// Makes the entries of category `typeID` of the Compose1 (`type` 1) or Compose2 (`type` 2)
    /// recipes, then closes the list.
    void SetInfo(int typeID, int type);
    /// Refreshes the entries' names: a recipe learnt since shows its product.
    void ResetIcon();
    /// Shows only the entries the filter lets through, stacked without gaps.
    void Filter(const BookFilter& filter);
};
