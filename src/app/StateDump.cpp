#include "app/StateDump.h"

#include "app/StateDumpViews.h"
#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "data/DataManager.h"
#include "data/SaveJson.h"
#include "flow/DropFeedback.h"
#include "flow/Foresight.h"
#include "flow/GameControll.h"
#include "flow/TableCamera.h"
#include "flow/TableRoom.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/Label.h"
#include "services/account/StandInAccountService.h"
#include "services/account/TapTapManager.h"
#include "services/ads/StandInAdService.h"
#include "services/events/EventManager.h"
#include "ui/start/StartSettings.h"

#include <nlohmann/json.hpp>

#include <map>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

/// The value as stored: a text, a number when an integer is stored there, null when absent or unreadable.
Json StoredText(const DataManager& data, std::string_view key) {
    if (data.settings == nullptr) {
        return nullptr;
    }
    const engine::Result<engine::StoredValue> stored = data.settings->Read(key);
    if (!stored) {
        return nullptr;
    }
    if (stored->text) {
        return *stored->text;
    }
    return stored->integer ? Json(*stored->integer) : Json(nullptr);
}

/// What the account front knows, without the account's ids or the client's credentials.
Json AccountState() {
    const TapTapManager* front = TapTapManager::Instance();
    if (front == nullptr) {
        return nullptr;
    }
    const StandInAccountService* standIn = front->gameObject().GetComponent<StandInAccountService>();
    return {{"channel", front->QuDao},
            {"loggedIn", front->Taptapaccount().has_value()},
            {"loginPanel", standIn != nullptr && standIn->LoginPanelShown()}};
}

Json UserRecord(DataManager& data) {
    if (!data.userData) {
        return nullptr;
    }
    data.RefreshRun();
    return Json::parse(ToSaveText(*data.userData));
}

Json CameraState(const engine::Camera& camera) {
    return {{"x", camera.position.x},
            {"y", camera.position.y},
            {"zoom", TableCamera::Zoom(camera)},
            {"screenWidth", camera.ScreenSize().x},
            {"screenHeight", camera.ScreenSize().y},
            {"pixelsPerUnit", camera.PixelsPerUnit()}};
}

Json SellZone(engine::Scene& scene) {
    Json zone = nullptr;
    scene.ForEachObject([&](engine::GameObject& object) {
        const auto* collider = object.GetComponent<engine::BoxCollider2D>();
        // The null check makes the first matching object win; the walk still visits the others but
        // ignores them.
        if (object.layer == engine::Layer::SellZone && collider != nullptr && zone.is_null()) {
            const engine::Bounds2D bounds = collider->Bounds();
            // The position is the middle of the bounds: from x 2 to x 6 gives x 4 and width 4.
            zone = {{"x", (bounds.min.x + bounds.max.x) / 2},
                    {"y", (bounds.min.y + bounds.max.y) / 2},
                    {"width", bounds.max.x - bounds.min.x},
                    {"height", bounds.max.y - bounds.min.y}};
        }
    });
    return zone;
}

/// The HUD's panels, round buttons and shop entries on screen, which cards are kept from resting under.
Json HudCover() {
    Json rects = Json::array();
    const GameControll* controll = GameControll::Instance();
    const TableRoom* room = controll != nullptr ? controll->room.Get() : nullptr;
    if (room != nullptr) {
        for (const engine::Rect& rect : room->HudRects()) {
            rects.push_back({{"x", rect.x}, {"y", rect.y}, {"width", rect.w}, {"height", rect.h}});
        }
    }
    return rects;
}

/// The craft bar on screen: its centre in screen pixels and the seconds it writes; null while hidden.
Json CraftBar(const ParentEntity& stack) {
    const BasicEntity* top = stack.GetTopParent();
    // The bar belongs to the face of the stack's top card, so a stack without a top card has none
    // to report.
    const engine::GameObject* bar = top != nullptr ? top->face.loadingrect.Get() : nullptr;
    if (bar == nullptr || !bar->ActiveInHierarchy()) {
        return nullptr;
    }
    const engine::Vec2 at = bar->scene().GetCamera().WorldToScreen(bar->GetPosition());
    const engine::Label* seconds = top->face.T_loadingTime.Get();
    return {{"x", at.x}, {"y", at.y}, {"text", seconds != nullptr ? seconds->text : ""}};
}

