#include "ui/ViewTexts.h"

#include "platform/GameObject.h"
#include "platform/widgets/Label.h"
#include "ui/CardInfoView.h"
#include "ui/CommonTip.h"
#include "ui/GameView.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/book/PeifangView.h"

namespace {

std::optional<std::string> Shown(const engine::Ref<engine::Label>& label) {
    if (!label || !label->gameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    return label->text;
}

} // namespace

std::vector<std::pair<std::string, std::optional<std::string>>> ViewTexts() {
    std::vector<std::pair<std::string, std::optional<std::string>>> texts;
    const UIManager* manager = UIManager::GetInstance();
    if (manager == nullptr) {
        return texts;
    }
    if (const GameView* hud = manager->gameView.Get()) {
        for (const auto& [name, label] : {std::pair{"yearText", hud->yearText}, {"timeText", hud->timeText},
                                          {"goodNum1", hud->goodNum1}, {"goodNum2", hud->goodNum2},
                                          {"goodNum3", hud->goodNum3}, {"yindaoInfo", hud->yindaoInfo},
                                          {"peifangInfo", hud->peifangInfo}, {"cardtipText", hud->cardtipText},
                                          {"speedText", hud->speedText}, {"hungerText", hud->hungerText}}) {
            texts.emplace_back(std::string("GameView.") + name, Shown(label));
        }
    }
    if (const PeifangView* book = manager->peifangView.Get()) {
        texts.emplace_back("PeifangView.T_goodName", Shown(book->T_goodName));
        texts.emplace_back("PeifangView.T_goodDes", Shown(book->T_goodDes));
        for (std::size_t k = 0; k < book->T_peifangIcons.size(); ++k) {
            texts.emplace_back("PeifangView.T_peifangIcons[" + std::to_string(k) + "]", Shown(book->T_peifangIcons[k]));
        }
    }
    if (const CommonTip* toast = manager->commonTip.Get()) {
        texts.emplace_back("CommonTip.tipText", Shown(toast->tipText));
    }
    if (const CardInfoView* info = manager->cardInfoView.Get()) {
        for (const auto& [name, label] : {std::pair{"T_name", info->T_name}, {"T_des", info->T_des},
                                          {"T_numbers", info->T_numbers}, {"T_recipeHeading", info->T_recipeHeading}}) {
            texts.emplace_back(std::string("CardInfoView.") + name, Shown(label));
        }
        // The whole line of recipes, as the panel wrote it before its recipes became buttons.
        const bool open = Shown(info->T_name).has_value();
        texts.emplace_back("CardInfoView.T_recipes", open ? std::optional<std::string>(info->RecipeList()) : std::nullopt);
        for (std::size_t k = 0; k < info->recipeNames.size(); ++k) {
            texts.emplace_back("CardInfoView.recipes[" + std::to_string(k) + "]", Shown(info->recipeNames[k]));
        }
    }
    if (const TipsView* banner = manager->tipsView.Get()) {
        texts.emplace_back("TipsView.yearText", Shown(banner->yearText));
        texts.emplace_back("TipsView.tipText", Shown(banner->tipText));
    }
    return texts;
}
