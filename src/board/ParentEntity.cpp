#include "board/ParentEntity.h"

#include "board/BasicEntity.h"
#include "board/BasicEntityRateManager.h"
#include "board/BoardData.h"
#include "board/CardPhysics.h"
#include "board/EntityManager.h"
#include "board/TableHost.h"
#include "data/TextLists.h"
#include "platform/Layers.h"
#include "platform/Scene.h"

#include <algorithm>
#include <string>

namespace {

// Every card below the top hangs on the previous card's anchor, exactly on it.
void HangUnder(BasicEntity& card, BasicEntity& above) {
    // The local position is zeroed after the parent is set, so the card sits on the anchor
    // wherever it lay before; moving one card then moves all those below it.
    card.gameObject().SetParent(above.childTrans.Get(), engine::KeepWorldPosition::No);
    card.gameObject().SetLocalPosition({0, 0, 0});
}

} // namespace

void ParentEntity::Awake() {
    gameObject().layer = engine::Layer::Parent;
    // An idle result is in place before the first SetState, so a new stack can already accept
    // cards and NowEntityInfo is not null.
    _nowEntityInfo = std::make_shared<EntityInfo>();
}

// Only the two lists change here; parents and sorting orders stay as they were until AllResetChild
// and the order calls run.
void ParentEntity::SetChildrens(std::vector<engine::Ref<BasicEntity>> cards) {
    Childrens = std::move(cards);
    _dataInfos->clear();
    for (const auto& card : Childrens) {
        _dataInfos->push_back(card->basicEntityInfo);
    }
}

// Starts an empty group, so call it before adding cards: records already in the old group are not
// carried over.
void ParentEntity::SetDataInfos() {
    _dataInfos = std::make_shared<InfoGroup>();
    UserData().basicEntityInfos.push_back(_dataInfos);
}

void ParentEntity::AddTopGood(BasicEntity& card) {
    Childrens.emplace_back(card);
    _dataInfos->push_back(card.basicEntityInfo);
    card.SetParentEntityInfo(this);
    // The order is the card's index after the append, so the first card gets 0. Unlike
    // ListAddChild, this does not hang the card on anything.
    card.SetOrderLayer(static_cast<int>(Childrens.size()) - 1);
}

void ParentEntity::ListAddChild(BasicEntity& card) {
    // The stack must already hold a card, as the result is used without a null test. It is read
    // before the append; afterwards the last child would be the new card itself.
    BasicEntity* last = GetLastChild();
    HangUnder(card, *last);
    card.gameObject().layer = engine::Layer::Child;
    card.SetParentEntityInfo(this);
    card.gameObject().tag = "child";
    Childrens.emplace_back(card);
    _dataInfos->push_back(card.basicEntityInfo);
    SetOrdersByIndex();
}

void ParentEntity::ListAddChild(const std::vector<engine::Ref<BasicEntity>>& cards) {
    if (cards.empty()) {
        return;
    }
    BasicEntity* last = GetLastChild();
    BasicEntity& first = *cards.front();
    // Only the first card is hung, so the others must already be chained below it. Adding [C, D]
    // to [A, B] hangs C on B, D stays on C, and the orders become 0 to 3.
    HangUnder(first, *last);
    first.gameObject().layer = engine::Layer::Child;
    first.gameObject().tag = "child";
    for (const auto& card : cards) {
        card->SetParentEntityInfo(this);
        _dataInfos->push_back(card->basicEntityInfo);
    }
    Childrens.insert(Childrens.end(), cards.begin(), cards.end());
    SetOrdersByIndex();
}

void ParentEntity::SetOrdersByIndex() {
    for (std::size_t i = 0; i < Childrens.size(); ++i) {
        Childrens[i]->SetOrderLayer(static_cast<int>(i));
    }
}

void ParentEntity::AllResetChild() {
    if (Childrens.size() <= 1) {
        return;
    }
    Childrens[0]->gameObject().SetParent(&_host->Gamecontent(), engine::KeepWorldPosition::Yes);
    for (std::size_t i = 1; i < Childrens.size(); ++i) {
        HangUnder(*Childrens[i], *Childrens[i - 1]);
    }
    SetAllDown();
}

void ParentEntity::SetAllUpLayer() {
    for (const auto& card : Childrens) {
        card->SetUpIndex();
    }
}

void ParentEntity::SetAllDown() {
    for (const auto& card : Childrens) {
        card->ReSetIndex();
    }
}

std::vector<int> ParentEntity::GetItems() const {
    std::vector<int> ids;
    ids.reserve(Childrens.size());
    for (const auto& card : Childrens) {
        ids.push_back(card->ItemId());
    }
    return ids;
}

BasicEntity* ParentEntity::GetTopParent() const {
    return Childrens.empty() ? nullptr : Childrens.front().Get();
}

BasicEntity* ParentEntity::GetLastChild() const {
    return Childrens.empty() ? nullptr : Childrens.back().Get();
}

// Compares references, not item ids, so two cards of the same kind keep separate indexes; -1 means
// the card is not in this stack.
int ParentEntity::IndexOf(const BasicEntity& card) const {
    const auto found = std::find(Childrens.begin(), Childrens.end(), engine::Ref<BasicEntity>(card));
    return found == Childrens.end() ? -1 : static_cast<int>(found - Childrens.begin());
}

