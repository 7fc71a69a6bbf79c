#include "flow/GameControll.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/CardPhysics.h"
#include "board/EffectTemplates.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "data/ValueRanges.h"
#include "flow/TableCamera.h"
#include "flow/TableRoom.h"
#include "flow/TableSpread.h"
#include "flow/shop/PackShop.h"
#include "flow/shop/PeifangIcon.h"
#include "flow/year/YearCycle.h"
#include "platform/BoxCollider2D.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/Tweens.h"
#include "services/audio/AudioManager.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr float kJoinRadius = 2;
constexpr float kJoinSlideSeconds = 0.3f;
} // namespace

void GameControll::Awake() {
    RegisterInstance();
}

void GameControll::OnDestroy() {
    UnregisterInstance();
}

void GameControll::Init() {
    _rebuilding = true;
    auto& groups = UserData().basicEntityInfos;
    // Building a stack moves its group to the end of the list, so walking backwards meets every saved
    // group exactly once.
    for (std::size_t i = groups.size(); i-- > 0;) {
        const std::shared_ptr<InfoGroup> group = groups[i];
        std::vector<engine::Ref<BasicEntity>> cards;
        for (const auto& record : *group) {
            cards.emplace_back(
                InitItem(Data().D_itemList[record->ID], {record->x, record->y, record->z}, true, record, group));
        }
        if (cards.size() > 1) {
            EntityManager::Instance()->SetListBasicToParent(cards, group);
        }
    }
    std::vector<engine::GameObject*> lying;
    for (const auto& ref : EntityManager::Instance()->GoodIcons) {
        const ParentEntity* stack = ref ? ref->ParentEntityInfo() : nullptr;
        if (ref && (stack == nullptr || stack->GetTopParent() == ref.Get())) {
            lying.push_back(&ref->gameObject());
        }
    }
    SpreadPiledCards(lying, tableHalfSize);
    EntityManager::Instance()->ResumeCrafts();
    // Packs come after the cards, so that their freshly drawn contents see the table's humans.
    for (const auto& saved : std::vector(UserData().bagInfos)) {
        InitBagOnPos(Data().D_bagPriceList[saved->ID], {saved->x, saved->y, saved->z}, true, saved);
    }
    _rebuilding = false;
    if (yearCycle) {
        yearCycle->ResumeFallen();
    }
}

BasicEntity& GameControll::InitItem(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                                    std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) {
    // The ID has to be read before the next line moves `item` away.
    cardMade(item->ID);
    return MakeCard(std::move(item), pos, isagain, std::move(info), std::move(infos));
}

void GameControll::InitGood(const BagEntity& _bagEntity, const engine::GameObject& pos) {
    // The shop keeps room for every card a pack deals; only a run that came from outside the game can
    // hold more than that.
    if (EntityManager::Instance()->GoodIcons.size() >= kMaxCardsInRun) {
        engine::Log::Write("the table is full: a pack's card is not dealt");
        return;
    }
    const engine::Vec3 at = pos.GetPosition();
    SearchGoodIcon(at, MakeCard(Data().D_itemList[_bagEntity.itemID], at, false, nullptr, nullptr));
}

BasicEntity& GameControll::MakeCard(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                                    std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) {
    engine::GameObject& object = gameObject().scene().Instantiate(basicEntity, gamecontent.Get());
    AudioManager::Instance()->PlayEffect("sound/hecheng", 0.6f);
    auto& card = *object.GetComponent<BasicEntity>();
    // A self-producing card rebuilt inside a saved stack joins that stack at once; a one-card stack of
    // its own as well would leave two stacks holding it.
    const bool joinsSavedStack = isagain && infos && infos->size() > 1;
    card.SetData(item, isagain, std::move(info), std::move(infos));
    object.SetActive(true);
    // A new card is put where it may rest; a rebuilt one keeps its saved place until it is tidied.
    object.SetPosition(ClampToTable(pos));
    if (!isagain) {
        SetDownOnTable(card);
    }
    EntityManager::Instance()->AddBasicEntity(card);
    if (item->type == kTypeSelfProducing && !joinsSavedStack) {
        EntityManager::Instance()->SetSpecialParentEntity(card);
    }
    return card;
}

