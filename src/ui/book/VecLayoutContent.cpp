#include "ui/book/VecLayoutContent.h"

#include "board/BoardData.h"
#include "platform/Scene.h"
#include "platform/widgets/RectTransform.h"
#include "ui/book/BookFilter.h"
#include "ui/book/TypeListIcon.h"

namespace {

// The two sheets have different row types, hence the template; sheet order is kept.
template <class Row>
std::vector<int> ShownRecipes(const std::vector<std::shared_ptr<const Row>>& sheet, int typeID) {
    std::vector<int> ids;
    for (const auto& row : sheet) {
        if (row->type == typeID && row->show == 1) {
            ids.push_back(row->ID);
        }
    }
    return ids;
}

} // namespace

void VecLayoutContent::SetInfo(int typeID, int type) {
    const std::vector<int> ids =
        type == 1 ? ShownRecipes(Data().D_compose1.Sheet1, typeID) : ShownRecipes(Data().D_compose2.Sheet1, typeID);
    engine::Scene& scene = gameObject().scene();
    for (const int id : ids) {
        engine::GameObject& object = scene.Instantiate(icon, &gameObject());
        object.name = "TypeListIcon." + std::to_string(id);
        // Entries are stacked by hand: the list itself lies in the book's scrolling column.
        object.GetComponent<engine::RectTransform>()->layout.anchoredPosition.y =
            entryHeight * static_cast<float>(icons.size());
        auto& entry = *object.GetComponent<TypeListIcon>();
        icons.emplace_back(entry);
        entry.view = view;
        entry.SetInfo(id);
        entry.Init();
        entry.ResetIcon();
        object.SetActive(true);
    }
    gameObject().GetComponent<engine::RectTransform>()->layout.sizeDelta.y =
        entryHeight * static_cast<float>(icons.size());
    gameObject().SetActive(false);
}

void VecLayoutContent::Filter(const BookFilter& filter) {
    float y = 0;
    for (const auto& ref : icons) {
        if (TypeListIcon* entry = ref.Get()) {
            const bool shown = filter.Shows(entry->ID);
            entry->gameObject().SetActive(shown);
            if (shown) {
                entry->gameObject().GetComponent<engine::RectTransform>()->layout.anchoredPosition.y = y;
                y += entryHeight;
            }
        }
    }
    gameObject().GetComponent<engine::RectTransform>()->layout.sizeDelta.y = y;
}

void VecLayoutContent::ResetIcon() {
    for (const auto& entry : icons) {
        if (TypeListIcon* shown = entry.Get()) {
            shown->ResetIcon();
        }
    }
}
