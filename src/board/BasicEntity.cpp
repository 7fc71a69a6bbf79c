#include "board/BasicEntity.h"

#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "board/combat/CombatTimings.h"
#include "data/TextLists.h"
#include "data/ValueRanges.h"
#include "platform/Layers.h"
#include "platform/Scene.h"

#include <algorithm>
#include <string>

ParentEntity* BasicEntity::ParentEntityInfo() const {
    return _parentEntityInfo.Get();
}

BasicEntity* BasicEntity::Opponent() const {
    BasicEntity* target = targetBasicEntity.Get();
    return target != nullptr && !target->gameObject().IsDestroying() ? target : nullptr;
}

// The caller has to put the record into the stack's group itself: joining only drops the card's
// own group from the saved run. Leaving builds a fresh group, so the old one is never shared with
// the stack.
void BasicEntity::SetParentEntityInfo(ParentEntity* stack) {
    User& user = UserData();
    if (stack != nullptr) {
        _parentEntityInfo = stack;
        RemoveGroup(user, basicEntityInfos);
        return;
    }
    _parentEntityInfo = nullptr;
    basicEntityInfos = std::make_shared<InfoGroup>(InfoGroup{basicEntityInfo});
    user.basicEntityInfos.push_back(basicEntityInfos);
}

void BasicEntity::SetD_attackValue(int value) {
    D_attack = value;
    face.ShowPrice(value);
}

void BasicEntity::SetD_hpValue(int value) {
    D_hp = value;
    face.ShowHp(value);
}

// Turns the card into the given kind at full strength. value1 is both attack and selling price,
// hence the shared price label. A zero value hides its label and leaves the matching numbers
// untouched. Any fight state is reset to normal.
void BasicEntity::NewSetData(std::shared_ptr<const ItemEntity> item) {
    D_itemEntity = std::move(item);
    face.ShowName(D_itemEntity->name);
    face.SetPicture(D_itemEntity->res);
    if (D_itemEntity->value1 != 0) {
        face.SetPriceVisible(true);
        face.ShowPrice(D_itemEntity->value1);
        D_attack = D_MaxAttack = D_itemEntity->value1;
    } else {
        face.SetPriceVisible(false);
    }
    if (D_itemEntity->value2 != 0) {
        face.SetHpVisible(true);
        face.ShowHp(D_itemEntity->value2);
        D_hp = D_MaxHp = D_itemEntity->value2;
    } else {
        face.SetHpVisible(false);
    }
    face.HideLoading();
    SetIsEnemy();
    face.SetFrame(Data().GetTypeSprite(D_itemEntity->type));
    basicState = BasicState::normal;
    face.SetFightVisible(false);
}

// A card without `info` gets a new record, filled from the kind's numbers and the present
// position, so the object must be placed first. With `infos` the card adopts a group that the
// caller has already registered.
void BasicEntity::SetData(std::shared_ptr<const ItemEntity> item, bool isagain, std::shared_ptr<BasicEntityInfo> info,
                          std::shared_ptr<InfoGroup> infos) {
    NewSetData(std::move(item));
    if (info) {
        basicEntityInfo = std::move(info);
    } else {
        basicEntityInfo = std::make_shared<BasicEntityInfo>();
        basicEntityInfo->ID = D_itemEntity->ID;
        basicEntityInfo->overTime = 0;
        SetbasicEntityInfo();
    }
    if (infos) {
        basicEntityInfos = std::move(infos);
    } else if (ParentEntityInfo() == nullptr) {
        // The card's group is still empty here, so it ends with exactly one record, as a lone card
        // needs.
        basicEntityInfos->push_back(basicEntityInfo);
        UserData().basicEntityInfos.push_back(basicEntityInfos);
    }
    ShowUsesLeft();
    // NewSetData has just set the kind's full numbers; a continued card now takes back its saved
    // ones, such as 2 of 5 hp.
    if (isagain) {
        D_attack = basicEntityInfo->Attack;
        D_hp = basicEntityInfo->Hp;
        D_MaxAttack = basicEntityInfo->MaxAttack;
        D_MaxHp = basicEntityInfo->MaxHp;
        SetValues();
    }
}

void BasicEntity::ShowUsesLeft() {
    const auto* output = Data().D_outputList.Find(ItemId());
    face.ShowUses(output != nullptr && basicEntityInfo ? std::max(0, (*output)->times - basicEntityInfo->overTime)
                                                       : -1);
}