void GameControll::SearchGoodIcon(engine::Vec3 initPos, BasicEntity& card) {
    engine::Ref<BasicEntity> target;
    engine::Ref<ParentEntity> targetStack;
    for (const auto& collider : gameObject().scene().GetPhysics().OverlapCircleAll(initPos.XY(), kJoinRadius)) {
        engine::GameObject& object = collider->gameObject();
        if (object.tag != "normal") {
            continue;
        }
        auto* found = object.GetComponent<BasicEntity>();
        if (found == &card) {
            continue;
        }
        if (found == nullptr) {
            return;
        }
        if (ParentEntity* stack = found->ParentEntityInfo()) {
            BasicEntity* last = stack->GetLastChild();
            if (last->ItemId() == card.ItemId() && stack->CanUnderChild() && last->CanPlaceBasicEntity(card)) {
                target = last;
                targetStack = stack;
            }
        } else if (found->ItemId() == card.ItemId() && found->CanPlaceBasicEntity(card)) {
            target = found;
        }
        if (target) {
            engine::Log::Trace("可以放置在" + std::to_string(target->ItemId()) + "下面");
            break;
        }
    }
    if (!target) {
        return;
    }
    card.gameObject().SetPosition(initPos);
    SetObjectToFront(card.gameObject());
    SetSimulated(true);
    engine::Ref<BasicEntity> sliding = card;
    gameObject()
        .scene()
        .GetTweens()
        .Play(engine::MoveTo(card.gameObject(), target->gameObject().GetPosition(), kJoinSlideSeconds))
        .OnComplete([this, sliding, target, targetStack] {
            // The table may have changed during the slide; join only what is still there to join, and
            // nothing the player has picked up.
            if (sliding && target && sliding->ParentEntityInfo() == nullptr && !IsCarried(*target)) {
                if (!targetStack) {
                    if (target->ParentEntityInfo() == nullptr) {
                        EntityManager::Instance()->SetOneBasicEntityToParent(*target, *sliding);
                    }
                } else if (!targetStack->IsDisposed() && targetStack->CanUnderChild() &&
                           targetStack->GetLastChild() == target.Get()) {
                    EntityManager::Instance()->ParentUnderBasic(*targetStack, *sliding);
                }
            }
            if (sliding) {
                ResetObjectZPosition(sliding->gameObject());
            }
            SetSimulated(false);
        });
}

// Limits x and y to the table and leaves z alone: with a half width of 5, an x of 7 becomes 5 and
// -9 becomes -5. The half sizes must not be negative, as std::clamp needs its bounds in order.
engine::Vec3 GameControll::ClampToTable(engine::Vec3 position) const {
    return {std::clamp(position.x, -tableHalfSize.x, tableHalfSize.x),
            std::clamp(position.y, -tableHalfSize.y, tableHalfSize.y), position.z};
}

void GameControll::InitPeifang(int peifangIndex, const engine::GameObject* pos) {
    if (peifangIndex == 0) {
        return;
    }
    engine::Log::Trace("-----");
    engine::Log::Trace(std::to_string(peifangIndex));
    // The recipe is recorded before the badge is considered, so it is learned even when there is
    // no badge template or no position to show it at.
    Data().allPeifang->peifang->push_back(peifangIndex);
    if (!_peifangIcon || pos == nullptr) {
        return;
    }
    engine::GameObject& badgeObject = gameObject().scene().Instantiate(_peifangIcon, gamecontent.Get());
    // Drops the Refs of badges that have since been destroyed, so the list does not grow with
    // every recipe learned.
    std::erase_if(_flyingBadges, [](const engine::Ref<engine::GameObject>& badge) { return !badge; });
    _flyingBadges.emplace_back(badgeObject);
    badgeObject.SetPosition(pos->GetPosition());
    auto* badge = badgeObject.GetComponent<PeifangIcon>();
    // The middle of the view keeps to the screen, whatever the view; `aniendPos` follows the book's button.
    badge->restPosition = TableCamera::AtHomeSpot(gameObject().scene().GetCamera(), {0, 0, 0});
    if (const engine::GameObject* end = aniendPos.Get()) {
        badge->endPosition = end->GetPosition();
    }
    badge->SetPeifangIndex(peifangIndex);
}

