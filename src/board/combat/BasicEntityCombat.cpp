// What a card does in a fight: an enemy hunts the nearest human in steps, fighters strike each other on
// their timers, and a card out of health dies. Everything counts game time, so it all stands still
// while the game is paused or a year is being settled.

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/TableHost.h"
#include "board/combat/CombatTimings.h"
#include "platform/Collision2D.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"

#include <string>

namespace {

enum class FightStart { EnemyStep, HumanTouch };

float StrikeInterval(const BasicEntity& card) { return card.isHuman ? kHumanStrikeInterval : kStrikeInterval; }

// Both ways into a fight end the same: locked onto each other, out of any stack, on the layer the
// pointer cannot pick and other cards do not push, markers up.
void EnterFight(BasicEntity& human, BasicEntity& enemy, FightStart start) {
    human.basicState = BasicState::attack;
    enemy.basicState = BasicState::attack;
    human.SetUpdatePaused(false);
    enemy.SetUpdatePaused(false);
    human.targetBasicEntity = &enemy;
    enemy.targetBasicEntity = &human;
    if (human.ParentEntityInfo() != nullptr) {
        EntityManager::GetInstance()->SplitOneBasicEntity(human);
    }
    human.gameObject().layer = engine::Layer::Attack;
    enemy.gameObject().layer = engine::Layer::Attack;
    human.face.SetFightVisible(true);
    enemy.face.SetFightVisible(true);
    if (start == FightStart::EnemyStep) {
        human.SetOrderLayer(kFighterSortingOrder);
        enemy.SetOrderLayer(kFighterSortingOrder);
        enemy.attackTime = kStrikeInterval;
    } else {
        human.attackTime = kHumanStrikeInterval;
    }
}

void LeaveFight(BasicEntity& card) {
    card.basicState = BasicState::normal;
    card.face.SetFightVisible(false);
    card.SetLayer();
}

bool IsAlive(const engine::Ref<BasicEntity>& card) { return card && !card->gameObject().IsDestroying(); }

// The end of an enemy's step: close enough to its human, the fight begins. A human the player is
// carrying is left alone; the enemy tries again after its next step.
void Engage(BasicEntity& enemy) {
    BasicEntity* target = enemy.Opponent();
    if (target == nullptr || TableHost::Instance()->IsCarried(*target)) {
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
    enemy.gameObject().scene().GetTweens()
        .Play(engine::MoveTo(enemy.gameObject(), from + step, kEnemyStepSeconds))
        .OnComplete([self] {
            if (IsAlive(self)) {
                Engage(*self);
            }
        });
}

void ShowDamage(BasicEntity& card, int attack) {
    engine::Label* label = card.face.redText.Get();
    if (label == nullptr) {
        return;
    }
    // The label sits on a plate; the plate is what rises and hides.
    engine::GameObject& object = label->gameObject().Parent() != nullptr ? *label->gameObject().Parent() : label->gameObject();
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
    tweens.Play(engine::FloatTo(&object, [moving](float y) { if (moving) { moving->layout.anchoredPosition.y = -y; } },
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
        TableHost::Instance()->InitItem(item, enemy.GetRandomTrans().GetPosition(), false, nullptr, nullptr);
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
        targetBasicEntity = EntityManager::GetInstance()->GetNearHuman(gameObject());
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
    sequence = self.scene().GetTweens().Sequence(self)
        .Append(engine::MoveTo(&self, target->gameObject().GetPosition(), kLungeSeconds))
        .AppendCallback([striker, struck] {
            if (!IsAlive(striker) || !IsAlive(struck)) {
                return;
            }
            struck->RedHp(striker->D_attack);
            if (struck->D_hp <= 0) {
                LeaveFight(*striker);
            }
        })
        .Append(engine::MoveTo(&self, home, kLungeSeconds));
}

void BasicEntity::RedHp(int attack) {
    SetD_hpValue(D_hp - attack);
    if (D_hp > 0) {
        ShowDamage(*this, attack);
        return;
    }
    basicState = BasicState::normal;
    if (isHuman) {
        TableHost& host = *TableHost::Instance();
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