/// While cards are carried: what releasing them now would do, the stack or card it would join or
/// that refuses them (the index of its top card), and what the sell zone says they would pay.
Json DragState(const std::map<const BasicEntity*, int>& cardIndex) {
    const GameControll* controll = GameControll::Instance();
    // Both flags are needed: a drag that has begun but is not yet marked in `hasDragged` still
    // gives null.
    if (controll == nullptr || !controll->isDragging || !controll->hasDragged) {
        return nullptr;
    }
    const DropVerdict& verdict = controll->dropPreview;
    int target = -1;
    if (const BasicEntity* below = verdict.below.Get()) {
        const ParentEntity* stack = below->ParentEntityInfo();
        // A card in a stack is replaced by the stack's top card, so the target is the same
        // whichever member lies below. The target stays -1 when nothing is below or the card is
        // not in the list.
        const auto found = cardIndex.find(stack != nullptr ? stack->GetTopParent() : below);
        target = found != cardIndex.end() ? found->second : -1;
    }
    const DropFeedback* feedback = controll->dropFeedback.Get();
    const engine::Label* preview = feedback != nullptr ? feedback->sellPreviewText.Get() : nullptr;
    return {{"verdict", std::string(DropVerdict::KindName(verdict.kind))},
            {"target", target},
            {"reason", verdict.reason},
            {"sellValue", verdict.sellValue},
            {"sellText", preview != nullptr ? Json(preview->text) : Json(nullptr)}};
}

void AddBoard(Json& dump) {
    Json cards = Json::array();
    Json stacks = Json::array();
    const EntityManager* manager = EntityManager::Instance();
    if (manager == nullptr) {
        dump["cards"] = cards;
        dump["stacks"] = stacks;
        dump["drag"] = nullptr;
        return;
    }
    const std::vector<ParentEntity*> live = manager->LiveParents();
    std::map<const ParentEntity*, int> stackIndex;
    for (std::size_t i = 0; i < live.size(); ++i) {
        stackIndex[live[i]] = static_cast<int>(i);
    }
    std::map<const BasicEntity*, int> cardIndex;
    for (const auto& ref : manager->GoodIcons) {
        const BasicEntity* card = ref.Get();
        if (card == nullptr) {
            continue;
        }
        const ParentEntity* stack = card->ParentEntityInfo();
        const auto found = stack != nullptr ? stackIndex.find(stack) : stackIndex.end();
        const engine::Vec3 position = card->gameObject().GetPosition();
        cardIndex[card] = static_cast<int>(cards.size());
        cards.push_back({{"id", card->ItemId()},
                         {"x", position.x},
                         {"y", position.y},
                         {"stack", found != stackIndex.end() ? found->second : -1},
                         {"index", stack != nullptr ? stack->IndexOf(*card) : 0},
                         {"attack", card->D_attack},
                         {"hp", card->D_hp},
                         {"maxAttack", card->D_MaxAttack},
                         {"maxHp", card->D_MaxHp},
                         {"layer", std::string(engine::LayerName(card->gameObject().layer))},
                         {"tag", card->gameObject().tag},
                         {"sortingOrder", card->CurrentSortingOrder()},
                         {"state", std::string(BasicStateName(card->basicState))},
                         {"marker", Foresight::MarkerName(card->face.Marker())}});
    }
    // A fighter's or hunter's target may come later in the list, so targets are filled in once all are indexed.
    // The type came later to the dump than the target: it follows it, so the older fields keep their places.
    for (const auto& [card, index] : cardIndex) {
        const auto target = cardIndex.find(card->Opponent());
        Json& entry = cards[static_cast<std::size_t>(index)];
        entry["target"] = target != cardIndex.end() ? target->second : -1;
        entry["type"] = card->ItemType();
    }
    for (const ParentEntity* stack : live) {
        Json members = Json::array();
        for (const auto& card : stack->Childrens) {
            members.push_back(cardIndex.contains(card.Get()) ? cardIndex[card.Get()] : -1);
        }
        const EntityInfo* info = stack->NowEntityInfo().get();
        stacks.push_back({{"cards", members},
                          {"state", std::string(EntityStateName(info->EntityState))},
                          {"row", info->MatchedRowId()},
                          {"leavetime", info->RateInfo ? info->RateInfo->leavetime : 0.0f},
                          {"allneedtime", info->RateInfo ? info->RateInfo->allneedtime : 0.0f},
                          {"bar", CraftBar(*stack)}});
    }
    dump["cards"] = cards;
    dump["stacks"] = stacks;
    dump["drag"] = DragState(cardIndex);
}

