#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "board/SearchManager.h"
#include "flow/DropAim.h"
#include "flow/DropFeedback.h"
#include "flow/GameControll.h"
#include "flow/shop/BagIcon.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/widgets/SpriteRenderer.h"

namespace {

BasicEntity* CardOn(const engine::GameObject& object) {
    return object.GetComponent<BasicEntity>();
}

const engine::LayerMask kPickable =
    engine::MaskOf(engine::Layer::Child, engine::Layer::Parent, engine::Layer::GameCollider);

} // namespace

// Press, hold and release run in this order; more than one may run in the same frame.
void GameControll::Update() {
    const engine::Input& input = gameObject().scene().GetInput();
    // A press that comes with the second finger of a pinch carries nothing.
    if (input.GetPointerDown() && !input.GetSecondary()) {
        OnPress();
    }
    if (input.GetPointer() && targetObject && isDragging) {
        OnHold();
    }
    if (input.GetPointerUp()) {
        OnRelease();
    }
    // Last, so that a release in this frame, which empties targetObject, also takes the preview
    // away in this frame.
    RefreshDropPreview();
}

void GameControll::RefreshDropPreview() {
    BasicEntity* carried = targetObject && isDragging && hasDragged ? CardOn(*targetObject) : nullptr;
    // _previewing lets one more pass through after a carry ends, to hide the feedback; idle frames
    // after that stop here.
    if (carried == nullptr && !_previewing) {
        return;
    }
    _previewing = carried != nullptr;
    dropPreview = carried != nullptr ? JudgeDrop(*carried) : DropVerdict{};
    if (DropFeedback* feedback = dropFeedback.Get()) {
        feedback->Show(dropPreview, carried != nullptr);
    }
}

engine::Vec3 GameControll::PointerWorld() const {
    engine::Scene& scene = gameObject().scene();
    return scene.GetCamera().ScreenToWorld(scene.GetInput().PointerPosition());
}

bool GameControll::TryGetObjectUnderPointer(engine::Vec2 position, engine::Ref<engine::GameObject>& target) const {
    // Where a stack's column collider and the cards inside it overlap, the player means the card drawn
    // in front; a circle of radius 0 lists every collider at the point.
    engine::GameObject* best = nullptr;
    int bestOrder = 0;
    for (const auto& collider : gameObject().scene().GetPhysics().OverlapCircleAll(position, 0, kPickable)) {
        engine::GameObject& object = collider->gameObject();
        const BasicEntity* card = CardOn(object);
        // A pack is no card: it is drawn by its picture's order, above the cards at rest.
        const auto* picture = card == nullptr ? object.GetComponent<engine::SpriteRenderer>() : nullptr;
        const int order = card != nullptr      ? card->CurrentSortingOrder()
                          : picture != nullptr ? picture->sortingOrder
                                               : 0;
        // Of equal orders the newer card is drawn on top.
        if (best == nullptr || order > bestOrder ||
            (order == bestOrder && object.CreationOrder() > best->CreationOrder())) {
            best = &object;
            bestOrder = order;
        }
    }
    target = best;
    return best != nullptr;
}

bool GameControll::IsCarried(const BasicEntity& card) const {
    if (!targetObject) {
        return false;
    }
    const ParentEntity* stack = card.ParentEntityInfo();
    // A carried stack is known by its top parent's object, so each member is traced to that one
    // before comparing.
    const BasicEntity* carried = stack != nullptr ? stack->GetTopParent() : &card;
    return carried != nullptr && &carried->gameObject() == targetObject.Get();
}

void GameControll::SetObjectToFront(engine::GameObject& obj) {
    if (auto* collider = obj.GetComponent<engine::BoxCollider2D>()) {
        collider->SetEnabled(false);
    }
    if (BasicEntity* card = CardOn(obj)) {
        if (ParentEntity* stack = card->ParentEntityInfo()) {
            stack->SetAllUpLayer();
        } else {
            card->SetUpIndex();
        }
    }
}