void GameControll::SetSimulated(bool on) {
    if (const EntityManager* manager = EntityManager::Instance()) {
        SetStackedCardsSimulated(*manager, on);
    }
}

void GameControll::ShowSellEffect(engine::Vec3 at) {
    if (engine::GameObject* effect = SellGoj.Get()) {
        ReplaySellEffect(*effect, at);
    }
}

void GameControll::InitBagInfo(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity) {
    PackShop::Instance()->InitBagInfo(i, std::move(_bagPriceEntity));
}

BagIcon& GameControll::InitBagOnPos(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, engine::Vec3 pos,
                                    bool isAgain, std::shared_ptr<BagInfo> _baginfo) {
    return PackShop::Instance()->InitBagOnPos(std::move(_bagPriceEntity), pos, isAgain, std::move(_baginfo));
}

void GameControll::OnDispose() {
    PackShop::Instance()->OnDispose();
    // A badge still in flight belongs to the run that ended; it would go on over the next table.
    for (const engine::Ref<engine::GameObject>& badge : _flyingBadges) {
        if (engine::GameObject* flying = badge.Get()) {
            gameObject().scene().Destroy(*flying);
        }
    }
    _flyingBadges.clear();
}

bool GameControll::HasRoomFor(int cards, int packs) const {
    const PackShop& shop = *PackShop::Instance();
    const std::size_t onTable =
        EntityManager::Instance()->GoodIcons.size() + shop.CardsStillToDeal() + killHuman.size();
    return FitsInSavedRun(onTable + static_cast<std::size_t>(cards),
                          shop.BagIcons.size() + static_cast<std::size_t>(packs));
}

int GameControll::GetHumanNum() const {
    const auto& cards = EntityManager::Instance()->GoodIcons;
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [](const auto& card) { return card && card->ItemType() == kTypeHuman; }));
}

int GameControll::GetNeedfood() const {
    // Thousands of humans at a ration of a million would pass the 32-bit range; the need stops at its bound.
    const std::int64_t need = std::int64_t{GetHumanNum()} * Data().GetNowYearSatiety(UserData().year);
    return static_cast<int>(std::min<std::int64_t>(need, kMaxCount));
}

int GameControll::GetHasfood() const {
    int food = 0;
    for (const auto& card : EntityManager::Instance()->GoodIcons) {
        if (card && card->ItemType() == kTypeFood) {
            food = AddClamped(food, card->D_attack, -kMaxCount, kMaxCount);
        }
    }
    return food;
}

void GameControll::RunAtChosenSpeed() {
    gameObject().scene().GetTime().timeScale = gameSpeed;
}

namespace {
constexpr int kFastest = 3;
} // namespace

void GameControll::RestoreChosenSpeed(const engine::SettingsStore& store) {
    const int stored = store.GetInt(kSpeedKey, 1);
    // The pace is later used as the time scale, where a stored 0 would stop the clock. Nothing is
    // applied here; that takes RunAtChosenSpeed.
    gameSpeed = stored >= 1 && stored <= kFastest ? static_cast<float>(stored) : 1;
}

void GameControll::NextGameSpeed() {
    gameSpeed = gameSpeed >= kFastest ? 1 : gameSpeed + 1;
    // A store that refuses logs why; the pace still changes for this session.
    if (engine::SettingsStore* store = Data().settings) {
        store->SetInt(kSpeedKey, static_cast<int>(gameSpeed));
    }
    // A time scale of 0 is a pause, which a change of pace must not end. The new pace then waits
    // for the next RunAtChosenSpeed.
    if (gameObject().scene().GetTime().timeScale > 0) {
        RunAtChosenSpeed();
    }
}

std::string GameControll::GameSpeedText() const {
    return std::to_string(static_cast<int>(gameSpeed)) + "×";
}
