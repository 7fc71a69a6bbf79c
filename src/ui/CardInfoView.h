#pragma once

#include "board/BasicEntity.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string>

namespace engine {
class Label;
class Scene;
} // namespace engine


/// A panel that explains a card: hovering the mouse over it, or holding a finger on it without moving,
/// for half a second shows its name, its description, what its numbers mean, a producer's uses left and
/// the known recipes it takes part in.
class CardInfoView final : public engine::Component {
public:
    struct Texts {
        std::string name;
        std::string description;
        std::string numbers;
        std::string recipes;
    };

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Label> T_name;
    engine::Ref<engine::Label> T_des;
    engine::Ref<engine::Label> T_numbers;
    engine::Ref<engine::Label> T_recipes;

    /// Makes the panel on a screen canvas of its own, at the right edge below the HUD's buttons.
    static CardInfoView& Build(engine::Scene& scene, engine::GameObject& canvas);
    /// What the panel says about this card.
    static Texts TextsFor(const BasicEntity& card);

    void Update() override;
    const BasicEntity* Shown() const { return _shown.Get(); }

private:
    engine::Ref<BasicEntity> _candidate;
    engine::Ref<BasicEntity> _shown;
    float _dwell = 0;

    BasicEntity* CardUnderPointer() const;
    void Show(const BasicEntity& card);
    void Hide();
};
