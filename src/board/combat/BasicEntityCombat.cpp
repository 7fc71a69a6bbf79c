// What a card does in a fight: an enemy hunts the nearest human in steps, fighters strike each other on
// their timers, and a card out of health dies. Everything counts game time, so it all stands still
// while the game is paused or a year is being settled.

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/LooseMove.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "board/combat/CombatTimings.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace {

enum class FightStart { EnemyStep, HumanTouch };

float StrikeInterval(const BasicEntity& card) {
    return card.isHuman ? kHumanStrikeInterval : kStrikeInterval;
}

// Both ways into a fight lock the two onto each other and raise their markers. An enemy's step only
// starts the fight: the human stays where it is, in its stack and at its craft, and either card may still
// be picked up. A human that touches an enemy leaves its stack, and both go to the layer the pointer
// cannot pick and other cards do not push.
void EnterFight(BasicEntity& human, BasicEntity& enemy, FightStart start) {
    human.basicState = BasicState::attack;
    enemy.basicState = BasicState::attack;
    human.SetUpdatePaused(false);
    enemy.SetUpdatePaused(false);
    human.targetBasicEntity = &enemy;
    enemy.targetBasicEntity = &human;
    human.face.SetFightVisible(true);
    enemy.face.SetFightVisible(true);
    if (start == FightStart::EnemyStep) {
        // A card in a stack keeps its place in the stack's drawing order.
        for (BasicEntity* fighter : {&human, &enemy}) {
            if (fighter->ParentEntityInfo() == nullptr) {
                fighter->SetOrderLayer(kFighterSortingOrder);
            }
        }
        enemy.attackTime = kStrikeInterval;
        return;
    }
    if (human.ParentEntityInfo() != nullptr) {
        EntityManager::Instance()->SplitOneBasicEntity(human);
    }
    human.gameObject().layer = engine::Layer::Attack;
    enemy.gameObject().layer = engine::Layer::Attack;
    human.attackTime = kHumanStrikeInterval;
}

bool IsAlive(const engine::Ref<BasicEntity>& card) {
    return card && !card->gameObject().IsDestroying();
}

// A human whose opponent is gone fights on against an enemy that still strikes it, if there is one.
BasicEntity* StillAttacking(const BasicEntity& human) {
    if (!human.isHuman) {
        return nullptr;
    }
    for (const auto& card : EntityManager::Instance()->GoodIcons) {
        if (IsAlive(card) && card->isEnemy && card->basicState == BasicState::attack && card->Opponent() == &human) {
            return card.Get();
        }
    }
    return nullptr;
}

// Out of the fight; a card that was taken onto the fighters' layer goes back to its resting one. The
// opponent gone, a human turns to an enemy still striking it instead.
void LeaveFight(BasicEntity& card) {
    if (BasicEntity* attacker = StillAttacking(card)) {
        card.targetBasicEntity = attacker;
        return;
    }
    card.basicState = BasicState::normal;
    card.face.SetFightVisible(false);
    if (card.gameObject().layer == engine::Layer::Attack) {
        card.SetLayer();
    }
}

// The end of an enemy's step: close enough to its human, the fight begins. A human the player is
// carrying is left alone; the enemy tries again after its next step.
void Engage(BasicEntity& enemy) {
    BasicEntity* target = enemy.Opponent();
    if (target == nullptr || enemy.Host().IsCarried(*target)) {
        return;
    }
    if (engine::Distance(enemy.gameObject().GetPosition(), target->gameObject().GetPosition()) < kEngageDistance) {
        EnterFight(*target, enemy, FightStart::EnemyStep);
    }
}

void StepToward(BasicEntity& enemy, const BasicEntity& target) {
    const engine::Vec3 from = enemy.gameObject().GetPosition();
    const engine::Vec3 toward = target.gameObject().GetPosition() - from;
    const float distance = toward.Length();
    const engine::Vec3 step = distance > 0.00001f ? toward * (kEnemyStepLength / distance) : engine::Vec3{};
    engine::Ref<BasicEntity> self = &enemy;
    enemy.gameObject()
        .scene()
        .GetTweens()
        .Play(engine::MoveTo(enemy.gameObject(), from + step, kEnemyStepSeconds))
        .OnComplete([self] {
            if (IsAlive(self)) {
                Engage(*self);
            }
        });
}

/// The box a card meets others with: a stacked card's is its stack's column, on the top card.
struct MeetingBox {
    engine::Vec2 centre;
    engine::Vec2 size;
};

MeetingBox BoxOf(const BasicEntity& card) {
    const ParentEntity* stack = card.ParentEntityInfo();
    const BasicEntity* holder = stack != nullptr && stack->GetTopParent() != nullptr ? stack->GetTopParent() : &card;
    const auto* collider = holder->gameObject().GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 at = holder->gameObject().GetPosition().XY();
    return collider != nullptr ? MeetingBox{at + collider->GetOffset(), collider->GetSize()} : MeetingBox{at, {}};
}

