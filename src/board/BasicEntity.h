#pragma once

#include "board/BasicState.h"
#include "board/CardFace.h"
#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Tween.h"

#include <memory>
#include <vector>

class ParentEntity;
class TableHost;

/// A card on the table: its kind, live numbers, save record and stacking rule.
class BasicEntity final : public engine::Component {
public:
    /// The card's visible parts, wired by the card template.
    CardFace face;

    std::shared_ptr<const ItemEntity> D_itemEntity;
    /// Anchor under which the next card of a stack hangs.
    engine::Ref<engine::GameObject> childTrans;
    bool isHuman = false;
    /// Drop points around the card where produced or dropped cards appear.
    std::vector<engine::Ref<engine::GameObject>> pos;
    int nowSortOrderIndex = 0;
    /// Set by SetLayer; a card neither fighting nor an enemy pauses its Update, so whatever makes it an
    /// enemy or puts it in a fight resumes it (SetLayer, EnterFight).
    bool isEnemy = false;
    BasicState basicState = BasicState::normal;
    engine::Ref<BasicEntity> targetBasicEntity;
    std::shared_ptr<BasicEntityInfo> basicEntityInfo;
    float movetime = 3;
    float attackTime = 1.5f;
    /// The strike that is playing: the lunge to the opponent, the hit and the way back.
    engine::Tween sequence;
    int D_attack = 0;
    int D_hp = 0;
    int D_MaxAttack = 0;
    int D_MaxHp = 0;
    /// The card's own save group while it lies alone.
    std::shared_ptr<InfoGroup> basicEntityInfos = std::make_shared<InfoGroup>();

    ParentEntity* ParentEntityInfo() const;
    /// The opponent or hunted human, unless it died or was sold (this frame included).
    BasicEntity* Opponent() const;
    /// Joining a stack hands the card's record to the stack's group; leaving one gives the card a new
    /// group of its own at the end of the saved run.
    void SetParentEntityInfo(ParentEntity* stack);

    void SetD_attackValue(int value);
    void SetD_hpValue(int value);

    void NewSetData(std::shared_ptr<const ItemEntity> item);
    void SetData(std::shared_ptr<const ItemEntity> item, bool isagain, std::shared_ptr<BasicEntityInfo> info,
                 std::shared_ptr<InfoGroup> infos);
    void SetValues();
    void SetMaxValue(int attack, int hp);
    void SetIsEnemy();
    void SetLayer();
    /// Copies the card's position and live numbers into its saved record; called before every save.
    void SetbasicEntityInfo();

    void SetOrderLayer(int index);
    /// A carried card is drawn this far above its resting order.
    static constexpr int kCarriedOrderRaise = 99;
    /// Draws the card kCarriedOrderRaise above its resting order, which it keeps.
    void SetUpIndex();
    void ReSetIndex();
    int CurrentSortingOrder() const { return face.SortingOrder(); }

    void SetLoadingRect(float value, float secondsLeft);
    /// A producer shows on its face how many more times it produces before it is used up.
    void ShowUsesLeft();
    void HideLoading();

    engine::GameObject& GetRandomTrans() const;
    bool CanPlaceBasicEntity(const BasicEntity& underBasic) const;
    void EatGood(const Compose3Entity& row);
    void StopRate();
    void Sell();
    void DestoryGood();

    // Combat (board/combat): the per-frame hunt and strike timers, and fights started by touch.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void AttackOther();
    void RedHp(int attack);

    /// The controller of the table the card lies on, handed over when the card joins the table.
    TableHost& Host() const { return *_host; }
    void SetHost(TableHost& host) { _host = &host; }

    int ItemId() const { return D_itemEntity ? D_itemEntity->ID : 0; }
    int ItemType() const { return D_itemEntity ? D_itemEntity->type : 0; }

private:
    engine::Ref<ParentEntity> _parentEntityInfo;
    TableHost* _host = nullptr;
};
