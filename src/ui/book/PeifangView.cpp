#include "ui/book/PeifangView.h"

#include "board/BoardData.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "data/RecipeParts.h"
#include "flow/GameControll.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/Toggle.h"
#include "services/audio/AudioManager.h"
#include "services/events/EventManager.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/book/TypeIcon.h"
#include "ui/book/TypeListIcon.h"
#include "ui/book/VecLayoutContent.h"
#include "ui/dialogs/DialogSupport.h"

#include <algorithm>
#include <optional>

namespace {

/// The card frame of a product by its item type; nothing for a type the book has no frame for.
std::optional<std::string_view> BookFrame(int itemType) {
    switch (itemType) {
    case 2:
    case 302:
    case 401:
        return "card2";
    case 10:
    case 201:
        return "card4";
    case kTypeHuman:
        return "card1";
    case kTypeFood:
        return "card3";
    case 303:
        return "card8";
    case 501:
        return "card9";
    case kTypeEnemy:
        return "card7";
    default:
        return std::nullopt;
    }
}

const ItemEntity* FindItem(int id) {
    return Data().D_itemList.Contains(id) ? Data().D_itemList[id].get() : nullptr;
}

/// Each kind of ingredient once, with how many the recipe takes ("石料×2"), in the order they first come.
std::vector<std::string> IngredientTexts(const std::vector<int>& ingredients) {
    std::vector<std::pair<int, int>> counted;
    for (const int id : ingredients) {
        const auto same =
            std::find_if(counted.begin(), counted.end(), [id](const auto& entry) { return entry.first == id; });
        if (same != counted.end()) {
            ++same->second;
        } else {
            counted.emplace_back(id, 1);
        }
    }
    std::vector<std::string> texts;
    for (const auto& [id, count] : counted) {
        const ItemEntity* item = id == kItemRecipeBookHuman ? nullptr : FindItem(id);
        const std::string name = id == kItemRecipeBookHuman ? "人类" : item != nullptr ? item->name : std::string();
        texts.push_back(name + "×" + std::to_string(count));
    }
    return texts;
}

} // namespace

bool PeifangView::IsKnown(int recipeId) {
    const RecipeList& known = *Data().allPeifang->peifang;
    return std::find(known.begin(), known.end(), recipeId) != known.end();
}

void PeifangView::SetInfo() {
    gameObject().scene().GetTime().timeScale = 0;
    if (!isInit) {
        Init();
    }
    if (typeicons.empty()) {
        for (const int category : compose1types) {
            AddCategory(category, 1);
        }
        for (const int category : compose2types) {
            AddCategory(category, 2);
        }
    }
    for (const auto& list : vecLayoutContents) {
        list->ResetIcon();
    }
    ApplyFilter();
    if (!isInit) {
        isInit = true;
        typeicons.front()->ClickInfo();
        // The detail panel opens on the first recipe rather than on an empty card.
        if (const auto& first = vecLayoutContents.front()->icons; !first.empty()) {
            first.front()->toggle->SetIsOn(true);
        }
    }
}

void PeifangView::AddCategory(int typeID, int type) {
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& headerObject = scene.Instantiate(typeIcon, typeContent.Get());
    headerObject.name = "TypeIcon." + std::to_string(typeID);
    engine::GameObject& listObject = scene.Instantiate(typeListIcon, typeContent.Get());
    auto& header = *headerObject.GetComponent<TypeIcon>();
    auto& list = *listObject.GetComponent<VecLayoutContent>();
    list.view = *this;
    headerObject.SetActive(true);
    // Header and list are appended together, so the same index in both vectors means the same
    // category; ShowRecipe relies on this. Instantiating the header first also puts it above its
    // list in the column.
    typeicons.emplace_back(header);
    vecLayoutContents.emplace_back(list);
    header.SetInfo(typeID, listObject, type);
    list.SetInfo(typeID, type);
}

void PeifangView::Init() {
    if (EventManager* bus = EventManager::Instance()) {
        // Registered only while isInit is false, so that one unlock event is not handled twice.
        _unlockHandler = bus->RegisterEvent(EventEnum::peifangjiesuo, {*this, [this] { PeifangjiesuoClick(); }});
    }
}

void PeifangView::SelectEntry(TypeListIcon& entry) {
    for (const auto& list : vecLayoutContents) {
        for (const auto& other : list->icons) {
            if (other.Get() != &entry) {
                // Switched off silently: a notifying call would run the other entries' handlers in
                // the middle of this selection. The chosen entry's own toggle is left to the
                // caller.
                other->toggle->SetIsOnWithoutNotify(false);
            }
        }
    }
    SetIndexInfo(entry.ID);
}

void PeifangView::ApplyFilter() {
    filter.name = filterField ? filterField->text : std::string();
    filter.makeableNow = makeableToggle && makeableToggle->IsOn();
    for (const auto& list : vecLayoutContents) {
        list->Filter(filter);
    }
    // What was found is read from the top.
    if (auto* scroll = typeContent ? typeContent->GetComponent<engine::ScrollList>() : nullptr) {
        scroll->SetScrollOffset(0);
    }
}