// On the fighters' layer nothing pushes, and a lunge goes right onto the opponent. Fighters engaged by
// a step stay on their resting layers, where the physics would shove the opponent (or its whole stack)
// away from a card driven onto it: there the lunge stops where the two boxes meet.
engine::Vec3 LungeEnd(const BasicEntity& striker, const BasicEntity& struck) {
    const engine::Vec3 from = striker.gameObject().GetPosition();
    const engine::Vec3 to = struck.gameObject().GetPosition();
    if (striker.gameObject().layer == engine::Layer::Attack) {
        return to;
    }
    const MeetingBox own = BoxOf(striker);
    const MeetingBox other = BoxOf(struck);
    // The share of the way on which the boxes overlap, one axis at a time; the lunge ends where it begins.
    float enter = 0;
    float leave = 1;
    for (const auto& [start, step, reach] :
         {std::tuple{own.centre.x - other.centre.x, to.x - from.x, (own.size.x + other.size.x) / 2},
          std::tuple{own.centre.y - other.centre.y, to.y - from.y, (own.size.y + other.size.y) / 2}}) {
        if (std::abs(step) < 1e-6f) {
            if (std::abs(start) >= reach) {
                return to; // never meets on this axis
            }
            continue;
        }
        const float a = (-reach - start) / step;
        const float b = (reach - start) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) {
        return to;
    }
    return from + (to - from) * enter;
}

void ShowDamage(BasicEntity& card, int attack) {
    engine::Label* label = card.face.redText.Get();
    if (label == nullptr) {
        return;
    }
    // The label sits on a plate; the plate is what rises and hides.
    engine::GameObject& object =
        label->gameObject().Parent() != nullptr ? *label->gameObject().Parent() : label->gameObject();
    auto* rect = object.GetComponent<engine::RectTransform>();
    label->text = "-" + std::to_string(attack);
    object.SetActive(true);
    engine::Tweens& tweens = object.scene().GetTweens();
    tweens.Kill(&object);
    if (rect == nullptr) {
        return;
    }
    rect->layout.anchoredPosition = {0, 0};
    engine::Ref<engine::GameObject> shown = &object;
    engine::Ref<engine::RectTransform> moving = rect;
    // Layout y grows downwards, so rising is towards -kDamageRise.
    tweens
        .Play(engine::FloatTo(
            &object,
            [moving](float y) {
                if (moving) {
                    moving->layout.anchoredPosition.y = -y;
                }
            },
            0, kDamageRise, kDamageSeconds))
        .OnComplete([shown] {
            if (shown) {
                shown->SetActive(false);
            }
        });
}

void DropLoot(const BasicEntity& enemy) {
    const auto loot = Data().GetEnemyDrop(enemy.ItemId());
    engine::Log::Trace("掉落卡牌数量:" + std::to_string(loot.size()));
    for (const auto& item : loot) {
        if (!enemy.Host().HasRoomForCards(1)) {
            engine::Log::Write("the table is full: the rest of an enemy's loot is not made");
            return;
        }
        enemy.Host().InitItem(item, enemy.GetRandomTrans().GetPosition(), false, nullptr, nullptr);
    }
}

} // namespace

void BasicEntity::Update() {
    if (basicState != BasicState::attack && !isEnemy) {
        // Nothing to count down until a fight (EnterFight) or becoming an enemy (SetLayer) resumes it.
        SetUpdatePaused(true);
        return;
    }
    const float deltaTime = gameObject().scene().GetTime().DeltaTime();
    if (basicState == BasicState::attack) {
        attackTime -= deltaTime;
        if (attackTime < 0) {
            AttackOther();
            attackTime = StrikeInterval(*this);
        }
        return;
    }
    if (!isEnemy) {
        return;
    }
    if (Opponent() == nullptr) {
        targetBasicEntity = EntityManager::Instance()->GetNearHuman(gameObject());
        basicState = BasicState::searching;
    }
    BasicEntity* target = Opponent();
    if (target != nullptr && basicState == BasicState::searching) {
        movetime -= deltaTime;
        if (movetime < 0) {
            movetime = kEnemyStepInterval;
            StepToward(*this, *target);
        }
    }
}

// Only the human's side starts a fight: the enemy's own callback for the same contact does nothing.
void BasicEntity::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (targetBasicEntity || !isHuman) {
        return;
    }
    engine::GameObject* other = collision.gameObject.Get();
    BasicEntity* enemy = other != nullptr ? other->GetComponent<BasicEntity>() : nullptr;
    if (enemy == nullptr || !enemy->isEnemy || other->IsDestroying()) {
        return;
    }
    EnterFight(*this, *enemy, FightStart::HumanTouch);
}

void BasicEntity::AttackOther() {
    BasicEntity* target = Opponent();
    if (target == nullptr) {
        LeaveFight(*this);
        return;
    }
    engine::GameObject& self = gameObject();
    const engine::Vec3 home = self.GetPosition();
    engine::Ref<BasicEntity> striker = this;
    engine::Ref<BasicEntity> struck = target;
    // Either fighter may die or be sold while the lunge plays; the hit lands only on a live opponent.
    // A fighter in a stack or in the player's hand strikes where it is.
    sequence = self.scene()
                   .GetTweens()
                   .Sequence(self)
                   .Append(MoveWhileLoose(*this, LungeEnd(*this, *target), kLungeSeconds))
                   .AppendCallback([striker, struck] {
                       if (!IsAlive(striker) || !IsAlive(struck)) {
                           return;
                       }
                       struck->RedHp(striker->D_attack);
                       if (struck->D_hp <= 0) {
                           LeaveFight(*striker);
                       }
                   })
                   .Append(MoveWhileLoose(*this, home, kLungeSeconds));
}

void BasicEntity::RedHp(int attack) {
    SetD_hpValue(D_hp - attack);
    if (D_hp > 0) {
        ShowDamage(*this, attack);
        return;
    }
    basicState = BasicState::normal;
    if (isHuman) {
        TableHost& host = Host();
        host.KillHuman(*this);
        // The death effect plays on unscaled time and, with no human left, opens the revival dialog.
        if (host.GetHumanNum() == 0) {
            gameObject().scene().GetTime().timeScale = 0;
        }
        return;
    }
    if (isEnemy) {
        DropLoot(*this);
    }
    DestoryGood();
}