std::shared_ptr<EntityInfo> ParentEntity::GetIsCompelete() {
    DataManager& data = Data();
    auto result = std::make_shared<EntityInfo>();
    const std::vector<int> ids = GetItems();
    int time = 0;
    if (auto row = data.GetIsCompose3(ids)) {
        result->D_Compose3Entity = row;
        result->EntityState = EntityState::compose3;
        time = row->time;
    } else if (auto row1 = data.GetIsCompose(ids)) {
        result->D_Compose1Entity = row1;
        result->EntityState = EntityState::compose1;
        time = row1->time;
    } else if (auto row2 = data.GetIsSpecial(std::to_string(ids.front()), ids)) {
        result->D_Compose2Entity = row2;
        result->EntityState = EntityState::compose2;
        time = row2->time;
    } else {
        const BasicEntity& top = *Childrens.front();
        if (const auto* output = data.D_outputList.Find(top.ItemId()); output && top.ItemType() == kTypeSelfProducing) {
            result->D_outputEntity = *output;
            result->EntityState = EntityState::output;
            time = (*output)->time;
        } else {
            for (std::size_t i = 1; i < Childrens.size(); ++i) {
                if (Childrens[i]->ItemType() != kTypeHuman) {
                    continue;
                }
                const auto* worked = data.D_outputList.Find(Childrens[i - 1]->ItemId());
                if (worked == nullptr) {
                    continue;
                }
                result->D_outputEntity = *worked;
                result->EntityState = EntityState::output;
                time = (*worked)->time;
                break;
            }
        }
    }
    if (result->EntityState != EntityState::normal) {
        result->RateInfo = std::make_shared<RateInfo>();
        result->RateInfo->ParentEntityInfo = this;
        result->RateInfo->leavetime = result->RateInfo->allneedtime = static_cast<float>(time);
    }
    return result;
}

void ParentEntity::SetState() {
    std::shared_ptr<EntityInfo> result = GetIsCompelete();
    StopCurrentRate();
    _nowEntityInfo = result;
    if (result->EntityState != EntityState::normal) {
        EntityManager::Instance()->BeginCraft(*this, *result);
    }
}

void ParentEntity::StopCurrentRate() {
    if (_nowEntityInfo) {
        BasicEntityRateManager::Instance()->StopRate(_nowEntityInfo->RateInfo);
    }
}

void ParentEntity::StopCraft() {
    StopCurrentRate();
    _nowEntityInfo = std::make_shared<EntityInfo>();
}

bool ParentEntity::CanUnderChild() const {
    return _nowEntityInfo &&
           (_nowEntityInfo->EntityState == EntityState::normal || _nowEntityInfo->EntityState == EntityState::output);
}

void ParentEntity::DeleteGoodIcons(const IdList& goods) {
    std::vector<engine::Ref<BasicEntity>> picked;
    for (const int id : goods.ids) {
        for (auto it = Childrens.rbegin(); it != Childrens.rend(); ++it) {
            const bool alreadyPicked = std::find(picked.begin(), picked.end(), *it) != picked.end();
            if (!alreadyPicked && (*it)->ItemId() == id) {
                picked.push_back(*it);
                break;
            }
        }
    }
    engine::GameObject& table = _host->Gamecontent();
    for (const auto& card : picked) {
        card->gameObject().SetParent(&table, engine::KeepWorldPosition::Yes);
        // The card below hangs on this one's anchor; it must not go down with it.
        if (engine::GameObject* anchor = card->childTrans.Get(); anchor && !anchor->Children().empty()) {
            anchor->Children().front()->SetParent(&table, engine::KeepWorldPosition::Yes);
        }
        std::erase(Childrens, card);
        std::erase(*_dataInfos, card->basicEntityInfo);
    }
    for (const auto& card : picked) {
        card->DestoryGood();
    }
    AllResetChild();
}

void ParentEntity::InitCreateGood(int goodID) {
    CreateNear(Data().D_itemList[goodID], *Childrens.front());
}

void ParentEntity::CreateNear(std::shared_ptr<const ItemEntity> item, const BasicEntity& anchor) {
    TableHost& host = *_host;
    const engine::Vec3 at = anchor.GetRandomTrans().GetPosition();
    const engine::Vec3 topPosition = Childrens.front()->gameObject().GetPosition();
    BasicEntity& card = host.InitItem(std::move(item), at, false, nullptr, nullptr);
    host.SearchGoodIcon(topPosition, card);
}

void ParentEntity::SetLoadingRect(float fillAmount, float secondsLeft) {
    if (BasicEntity* top = GetTopParent()) {
        top->SetLoadingRect(fillAmount, secondsLeft);
    }
}

void ParentEntity::HideLoadingRect() {
    if (BasicEntity* top = GetTopParent()) {
        top->HideLoading();
    }
}

void ParentEntity::RemoveOneItem(BasicEntity& card) {
    // The remaining cards are not hung again, so a gap in the chain is the caller's to close.
    std::erase(*_dataInfos, card.basicEntityInfo);
    std::erase(Childrens, engine::Ref<BasicEntity>(card));
}

void ParentEntity::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    StopCurrentRate();
    if (EntityManager* manager = EntityManager::Instance()) {
        manager->RemoveParent(*this);
    }
    RemoveGroup(UserData(), _dataInfos);
    Childrens.clear();
    _nowEntityInfo = nullptr;
    gameObject().scene().Destroy(*this);
}

void ParentEntity::SetparentColliderSize() {
    if (BasicEntity* top = GetTopParent()) {
        SetStackCollider(*top, static_cast<int>(Childrens.size()));
    }
}

void ParentEntity::RSetparentColliderSize() {
    if (BasicEntity* top = GetTopParent()) {
        SetStackCollider(*top, 1);
    }
}
