#pragma once

#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/ScopedConnection.h"
#include "ui/UiView.h"
#include "ui/book/BookFilter.h"

#include <array>
#include <string_view>
#include <vector>

class TypeIcon;
class TypeListIcon;
class VecLayoutContent;

namespace engine {
class Button;
class Image;
class Label;
class TextField;
class Toggle;
} // namespace engine

/// The recipe book over the table: the recipes of the Compose1 and Compose2 sheets by category, one of
/// them in detail (the card it makes, its description, the cards it takes), a pin that keeps the recipe
/// on the HUD, and an unlock of an unknown recipe by reward video. The game stands still while it is open.
class PeifangView final : public UiView {
public:
    static constexpr std::string_view kUnknown = "??????";

    engine::Ref<engine::Image> cardIcon;
    engine::Ref<engine::Image> goodIcon;
    engine::Ref<engine::Label> T_goodName;
    engine::Ref<engine::Label> T_goodDes;
    std::vector<engine::Ref<engine::Label>> T_peifangIcons;
    std::array<int, 3> compose1types{1, 2, 3};
    std::array<int, 5> compose2types{5, 6, 7, 8, 9};
    /// The header and list templates, cloned into `typeContent` in category order.
    engine::Prefab typeIcon;
    engine::Prefab typeListIcon;
    engine::Ref<engine::GameObject> typeContent;
    engine::Ref<engine::GameObject> weijiesuo;
    std::vector<engine::Ref<TypeIcon>> typeicons;
    std::vector<engine::Ref<VecLayoutContent>> vecLayoutContents;
    engine::Ref<engine::Toggle> isShowText;
    /// Finds recipes by their product's name, in every category.
    engine::Ref<engine::TextField> filterField;
    /// Lists only the recipes whose every ingredient lies on the table now, in every category.
    engine::Ref<engine::Toggle> makeableToggle;
    BookFilter filter;
    bool isInit = false;
    std::vector<int> peifangs;
    int getIndex = 0;
    engine::Ref<engine::Button> jiesuoBtn;
    int nowIndex = 0;
    int selectIndex = -1;

    std::string_view ViewName() const override { return "PeifangView"; }

    /// Opens the book, or refreshes it after an unlock: builds it the first time, renames the entries
    /// and stops the game.
    void SetInfo();
    void Init();
    void SetIndexInfo(int Index);
    /// Shows this recipe in detail, its category opened and its entry scrolled into the list's view;
    /// false when the book has no entry for it.
    bool ShowRecipe(int recipeId);
    void ToggleAddListen();
    void JieSuoClick();
    void PeifangjiesuoClick();
    void CloseView();
    /// Lists what the filter lets through, from the field, the switch and the table as they are now.
    void ApplyFilter();

    /// An entry was switched on: the others of the group go off and its recipe is shown.
    void SelectEntry(TypeListIcon& entry);
    static bool IsKnown(int recipeId);

private:
    void OnPinChanged(bool on);
    void AddCategory(int typeID, int type);
    void ShowIngredients();
    /// Scrolls the column so that the point `withinList` canvas pixels down `list` comes into view.
    void ScrollTo(const VecLayoutContent& list, float withinList);

    engine::ScopedConnection _unlockHandler;
};
