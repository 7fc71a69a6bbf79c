#include "ui/ViewTexts.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Label.h"
#include "ui/AdOverlayView.h"
#include "ui/CardInfoView.h"
#include "ui/CommonTip.h"
#include "ui/GameView.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/UiView.h"
#include "ui/book/PeifangView.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/start/TapLoginView.h"

#include <map>
#include <set>

namespace {

using Texts = std::vector<std::pair<std::string, std::optional<std::string>>>;

std::optional<std::string> Shown(const engine::Label* label) {
    if (label == nullptr || !label->gameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    return label->text;
}

/// The screen an object lies on: the nearest view, panel or overlay above it (or itself).
std::string ScreenOf(const engine::GameObject& object) {
    for (const engine::GameObject* above = &object; above != nullptr; above = above->Parent()) {
        if (const auto* view = above->GetComponent<UiView>()) {
            return std::string(view->ViewName());
        }
        if (above->GetComponent<CardInfoView>() != nullptr) {
            return "CardInfoView";
        }
        if (above->GetComponent<AdOverlayView>() != nullptr) {
            return "AdOverlayView";
        }
        if (above->GetComponent<TapLoginView>() != nullptr) {
            return "TapLoginView";
        }
    }
    return "Screen";
}

/// What a label without a field of its own is called: after the control it lies in, a button or an
/// entry already named "View.something", or else after its screen; then its own object's name.
std::string LabelName(const engine::GameObject& label) {
    if (label.name.find('.') != std::string::npos) {
        return label.name;
    }
    for (const engine::GameObject* above = label.Parent(); above != nullptr; above = above->Parent()) {
        if (above->name.find('.') != std::string::npos) {
            return above->name + "." + label.name;
        }
    }
    return ScreenOf(label) + "." + label.name;
}

class TextList {
public:
    /// A label a view keeps as a field: listed by that name, also while hidden (null then).
    void Field(std::string name, const engine::Ref<engine::Label>& label) {
        _listed.insert(label.Get());
        Value(std::move(name), Shown(label.Get()));
    }
    void Value(std::string name, std::optional<std::string> text) {
        _texts.emplace_back(std::move(name), std::move(text));
    }

    /// Every shown label under `root` that no field lists, in drawing order.
    void Others(const engine::GameObject& root) {
        if (!root.ActiveInHierarchy()) {
            return;
        }
        if (const auto* label = root.GetComponent<engine::Label>(); label != nullptr && _listed.insert(label).second) {
            std::string name = LabelName(root);
            // Two labels of one control (a shop entry's name and price) by their order in it.
            if (const int before = _uses[name]++; before > 0) {
                name += "[" + std::to_string(before) + "]";
            }
            Value(std::move(name), label->text);
        }
        for (const engine::GameObject* child : root.Children()) {
            Others(*child);
        }
    }

    Texts Take() { return std::move(_texts); }

private:
    Texts _texts;
    std::set<const engine::Label*> _listed;
    std::map<std::string, int> _uses;
};

void AddFields(TextList& texts, const UIManager& manager) {
    if (const GameView* hud = manager.gameView.Get()) {
        for (const auto& [name, label] : {std::pair{"yearText", hud->yearText},
                                          {"timeText", hud->timeText},
                                          {"goodNum1", hud->goodNum1},
                                          {"goodNum2", hud->goodNum2},
                                          {"goodNum3", hud->goodNum3},
                                          {"yindaoInfo", hud->yindaoInfo},
                                          {"peifangInfo", hud->peifangInfo},
                                          {"cardtipText", hud->cardtipText},
                                          {"speedText", hud->speedText},
                                          {"hungerText", hud->hungerText}}) {
            texts.Field(std::string("GameView.") + name, label);
        }
    }
    if (const PeifangView* book = manager.peifangView.Get()) {
        texts.Field("PeifangView.T_goodName", book->T_goodName);
        texts.Field("PeifangView.T_goodDes", book->T_goodDes);
        for (std::size_t k = 0; k < book->T_peifangIcons.size(); ++k) {
            texts.Field("PeifangView.T_peifangIcons[" + std::to_string(k) + "]", book->T_peifangIcons[k]);
        }
    }
    if (const CommonTip* toast = manager.commonTip.Get()) {
        texts.Field("CommonTip.tipText", toast->tipText);
    }
    if (const CardInfoView* info = manager.cardInfoView.Get()) {
        for (const auto& [name, label] : {std::pair{"T_name", info->T_name},
                                          {"T_des", info->T_des},
                                          {"T_numbers", info->T_numbers},
                                          {"T_recipeHeading", info->T_recipeHeading}}) {
            texts.Field(std::string("CardInfoView.") + name, label);
        }
        // The whole line of recipes, as the panel wrote it before its recipes became buttons.
        const bool open = Shown(info->T_name.Get()).has_value();
        texts.Value("CardInfoView.T_recipes", open ? std::optional<std::string>(info->RecipeList()) : std::nullopt);
        for (std::size_t k = 0; k < info->recipeNames.size(); ++k) {
            texts.Field("CardInfoView.recipes[" + std::to_string(k) + "]", info->recipeNames[k]);
        }
    }
    if (const TipsView* banner = manager.tipsView.Get()) {
        texts.Field("TipsView.yearText", banner->yearText);
        texts.Field("TipsView.tipText", banner->tipText);
    }
    if (const CardEndView* cardEnd = manager.cardEndView.Get()) {
        texts.Field("CardEndView.showText", cardEnd->showText);
    }
    if (const HumanEndView* humanEnd = manager.humanEndView.Get()) {
        texts.Field("HumanEndView.tipText", humanEnd->tipText);
    }
    if (const GameEndView* gameEnd = manager.gameEndView.Get()) {
        texts.Field("GameEndView.showText", gameEnd->showText);
    }
}

} // namespace

Texts ViewTexts(const engine::Scene& scene) {
    const UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        return {};
    }
    TextList texts;
    AddFields(texts, *manager);
    // Then what else the screens show, canvas by canvas as they were made; the words on the table's
    // cards and packs are theirs, not a view's.
    scene.ForEachObject([&texts](const engine::GameObject& object) {
        const auto* canvas = object.GetComponent<engine::Canvas>();
        if (object.Parent() == nullptr && canvas != nullptr && canvas->space == engine::CanvasSpace::Screen) {
            texts.Others(object);
        }
    });
    return texts.Take();
}
