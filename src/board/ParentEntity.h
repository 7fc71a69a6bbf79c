#pragma once

#include "board/EntityInfo.h"
#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

class BasicEntity;
class TableHost;

/// A stack: a column of cards that move as one and are matched as a whole against the recipes. The
/// record lives on the top card's object; its save group mirrors `Childrens` at every change.
class ParentEntity final : public engine::Component {
public:
    /// The cards in stack order; index 0 is the top card.
    std::vector<engine::Ref<BasicEntity>> Childrens;

    void Awake() override;

    /// Replaces the cards and refills the save group (the same list object) in the new order.
    void SetChildrens(std::vector<engine::Ref<BasicEntity>> cards);
    const std::shared_ptr<InfoGroup>& DataInfos() const { return _dataInfos; }

    const std::shared_ptr<EntityInfo>& NowEntityInfo() const { return _nowEntityInfo; }
    bool IsDisposed() const { return _disposed; }

    void SetDataInfos();
    void AddTopGood(BasicEntity& card);
    void ListAddChild(BasicEntity& card);
    void ListAddChild(const std::vector<engine::Ref<BasicEntity>>& cards);
    void AllResetChild();
    void SetAllUpLayer();
    void SetAllDown();
    std::vector<int> GetItems() const;
    BasicEntity* GetTopParent() const;
    BasicEntity* GetLastChild() const;
    std::shared_ptr<EntityInfo> GetIsCompelete();
    void SetState();
    bool CanUnderChild() const;
    void DeleteGoodIcons(const IdList& goods);
    void InitCreateGood(int goodID);
    /// Makes a card at a random drop point of `anchor`, then lets it join a like card near the top card.
    void CreateNear(std::shared_ptr<const ItemEntity> item, const BasicEntity& anchor);
    void SetLoadingRect(float fillAmount, float secondsLeft);
    void HideLoadingRect();
    void RemoveOneItem(BasicEntity& card);
    void Dispose();
    void SetparentColliderSize();
    void RSetparentColliderSize();

    /// Stops the craft and leaves the stack idle until it is next evaluated.
    void StopCraft();
    /// Stops the current craft timer, if any, without changing what the stack is doing.
    void StopCurrentRate();
    int IndexOf(const BasicEntity& card) const;

    /// The controller of the table, handed over when the stack is made.
    void SetHost(TableHost& host) { _host = &host; }

private:
    /// Every card's sorting order becomes its index, so lower cards draw in front.
    void SetOrdersByIndex();

    std::shared_ptr<InfoGroup> _dataInfos = std::make_shared<InfoGroup>();
    std::shared_ptr<EntityInfo> _nowEntityInfo;
    bool _disposed = false;
    TableHost* _host = nullptr;
};
