#include "board/BoardInvariants.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/CardPhysics.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "data/DataManager.h"
#include "platform/BoxCollider2D.h"
#include "platform/Concat.h"
#include "platform/Layers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

class Checker {
public:
    std::vector<std::string> problems;

    void Expect(bool condition, std::string message) {
        if (!condition) {
            problems.push_back(std::move(message));
        }
    }

    void CheckCollider(const BasicEntity& card, int cardCount, const std::string& who) {
        const auto* collider = card.gameObject().GetComponent<engine::BoxCollider2D>();
        if (collider == nullptr) {
            problems.push_back(who + " has no collider");
            return;
        }
        const float height = kCardHeight + kStackStep * static_cast<float>(cardCount - 1);
        const float offset = -kStackStep / 2 * static_cast<float>(cardCount - 1);
        const engine::Vec2 size = collider->GetSize();
        const engine::Vec2 at = collider->GetOffset();
        Expect(std::abs(size.x - kCardWidth) < 1e-4f && std::abs(size.y - height) < 1e-4f && std::abs(at.x) < 1e-4f &&
                   std::abs(at.y - offset) < 1e-4f,
               engine::Concat(who, " collider is ", size.x, "x", size.y, " at ", at.x, ",", at.y, ", expected ",
                              kCardWidth, "x", height, " at 0,", offset));
    }
};

std::string Describe(const BasicEntity& card) {
    return engine::Concat("card ", card.ItemId());
}

} // namespace