bool PeifangView::ShowRecipe(int recipeId) {
    // The recipe asked for is shown whatever the filter was.
    if (filter.Active()) {
        makeableToggle->SetIsOnWithoutNotify(false);
        filterField->SetText({});
        ApplyFilter();
    }
    for (std::size_t category = 0; category < vecLayoutContents.size(); ++category) {
        VecLayoutContent& list = *vecLayoutContents[category];
        const auto entry = std::find_if(list.icons.begin(), list.icons.end(),
                                        [recipeId](const auto& icon) { return icon->ID == recipeId; });
        if (entry == list.icons.end()) {
            continue;
        }
        if (!typeicons[category]->isShow) {
            typeicons[category]->ClickInfo();
        }
        (*entry)->toggle->SetIsOnWithoutNotify(true);
        SelectEntry(**entry);
        ScrollTo(list, static_cast<float>(entry - list.icons.begin()) * list.entryHeight);
        return true;
    }
    return false;
}

void PeifangView::ScrollTo(const VecLayoutContent& list, float withinList) {
    auto& scroll = *typeContent->GetComponent<engine::ScrollList>();
    // The column stacks its shown children as the layout does: padding, then each with spacing between.
    float top = scroll.padding;
    for (const engine::GameObject* child : typeContent->Children()) {
        if (child == &list.gameObject()) {
            break;
        }
        // Hidden children take no room in the column, so a closed list must not add to the offset.
        if (child->ActiveSelf()) {
            top += child->GetComponent<engine::RectTransform>()->layout.sizeDelta.y + scroll.spacing;
        }
    }
    // One entry above it stays in sight; the layout clamps the offset to the column's length.
    scroll.Fling(0);
    // With top 200, entryHeight 90 and the fourth entry, withinList is 270 and the offset 200 +
    // 270 - 90 = 380, where the third entry begins. The lower bound of 0 serves an entry near the
    // column's top.
    scroll.SetScrollOffset(std::max(0.0f, top + withinList - list.entryHeight));
}

void PeifangView::SetIndexInfo(int Index) {
    peifangs.clear();
    getIndex = 0;
    nowIndex = Index;
    const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), Index);
    if (IsKnown(Index)) {
        if (recipe) {
            getIndex = recipe->product;
            peifangs = recipe->ingredients;
        }
        const ItemEntity* product = FindItem(getIndex);
        if (product != nullptr) {
            if (const std::optional<std::string_view> frame = BookFrame(product->type)) {
                cardIcon->sprite.name = std::string(*frame);
            }
            goodIcon->sprite.name = product->res;
        }
        T_goodName->text = product != nullptr ? product->name : std::string();
        T_goodDes->text = product != nullptr ? product->des : std::string();
        ShowIngredients();
        isShowText->gameObject().SetActive(true);
        jiesuoBtn->gameObject().SetActive(false);
        weijiesuo->SetActive(false);
    } else {
        getIndex = recipe ? recipe->product : kItemLockedRecipePicture;
        const ItemEntity* product = FindItem(getIndex);
        goodIcon->sprite.name = product != nullptr ? product->res : std::string();
        T_goodName->text = kUnknown;
        T_goodDes->text = kUnknown;
        ShowIngredients();
        weijiesuo->SetActive(true);
        jiesuoBtn->gameObject().SetActive(true);
        isShowText->gameObject().SetActive(false);
    }
    // Showing a recipe sets the pin without a word to the HUD: the pin follows the product.
    isShowText->SetIsOnWithoutNotify(selectIndex != -1 && selectIndex == getIndex);
    ToggleAddListen();
}

void PeifangView::ShowIngredients() {
    const std::vector<std::string> texts = IngredientTexts(peifangs);
    for (std::size_t k = 0; k < T_peifangIcons.size(); ++k) {
        T_peifangIcons[k]->text = k < texts.size() ? texts[k] : std::string();
    }
}

void PeifangView::ToggleAddListen() {
    isShowText->onValueChanged = [this](bool on) { OnPinChanged(on); };
}

void PeifangView::OnPinChanged(bool on) {
    GameView* hud = UIManager::Instance() != nullptr ? UIManager::Instance()->gameView.Get() : nullptr;
    if (!on) {
        if (hud != nullptr) {
            hud->SetPeifangInfo("");
        }
        engine::Log::Trace("-----");
        return;
    }
    selectIndex = getIndex;
    const ItemEntity* product = FindItem(getIndex);
    std::string line = (product != nullptr ? product->name : std::string()) + "：";
    const std::vector<std::string> texts = IngredientTexts(peifangs);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        line += (k > 0 ? "、" : "") + texts[k];
    }
    if (hud != nullptr) {
        hud->SetPeifangInfo(line);
    }
    if (nowIndex == kPinnedTaskRecipe) {
        Data().AddOverTask(kTaskPinRecipe);
    }
}

void PeifangView::JieSuoClick() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    LoadReward(*this, EventEnum::peifangjiesuo);
}

void PeifangView::PeifangjiesuoClick() {
    Data().allPeifang->peifang->push_back(nowIndex);
    // A reward is a save point: the player watched a whole video for it.
    Data().SaveUserData();
    SetIndexInfo(nowIndex);
    SetInfo();
}

void PeifangView::CloseView() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    // A year being settled keeps the game still; the year change gives time back when the new year begins.
    if (!GameControll::Instance()->isYearChange) {
        GameControll::Instance()->RunAtChosenSpeed();
    }
    gameObject().SetActive(false);
    CloseBanner(*this);
}
