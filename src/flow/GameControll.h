#pragma once

#include "board/TableHost.h"
#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Random.h"

#include <memory>
#include <vector>

class BasicEntity;

/// The table's controller: makes every card, rebuilds the board from a saved run, lets new cards join
/// their like, and turns the player's pointer into picks, drags and drops.
class GameControll final : public engine::Component, public TableHost {
public:
    static GameControll* Instance() { return inst; }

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
    /// The sell effect, shown again on every sale.
    engine::Ref<engine::GameObject> SellGoj;
    /// How far from the table's centre a card may be put; cards made or dropped beyond it come inside.
    engine::Vec2 tableHalfSize{1e6f, 1e6f};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    BasicEntity& InitItem(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                          std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) override;
    void SearchGoodIcon(engine::Vec3 initPos, BasicEntity& card) override;
    void InitPeifang(int peifangIndex, const engine::GameObject* pos);
    void SetSimulated(bool on) override;

    bool TryGetObjectUnderPointer(engine::Vec2 position, engine::Ref<engine::GameObject>& target) const;
    void SetObjectToFront(engine::GameObject& obj);
    void ResetObjectZPosition(engine::GameObject& obj);

    engine::GameObject& Gamecontent() override { return *gamecontent; }
    engine::Random& GameRandom() override { return _random; }
    bool IsCarried(const BasicEntity& card) const override;
    void ShowSellEffect(engine::Vec3 at) override;

private:
    static inline GameControll* inst = nullptr;

    void OnPress();
    void OnHold();
    void OnRelease();
    void DropCarriedCard(BasicEntity& carried);
    void SellCarried(BasicEntity& carried);
    engine::Vec3 PointerWorld() const;
    engine::Vec3 ClampToTable(engine::Vec3 position) const;
};
