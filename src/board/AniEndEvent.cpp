#include "board/AniEndEvent.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "platform/Scene.h"
#include "services/events/GameEvents.h"

#include <algorithm>

void AniEndEvent::Awake() {
    if (!childAnimator) {
        childAnimator = gameObject().GetComponentInChildren<engine::Animator>();
    }
    // Effects play on while the game's time stands still (year end, dialogs).
    if (engine::Animator* animator = childAnimator.Get()) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
}

void AniEndEvent::Update() {
    engine::Animator* animator = childAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    stateinfo = animator->GetCurrentState();
    if (stateinfo.normalizedTime < 1) {
        return;
    }
    if (isDestory) {
        gameObject().scene().Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void AniEndEvent::HumanEndEvent() {
    const auto& cards = EntityManager::Instance()->GoodIcons;
    const bool anyHuman = std::any_of(cards.begin(), cards.end(),
                                      [](const auto& card) { return card && card->ItemType() == kTypeHuman; });
    if (!anyHuman) {
        GameEvents::Instance()->humansGone();
    }
}
