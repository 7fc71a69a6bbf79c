#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"

/// Ends a one-shot effect once its animation has played through: destroys the object, or only hides
/// it when the effect is shown again and again.
class AniEndEvent final : public engine::Component {
public:
    engine::Ref<engine::Animator> childAnimator;
    bool isDestory = true;
    engine::AnimatorState stateinfo;

    void Awake() override;
    void Update() override;

    /// Raised by the death effect's animation: with no human left, the run-end dialog comes up.
    void HumanEndEvent();
};