// Undoes SetObjectToFront. It looks up the stack again, since the drop may have changed which one
// the card belongs to, and so must run after the drop.
void GameControll::ResetObjectZPosition(engine::GameObject& obj) {
    if (auto* collider = obj.GetComponent<engine::BoxCollider2D>()) {
        collider->SetEnabled(true);
    }
    if (BasicEntity* card = CardOn(obj)) {
        if (ParentEntity* stack = card->ParentEntityInfo()) {
            stack->SetAllDown();
        } else {
            card->SetOrderLayer(card->nowSortOrderIndex);
        }
    }
}

void GameControll::OnPress() {
    SetSimulated(true);
    const engine::Vec3 p = PointerWorld();
    if (TryGetObjectUnderPointer(p.XY(), targetObject)) {
        engine::GameObject& object = *targetObject;
        offset = object.GetPosition() - p;
        isDragging = true;
        hasDragged = false;
        if (BasicEntity* card = CardOn(object)) {
            if (ParentEntity* stack = card->ParentEntityInfo()) {
                EntityManager::Instance()->SplitParentEntity(*stack, *card);
            }
        }
        SetObjectToFront(object);
    }
    SetSimulated(false);
    if (targetObject) {
        if (auto* body = targetObject->GetComponent<engine::Rigidbody2D>()) {
            body->SetSimulated(true);
        }
    }
}

void GameControll::OnHold() {
    engine::GameObject& object = *targetObject;
    const engine::Vec3 wanted = ClampToTable(PointerWorld() + offset);
    // Measured from where the object lies, not from the last pointer position, so slow movement
    // adds up: with a threshold of 0.1, two steps of 0.06 move it on the second.
    if (engine::Distance(object.GetPosition(), wanted) > dragThreshold) {
        object.SetPosition({wanted.x, wanted.y, 0});
        SetObjectToFront(object);
        hasDragged = true;
    }
}

void GameControll::OnRelease() {
    // A press that never moved its object is a click. This must come before EndPress, which
    // empties targetObject.
    if (!hasDragged && targetObject) {
        if (auto* pack = targetObject->GetComponent<BagIcon>()) {
            pack->ClickInfo();
        }
    }
    EndPress();
}

// Ends a press that has moved nothing without counting it as a click, as when a second finger
// turns it into a pinch. A card already dragged stays carried.
void GameControll::CancelPress() {
    if (!hasDragged) {
        EndPress();
    }
}

void GameControll::EndPress() {
    if (!targetObject) {
        isDragging = false;
        return;
    }
    engine::GameObject& object = *targetObject;
    if (BasicEntity* carried = CardOn(object)) {
        // targetObject is still set here because JudgeDrop and IsClear use it to leave the carried
        // card out. An unmoved card is dropped too, so one split off by the press can rejoin the
        // stack beneath it.
        DropCarriedCard(*carried);
    }
    ResetObjectZPosition(object);
    isDragging = false;
    targetObject = nullptr;
    SetSimulated(false);
    Data().SaveUserData();
}