void BasicEntity::SetValues() {
    face.ShowHp(D_hp);
    face.ShowPrice(D_attack);
}

// Sets current and maximum alike, so any wound is gone afterwards.
void BasicEntity::SetMaxValue(int attack, int hp) {
    D_MaxAttack = D_attack = attack;
    D_MaxHp = D_hp = hp;
    SetValues();
}

void BasicEntity::SetIsEnemy() {
    SetLayer();
    if (D_itemEntity->type == kTypeHuman) {
        User& user = UserData();
        user.MaxhumanID = std::max(user.MaxhumanID, D_itemEntity->ID);
        isHuman = true;
        attackTime = kHumanStrikeInterval;
    } else {
        isHuman = false;
    }
}

void BasicEntity::SetLayer() {
    isEnemy = D_itemEntity->type == kTypeEnemy;
    gameObject().layer = isEnemy ? engine::Layer::Enemy : engine::Layer::GameCollider;
    if (isEnemy) {
        // An enemy hunts in its Update.
        SetUpdatePaused(false);
    }
}

// The live numbers go into the record with the position: a human's training, a food card's eaten
// share and a fighter's wounds are still there when the run is continued.
void BasicEntity::SetbasicEntityInfo() {
    const engine::Vec3 position = gameObject().GetPosition();
    basicEntityInfo->x = position.x;
    basicEntityInfo->y = position.y;
    basicEntityInfo->z = position.z;
    basicEntityInfo->MaxHp = D_MaxHp;
    basicEntityInfo->Hp = D_hp;
    basicEntityInfo->MaxAttack = D_MaxAttack;
    basicEntityInfo->Attack = D_attack;
}

void BasicEntity::SetOrderLayer(int index) {
    face.SetSortingOrder(index);
    nowSortOrderIndex = index;
}

void BasicEntity::SetUpIndex() {
    face.SetSortingOrder(nowSortOrderIndex + kCarriedOrderRaise);
}

void BasicEntity::ReSetIndex() {
    SetOrderLayer(nowSortOrderIndex);
}

// A craft timer may report after its top card is gone; callers reach the card through a Ref, which
// is empty by then, so these only ever touch a live card.
void BasicEntity::SetLoadingRect(float value, float secondsLeft) {
    face.ShowLoading(value, secondsLeft);
}

void BasicEntity::HideLoading() {
    face.HideLoading();
}

engine::GameObject& BasicEntity::GetRandomTrans() const {
    const double r = _host->GameRandom().NextDouble();
    const auto index = static_cast<std::size_t>(r * static_cast<double>(pos.size()));
    engine::GameObject* point = pos[std::min(index, pos.size() - 1)].Get();
    return point != nullptr ? *point : gameObject();
}

bool BasicEntity::CanPlaceBasicEntity(const BasicEntity& underBasic) const {
    // The rule runs one way: this card's type lists what it may lie on, which says nothing about
    // the reverse.
    return Data().D_itemTypeList[D_itemEntity->type]->downType.Contains(underBasic.D_itemEntity->type);
}

void BasicEntity::EatGood(const Compose3Entity& row) {
    if (row.attribute == kAttributeAttack) {
        D_MaxAttack = AddClamped(D_MaxAttack, row.num, 0, kMaxCardNumber);
        D_attack = AddClamped(D_attack, row.num, -kMaxCardNumber, kMaxCardNumber);
    } else if (row.attribute == kAttributeHealth) {
        D_MaxHp = AddClamped(D_MaxHp, row.num, 0, kMaxCardNumber);
        D_hp = AddClamped(D_hp, row.num, -kMaxCardNumber, kMaxCardNumber);
    }
    SetValues();
}

void BasicEntity::StopRate() {
    ParentEntity* stack = ParentEntityInfo();
    if (stack == nullptr || stack->NowEntityInfo() == nullptr) {
        return;
    }
    stack->StopCraft();
}

void BasicEntity::Sell() {
    EntityManager::Instance()->SellCard(*this);
}

void BasicEntity::DestoryGood() {
    if (ParentEntity* stack = ParentEntityInfo()) {
        stack->RemoveOneItem(*this);
    } else {
        RemoveGroup(UserData(), basicEntityInfos);
    }
    EntityManager::Instance()->RemoveBasicEntity(*this);
    gameObject().scene().Destroy(gameObject());
}