std::vector<std::string> CheckBoardInvariants() {
    Checker check;
    const EntityManager& manager = *EntityManager::Instance();
    if (!DataManager::Instance()->IsRunInPlay()) {
        // At the start screen the table is empty, whatever run is stored.
        check.Expect(manager.GoodIcons.empty(), "cards lie on the table with no run in play");
        return check.problems;
    }
    const User& user = UserData();
    const TableHost& host = manager.Host();
    engine::GameObject* table = &manager.Host().Gamecontent();

    // How many groups hold each record, and which group objects the table accounts for.
    std::map<const BasicEntityInfo*, int> recordCount;
    for (const auto& group : user.basicEntityInfos) {
        for (const auto& record : *group) {
            ++recordCount[record.get()];
        }
    }
    std::map<const InfoGroup*, int> accountedGroups;

    for (const auto& ref : manager.GoodIcons) {
        const BasicEntity* card = ref.Get();
        if (card == nullptr) {
            check.problems.push_back("a destroyed card is still listed on the table");
            continue;
        }
        const std::string who = Describe(*card);
        // Only a fighter is on the attack layer, where the pointer cannot take it, and it lies alone there
        // (a fight begun by touch); one an enemy's step engaged fights where it is. Only enemies hunt.
        const bool onAttackLayer = card->gameObject().layer == engine::Layer::Attack;
        check.Expect(
            !onAttackLayer || card->basicState == BasicState::attack,
            engine::Concat(who, " is ", BasicStateName(card->basicState), " on layer ", card->gameObject().layer));
        check.Expect(!onAttackLayer || card->ParentEntityInfo() == nullptr,
                     who + " is on the attack layer inside a stack");
        check.Expect(card->basicState != BasicState::searching || card->isEnemy, who + " hunts but is no enemy");
        // Only the next card of its stack hangs on a card's anchor; a card left hanging there belongs nowhere.
        const ParentEntity* stack = card->ParentEntityInfo();
        const int at = stack != nullptr ? stack->IndexOf(*card) : -1;
        const BasicEntity* next = at >= 0 && static_cast<std::size_t>(at + 1) < stack->Childrens.size()
                                      ? stack->Childrens[static_cast<std::size_t>(at + 1)].Get()
                                      : nullptr;
        if (const engine::GameObject* anchor = card->childTrans.Get()) {
            for (const engine::GameObject* hanging : anchor->Children()) {
                check.Expect(next != nullptr && hanging == &next->gameObject(),
                             who + " has a card hanging on it that is not the next card of its stack");
            }
        }
        check.Expect(
            recordCount[card->basicEntityInfo.get()] == 1,
            engine::Concat(who, " has its record in ", recordCount[card->basicEntityInfo.get()], " save groups"));
        if (card->ParentEntityInfo() != nullptr) {
            continue;
        }
        ++accountedGroups[card->basicEntityInfos.get()];
        check.Expect(card->ItemType() != kTypeSelfProducing, who + " is self-producing but has no stack of its own");
        check.Expect(card->basicEntityInfos->size() == 1 && card->basicEntityInfos->front() == card->basicEntityInfo,
                     who + " alone does not own a group of its one record");
        check.Expect(card->gameObject().tag == "normal", who + " alone is not tagged normal");
        check.Expect(card->gameObject().Parent() == table, who + " alone does not lie on the table container");
        const int layer = card->gameObject().layer;
        check.Expect(layer == engine::Layer::GameCollider || layer == engine::Layer::Enemy ||
                         layer == engine::Layer::Attack,
                     engine::Concat(who, " alone is on layer ", layer));
        check.CheckCollider(*card, 1, who);
    }

    for (const ParentEntity* stack : manager.LiveParents()) {
        const auto& cards = stack->Childrens;
        ++accountedGroups[stack->DataInfos().get()];
        if (cards.empty()) {
            check.problems.push_back("a live stack has no cards");
            continue;
        }
        const BasicEntity& top = *cards.front();
        const std::string who = "stack topped by " + Describe(top);
        check.Expect(cards.size() >= 2 || top.ItemType() == kTypeSelfProducing, who + " holds a single card");
        check.Expect(stack->DataInfos()->size() == cards.size(), who + " has a group of another size");
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const BasicEntity* card = cards[i].Get();
            if (card == nullptr) {
                check.problems.push_back(who + " holds a destroyed card");
                continue;
            }
            const std::string cardWho = engine::Concat(Describe(*card), " at ", i, " of ", who);
            check.Expect(i < stack->DataInfos()->size() && (*stack->DataInfos())[i] == card->basicEntityInfo,
                         cardWho + ": the group is not the cards' records in order");
            check.Expect(card->ParentEntityInfo() == stack, cardWho + " belongs to another stack");
            const int drawn =
                card->CurrentSortingOrder() - (host.IsCarried(*card) ? BasicEntity::kCarriedOrderRaise : 0);
            check.Expect(card->nowSortOrderIndex == static_cast<int>(i) && drawn == static_cast<int>(i),
                         engine::Concat(cardWho, " rests at order ", card->nowSortOrderIndex, " and draws at ",
                                        card->CurrentSortingOrder()));
            if (i == 0) {
                check.Expect(card->gameObject().layer == engine::Layer::Parent,
                             cardWho + " is not on the parent layer");
                check.Expect(card->gameObject().tag == "normal", cardWho + " is not tagged normal");
                check.Expect(card->gameObject().Parent() == table, cardWho + " does not lie on the table container");
            } else {
                const BasicEntity& above = *cards[i - 1];
                check.Expect(card->gameObject().layer == engine::Layer::Child, cardWho + " is not on the child layer");
                check.Expect(card->gameObject().tag == "child", cardWho + " is not tagged child");
                check.Expect(card->gameObject().Parent() == above.childTrans.Get() &&
                                 card->gameObject().GetLocalPosition() == engine::Vec3(0, 0, 0),
                             cardWho + " does not hang on the anchor of the card above");
                // Only the top card covers the column; a card below keeps its own size, which it takes
                // along when it is split off alone.
                check.CheckCollider(*card, 1, cardWho);
            }
        }
        check.CheckCollider(top, static_cast<int>(cards.size()), who);
    }

    for (const auto& group : user.basicEntityInfos) {
        check.Expect(accountedGroups[group.get()] == 1,
                     engine::Concat("a save group of ", group->size(), " records belongs to ",
                                    accountedGroups[group.get()], " cards or stacks"));
    }
    return check.problems;
}