DropVerdict GameControll::JudgeDrop(BasicEntity& carried) const {
    DropVerdict verdict;
    PriceSale(carried, verdict);
    const auto& collider = *carried.gameObject().GetComponent<engine::BoxCollider2D>();
    const engine::Vec3 centre = carried.gameObject().GetPosition() + engine::Vec3(collider.GetOffset());
    ParentEntity* carriedStack = carried.ParentEntityInfo();
    // What the player sees under the carried card decides, as the highlight shows it.
    for (const auto& hit : InOrderOfSight(SearchManager::RectangleSearch(centre, collider.GetSize(), 0), centre.XY(),
                                          collider.GetSize())) {
        engine::GameObject& object = hit->gameObject();
        if (&object == targetObject.Get()) {
            continue;
        }
        BasicEntity* below = CardOn(object);
        // A fighter takes no card while it fights.
        if (below != nullptr && below->basicState == BasicState::attack) {
            verdict.kind = DropVerdict::Kind::refused;
            verdict.below = *below;
            verdict.reason = "战斗中，不能放入";
            return verdict;
        }
        // An enemy takes no card either; a human released on it fights it when they touch.
        if (below != nullptr && object.layer == engine::Layer::Enemy) {
            return verdict;
        }
        if (below != nullptr && (below->ParentEntityInfo() == nullptr || below->ParentEntityInfo() != carriedStack)) {
            verdict.below = *below;
            const ParentEntity* stack = below->ParentEntityInfo();
            const bool accepts = stack != nullptr
                                     ? stack->CanUnderChild() && stack->GetLastChild()->CanPlaceBasicEntity(carried)
                                     : below->CanPlaceBasicEntity(carried);
            verdict.kind = accepts ? DropVerdict::Kind::join : DropVerdict::Kind::refused;
            if (!accepts) {
                verdict.reason = stack != nullptr && !stack->CanUnderChild() ? "正在制作，不能放入" : "不能放在这里";
            }
            return verdict;
        }
        if (below == nullptr && object.layer == engine::Layer::SellZone) {
            verdict.kind = DropVerdict::Kind::sell;
            break;
        }
    }
    return verdict;
}

void GameControll::PriceSale(BasicEntity& carried, DropVerdict& verdict) {
    ParentEntity* stack = carried.ParentEntityInfo();
    auto price = [&verdict](BasicEntity& card) {
        if (card.isHuman || card.D_itemEntity->type == kTypeSelfProducing) {
            if (!verdict.kept) {
                verdict.kept = card;
            }
        } else {
            verdict.sellValue += card.D_itemEntity->value1;
        }
    };
    if (stack == nullptr || stack->GetTopParent() != &carried) {
        price(carried);
        return;
    }
    for (const auto& card : stack->Childrens) {
        if (BasicEntity* member = card.Get()) {
            price(*member);
        }
    }
}

void GameControll::DropCarriedCard(BasicEntity& carried) {
    const DropVerdict verdict = JudgeDrop(carried);
    BasicEntity* below = verdict.below.Get();
    if (verdict.kind == DropVerdict::Kind::join && below != nullptr) {
        EntityManager& manager = *EntityManager::Instance();
        ParentEntity* carriedStack = carried.ParentEntityInfo();
        if (ParentEntity* stack = below->ParentEntityInfo()) {
            if (carriedStack != nullptr) {
                manager.ItemsParentMerge(*stack, *carriedStack);
            } else {
                manager.ParentUnderBasic(*stack, carried);
            }
        } else if (carriedStack != nullptr) {
            manager.BasicUnderParent(*below, *carriedStack);
        } else {
            manager.SetOneBasicEntityToParent(*below, carried);
        }
    } else if (verdict.kind == DropVerdict::Kind::sell) {
        SellCarried(carried);
        if (DropFeedback* feedback = dropFeedback.Get()) {
            feedback->ShowSale(verdict);
        }
    } else if (hasDragged) {
        LeaveClear(carried);
    }
}

void GameControll::SellCarried(BasicEntity& carried) {
    ParentEntity* stack = carried.ParentEntityInfo();
    if (stack == nullptr || stack->GetTopParent() != &carried) {
        carried.Sell();
        return;
    }
    const auto cards = stack->Childrens;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (BasicEntity* card = it->Get()) {
            card->Sell();
        }
    }
    // Humans are not for sale: each is set down on the table, clear of the zone and the other cards,
    // from where the stack's column lay, which for a tall stack reaches past the table's lower edge.
    for (const auto& ref : cards) {
        if (BasicEntity* card = ref.Get(); card != nullptr && card->isHuman) {
            SetDownOnTable(*card);
        }
    }
}
