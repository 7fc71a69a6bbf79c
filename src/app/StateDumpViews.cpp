#include "app/StateDumpViews.h"

#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UiInput.h"
#include "ui/UIManager.h"
#include "ui/UiView.h"
#include "ui/ViewTexts.h"

namespace app {

using Json = nlohmann::ordered_json;

void AddViewsToDump(Json& dump, engine::Scene& scene) {
    Json views = Json::array();
    if (const UIManager* manager = UIManager::Instance()) {
        for (const UiView* view : manager->Views()) {
            if (view->IsShown()) {
                views.push_back(std::string(view->ViewName()));
            }
        }
    }
    Json buttons = Json::array();
    scene.ForEachObject([&](engine::GameObject& object) {
        if (const auto* ui = object.GetComponent<engine::UiInput>(); ui != nullptr && buttons.empty()) {
            for (const engine::UiNode& node : ui->PressableWidgets()) {
                buttons.push_back(node.object->name);
            }
        }
    });
    Json texts = Json::object();
    for (const auto& [name, text] : ViewTexts(scene)) {
        texts[name] = text ? Json(*text) : Json(nullptr);
    }
    dump["views"] = views;
    dump["buttons"] = buttons;
    dump["texts"] = texts;
}

Json PacksInDump() {
    Json packs = Json::array();
    const PackShop* shop = PackShop::Instance();
    if (shop == nullptr) {
        return packs;
    }
    for (const auto& ref : shop->BagIcons) {
        const BagIcon* pack = ref.Get();
        if (pack == nullptr) {
            continue;
        }
        Json rows = Json::array();
        for (const auto& row : pack->BagEntities) {
            rows.push_back(row->ID);
        }
        const engine::Vec3 position = pack->gameObject().GetPosition();
        packs.push_back({{"kind", pack->D_bagPriceEntity->ID},
                         {"x", position.x},
                         {"y", position.y},
                         {"isClick", pack->isClick},
                         {"rows", rows},
                         {"dealt", pack->BagEntities.size() - pack->CardsStillToDeal()}});
    }
    return packs;
}

} // namespace app
