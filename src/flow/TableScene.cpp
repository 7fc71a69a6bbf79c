#include "flow/TableScene.h"

#include "board/BasicEntity.h"
#include "board/BoardScene.h"
#include "board/CardTemplate.h"
#include "board/EffectTemplates.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "flow/DropFeedback.h"
#include "flow/Foresight.h"
#include "flow/GameControll.h"
#include "flow/ScreenFit.h"
#include "flow/TableCamera.h"
#include "flow/TableRoom.h"
#include "flow/TableTidy.h"
#include "flow/TaskProgress.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "flow/shop/PackTemplate.h"
#include "flow/shop/PeifangIcon.h"
#include "flow/year/YearCycle.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteRenderer.h"

#include <algorithm>

namespace {

// The recipe-learned badge flies into the HUD's recipe-book button, top right on the 1920x1080 screen;
// the HUD keeps the point under the button wherever the screen puts it.
constexpr engine::Vec3 kRecipeBadgeEnd{4.67f, 3.0f, 0};

engine::GameObject& BuildSellZone(engine::Scene& scene, engine::GameObject& table) {
    engine::GameObject& zone = scene.CreateObject("SellZone", &table);
    zone.layer = engine::Layer::SellZone;
    zone.SetPosition(engine::Vec3(kSellZoneCentre));
    auto& look = zone.AddComponent<engine::SpriteRenderer>();
    look.sprite = {"ui", "sell_zone"};
    look.size = kSellZoneSize;
    look.sortingOrder = -10;
    zone.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = kSellZoneSize});

    engine::GameObject& canvasObject = scene.CreateObject("Canvas", &zone);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    canvas.size = {kSellZoneSize.x * 100, kSellZoneSize.y * 100};
    canvas.sortingOrder = -10;
    engine::GameObject& caption = scene.CreateObject("Caption", &canvasObject);
    // Along the zone's lower edge, clear of the picture's own mark.
    caption.AddComponent<engine::RectTransform>(
        engine::RectLayout::TopLeft({0, canvas.size.y - 44}, {canvas.size.x, 36}));
    auto& label = caption.AddComponent<engine::Label>();
    label.text = "拖到这里出售";
    label.fontSize = 24;
    label.color = {255, 240, 200, 255};
    return zone;
}

// Walls just outside the table keep pushed cards in view. The top and bottom walls reach well beyond
// the sides, so that the side walls can follow a wider screen (ScreenFit).
void BuildTableEdges(engine::Scene& scene, engine::GameObject& table, ScreenFit& fit) {
    constexpr float kThickness = 1;
    constexpr float kReach = 40;
    const float right = kTableHalfSize.x + 0.55f + kThickness / 2;
    const float top = kTableHalfSize.y + 0.65f + kThickness / 2;
    const struct {
        engine::Vec2 centre;
        engine::Vec2 size;
        engine::Ref<engine::GameObject>* side;
    } edges[] = {{{right, 0}, {kThickness, 2 * top}, &fit.rightEdge},
                 {{-right, 0}, {kThickness, 2 * top}, &fit.leftEdge},
                 {{0, top}, {kReach, kThickness}, nullptr},
                 {{0, -top}, {kReach, kThickness}, nullptr}};
    for (const auto& edge : edges) {
        engine::GameObject& wall = scene.CreateObject("TableEdge", &table);
        wall.SetPosition(engine::Vec3(edge.centre));
        wall.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = edge.size});
        if (edge.side != nullptr) {
            *edge.side = wall;
        }
    }
}

// The trader and the visitor of a new year arrive on the left, away from the sell zone.
void BuildTradingPositions(engine::Scene& scene, engine::GameObject& table, GameControll& controll) {
    for (const engine::Vec2 at : kTradingPositions) {
        engine::GameObject& position = scene.CreateObject("TradingPosition", &table);
        position.SetPosition(engine::Vec3(at));
        controll.tradingpos.emplace_back(position);
    }
}

} // namespace

TableScene BuildTableScene(engine::Scene& scene, engine::AudioDevice* audio) {
    const BoardManagers managers = BuildBoardManagers(scene, audio);

    engine::GameObject& table = scene.CreateObject("GameContent");
    // Before the controller, so that a card carried while the view moves stays under its finger.
    scene.CreateObject("TableCamera").AddComponent<TableCamera>();
    engine::GameObject& controllObject = scene.CreateObject("GameControll");
    auto& controll = controllObject.AddComponent<GameControll>();
    managers.entities->SetHost(controll);
    controll.yearCycle = controllObject.AddComponent<YearCycle>();
    controll.basicEntity = MakeCardPrefab();
    controll.gamecontent = table;
    controll.SellGoj = MakeSellEffect(scene, table);
    controll.disappearGoj = MakeDeathEffectPrefab();
    controll.eatGoj = MakeEatEffectPrefab();
    controll._peifangIcon = MakePeifangIconPrefab();
    engine::GameObject& badgeEnd = scene.CreateObject("aniendPos", &table);
    badgeEnd.SetPosition(kRecipeBadgeEnd);
    controll.aniendPos = badgeEnd;

    controll.tableHalfSize = kTableHalfSize;
    auto& shop = controllObject.AddComponent<PackShop>();
    shop._bagIcon = MakePackPrefab();
    shop.packParent = table;
    for (std::size_t i = 0; i < shop.bagpos.size(); ++i) {
        shop.bagpos[i] = ScreenFit::PackSpot(scene.GetCamera(), i);
    }

    // After the controller and the shop, whose news it hears.
    controllObject.AddComponent<TaskProgress>();
    controllObject.AddComponent<Foresight>();
    engine::GameObject& sellZone = BuildSellZone(scene, table);
    controll.dropFeedback = DropFeedback::Build(scene, controllObject, table, sellZone);
    auto& room = controllObject.AddComponent<TableRoom>();
    room.sellZone = sellZone;
    controll.room = room;
    controllObject.AddComponent<TableTidy>().room = room;
    auto& fit = controllObject.AddComponent<ScreenFit>();
    fit.sellZone = sellZone;
    fit.shop = shop;
    BuildTableEdges(scene, table, fit);
    BuildTradingPositions(scene, table, controll);
    SetUpCollisionLayers(scene.GetPhysics());
    scene.GetCamera().orthographicSize = kTableZoom;
    scene.GetCamera().position = {0, 0, -10};

    return {managers.data, controll, shop, table, sellZone};
}
