#pragma once

#include "board/BasicEntity.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/widgets/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Scene;
class UiInput;
} // namespace engine

/// A panel that explains a card: hovering the mouse over it, or holding a finger on it without moving,
/// for half a second shows its name, its description, what its numbers mean, a producer's uses left and
/// the known recipes it takes part in, each a button that opens the recipe book at that recipe. So that
/// those can be reached, the panel stays while the pointer is on it or nowhere (a finger lifted); resting
/// on another card shows that one, resting on the bare table or on a view over it (the HUD, a dialog)
/// hides it, and so do a drag and a press elsewhere on the table.
class CardInfoView final : public engine::Component {
public:
    /// As many recipe buttons as the panel has room for.
    static constexpr std::size_t kRecipeButtons = 6;

    struct Texts {
        std::string name;
        std::string description;
        std::string numbers;
        /// The heading of the recipe buttons, or that no known recipe uses the card.
        std::string recipeHeading;
        /// The same recipes as one line of what they make ("配方：丹炉、灵田"), or that none is known.
        std::string recipeList;
        /// The known recipes that take or make the card, by recipe ID.
        std::vector<int> recipeIds;
    };

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Label> T_name;
    engine::Ref<engine::Label> T_des;
    engine::Ref<engine::Label> T_numbers;
    engine::Ref<engine::Label> T_recipeHeading;
    /// The recipe buttons, each labelled with what its recipe makes.
    std::vector<engine::Ref<engine::Button>> recipes;
    std::vector<engine::Ref<engine::Label>> recipeNames;

    /// Makes the panel on a screen canvas of its own. Each showing puts it beside the safe area's edge
    /// where it covers the fewest cards (never the one explained when it can help it), as tall as
    /// its recipe buttons need.
    static CardInfoView& Build(engine::Scene& scene, engine::GameObject& canvas);
    /// What the panel says about this card.
    static Texts TextsFor(const BasicEntity& card);

    void Start() override;
    void Update() override;
    /// The recipes of the card last shown, as one line.
    const std::string& RecipeList() const { return _recipeList; }

private:
    /// What the pointer rests on: a card, the bare table (null), or, when `rests` is false, nothing the
    /// panel should follow.
    struct Rest {
        bool rests = false;
        BasicEntity* card = nullptr;
    };

    engine::Ref<BasicEntity> _candidate;
    engine::Ref<BasicEntity> _shown;
    bool _candidateRests = false;
    float _dwell = 0;
    std::vector<int> _recipeIds;
    std::string _recipeList;
    engine::Ref<engine::UiInput> _ui;
    /// Where the panel lies on the screen while it is shown.
    engine::Rect _panelRect{};

    Rest WhatPointerRestsOn() const;
    /// The screen widget under a hovering pointer that would take a press there, or null.
    engine::GameObject* WidgetUnderPointer() const;
    void Show(const BasicEntity& card);
    void Hide();
    void OpenRecipe(std::size_t slot);
};
