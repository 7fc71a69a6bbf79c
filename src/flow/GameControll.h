#pragma once

#include "board/TableHost.h"
#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "flow/DropVerdict.h"
#include "flow/year/KillHumanInfo.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BagIcon;
class DropFeedback;
class TableRoom;
class BasicEntity;
class YearCycle;

namespace engine {
class SettingsStore;
} // namespace engine

/// The table's controller: makes every card, rebuilds the board from a saved run, lets new cards join
/// their like, and turns the player's pointer into picks, drags and drops. The year end and year start
/// are the year cycle's (flow/year), reached through the entry points below.
class GameControll final : public engine::Component, public TableHost, public engine::Singleton<GameControll> {
public:
    /// The one random source of the rules; the scene seeds it.
    engine::Random& _random = engine::SharedRandom();

    engine::Ref<engine::GameObject> targetObject;
    bool isDragging = false;
    bool hasDragged = false;
    float dragThreshold = 0.1f;
    engine::Vec3 offset{};
    /// The card template.
    engine::Prefab basicEntity;
    /// Table container into which cards are made and to which a card returns when it leaves a stack.
    engine::Ref<engine::GameObject> gamecontent;
    /// Death and eating effects, cloned where a human died or ate.
    engine::Prefab disappearGoj;
    engine::Prefab eatGoj;
    /// The recipe-learned badge, made over a pack that teaches a recipe, and the point it flies off to.
    engine::Prefab _peifangIcon;
    engine::Ref<engine::GameObject> aniendPos;
    /// The sell effect, shown again on every sale.
    engine::Ref<engine::GameObject> SellGoj;
    /// How far from the table's centre a card may be put; cards made or dropped beyond it come inside.
    engine::Vec2 tableHalfSize{1e6f, 1e6f};
    /// The nearest point within `tableHalfSize` of the table's centre.
    engine::Vec3 ClampToTable(engine::Vec3 position) const;
    /// Where cards may come to rest; new cards and drops are put clear of the rest.
    engine::Ref<TableRoom> room;
    /// Where the trader and the visitor of a new year appear; there is at least one.
    std::vector<engine::Ref<engine::GameObject>> tradingpos;
    engine::Ref<YearCycle> yearCycle;
    /// A card was made on the table by the rules (a craft, a producer, a new year, loot): not dealt from
    /// a pack. Raised with its Item ID before it is made, also when a saved board is rebuilt.
    engine::CallbackList<int> cardMade;
    /// While the board is being rebuilt from a saved run: what it makes was on the table already.
    bool IsRebuilding() const { return _rebuilding; }
    /// Where the chosen pace is kept in the stored settings, from one session to the next.
    static constexpr std::string_view kSpeedKey = "speed";
    /// The pace the player chose (1, 2 or 3 times); time given back after a pause or a year end runs at it.
    float gameSpeed = 1;
    /// Takes the pace kept from an earlier session; a stored value other than 1, 2 or 3 counts as 1.
    void RestoreChosenSpeed(const engine::SettingsStore& store);
    /// Time runs again, at the chosen pace.
    void RunAtChosenSpeed();
    /// The next pace of 1x, 2x, 3x (after 3x, 1x again), kept in the stored settings; applied at once
    /// unless time stands still.
    void NextGameSpeed();
    /// "1×", "2×" or "3×".
    std::string GameSpeedText() const;

    /// Shows, while cards are carried, what releasing them would do.
    engine::Ref<DropFeedback> dropFeedback;
    /// What releasing the carried cards now would do; none while nothing is carried.
    DropVerdict dropPreview;

    /// From the moment the year's countdown runs out until the next year has begun.
    bool isYearChange = false;
    /// True only while the card-limit reward lets one year end pass the limit.
    bool isMax = false;
    /// The humans that died since the year end began (or, during a year, since the last one).
    std::vector<KillHumanInfo> killHuman;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    BasicEntity& InitItem(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                          std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) override;
    void SearchGoodIcon(engine::Vec3 initPos, BasicEntity& card) override;
    void InitPeifang(int peifangIndex, const engine::GameObject* pos);
    void SetSimulated(bool on) override;

    // Packs; the table's PackShop keeps them.
    void InitBagInfo(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity);
    BagIcon& InitBagOnPos(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, engine::Vec3 pos, bool isAgain,
                          std::shared_ptr<BagInfo> _baginfo);
    /// Deals one card of a pack at the dealing point; dealt cards complete no task.
    void InitGood(const BagEntity& _bagEntity, const engine::GameObject& pos);
    /// Removes every pack and every recipe-learned badge still in flight: the run is being left.
    void OnDispose();

    /// Whether the run may take `cards` more cards and `packs` more packs and still be saved and played
    /// again. The cards the packs on the table have still to deal, and the dead awaiting their revival,
    /// count as there already.
    bool HasRoomFor(int cards, int packs) const;
    bool HasRoomForCards(int cards) const override { return HasRoomFor(cards, 0); }

    // Food and humans on the table.
    int GetHumanNum() const override;
    int GetNeedfood() const;
    int GetHasfood() const;

    /// Cards are being carried: pressed and moved.
    bool IsCarrying() const { return targetObject && isDragging && hasDragged; }
    /// Ends a press that has not moved yet as if it had been let go where it is, without opening a pack;
    /// a carry under way goes on. A second finger makes a pinch of such a press.
    void CancelPress();

    bool TryGetObjectUnderPointer(engine::Vec2 position, engine::Ref<engine::GameObject>& target) const;
    void SetObjectToFront(engine::GameObject& obj);
    void ResetObjectZPosition(engine::GameObject& obj);

    // The year cycle.
    engine::Routine UpdateYear();
    engine::Routine NextYear();
    void GetCanNextYear();
    void KillHuman(BasicEntity& human) override;
    void RecoverHuman();

    engine::GameObject& Gamecontent() override { return *gamecontent; }
    engine::Random& GameRandom() override { return _random; }
    bool IsCarried(const BasicEntity& card) const override;
    void ShowSellEffect(engine::Vec3 at) override;

private:
    bool _previewing = false;
    bool _rebuilding = false;
    /// The recipe-learned badges made for this run that may still be flying.
    std::vector<engine::Ref<engine::GameObject>> _flyingBadges;

    void OnPress();
    void OnHold();
    void OnRelease();
    void EndPress();
    void DropCarriedCard(BasicEntity& carried);
    DropVerdict JudgeDrop(BasicEntity& carried) const;
    static void PriceSale(BasicEntity& carried, DropVerdict& verdict);
    void RefreshDropPreview();
    /// A drop that joins nothing leaves the carried cards where they were released, and a new card
    /// stays where it is made, or, where that would lie on other cards, they go to the nearest place
    /// clear of them, so nothing is shoved. On a table too full for that, they go clear of the HUD alone.
    void LeaveClear(BasicEntity& placed);
    /// A card set down anew (made, or left over from a sale) goes onto the table where it may rest,
    /// clear of the HUD, the sell zone and the other cards.
    void SetDownOnTable(BasicEntity& card);
    bool IsClear(const BasicEntity& placed, engine::Vec3 position) const;
    void SellCarried(BasicEntity& carried);
    BasicEntity& MakeCard(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                          std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos);
    engine::Vec3 PointerWorld() const;
};