Json LastEvent() {
    const EventManager* bus = EventManager::Instance();
    // Null stands for both no event bus and a bus that has dispatched nothing yet; otherwise the
    // event's enum value is written as a number.
    if (bus == nullptr || !bus->LastDispatched()) {
        return nullptr;
    }
    return static_cast<std::int32_t>(*bus->LastDispatched());
}

/// What the ad stand-in shows and how far it got; no id or secret of the deployment.
Json AdsState() {
    const StandInAdService* service = StandInAdService::Instance();
    if (service == nullptr) {
        return nullptr;
    }
    const StandInAdDisplay& display = service->Display();
    return {{"outcome", std::string(StandInAdOutcomeName(service->Settings().outcome))},
            {"initialised", service->IsInited()},
            {"video", std::string(StandInVideoName(display.video))},
            {"secondsLeft", display.secondsLeft},
            {"banner", display.banner}};
}

void AddYear(Json& dump, const DataManager* data) {
    const GameControll* controll = GameControll::Instance();
    const bool hasRun = data != nullptr && data->userData;
    dump["year"] = hasRun ? Json(data->userData->year) : Json(nullptr);
    dump["yearTime"] = hasRun ? Json(data->userData->yearTime) : Json(nullptr);
    dump["isYearChange"] = controll != nullptr && controll->isYearChange;
    dump["isMax"] = controll != nullptr && controll->isMax;
    Json dead = Json::array();
    if (controll != nullptr) {
        for (const KillHumanInfo& info : controll->killHuman) {
            dead.push_back({{"id", info._humanItemEntity ? info._humanItemEntity->ID : 0},
                            {"x", info._humanPosition.x},
                            {"y", info._humanPosition.y},
                            {"cause", info.starved ? "starved" : "battle"}});
        }
    }
    dump["killHuman"] = dead;
}

} // namespace

std::string DumpState(engine::Scene& scene) {
    Json dump;
    dump["timeScale"] = scene.GetTime().timeScale;
    DataManager* data = DataManager::Instance();
    dump["user"] = data != nullptr ? UserRecord(*data) : Json(nullptr);
    AddBoard(dump);
    AddYear(dump, data);
    dump["packs"] = PacksInDump();
    dump["sellZone"] = SellZone(scene);
    dump["hudCover"] = HudCover();
    dump["camera"] = CameraState(scene.GetCamera());
    Json stored = Json::object();
    for (std::string_view key : {DataManager::kUserKey, DataManager::kPeifangKey, start_settings::kEffect,
                                 start_settings::kMusic, start_settings::kXieyi, start_settings::kYinsi}) {
        stored[std::string(key)] = data != nullptr ? StoredText(*data, key) : Json(nullptr);
    }
    dump["stored"] = stored;
    dump["lastEvent"] = LastEvent();
    dump["ads"] = AdsState();
    dump["account"] = AccountState();
    AddViewsToDump(dump, scene);
    dump["log"] = engine::Log::TakeRecent();
    // A stored text or a log line need not be UTF-8; such bytes show as U+FFFD.
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace app
