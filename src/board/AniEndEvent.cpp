#include "board/AniEndEvent.h"

#include "board/EntityManager.h"
#include "platform/Scene.h"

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
    // At 0.99 the effect is still playing; from 1 on the first pass is complete.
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
    EntityManager::Instance()->DeathShown();
}
