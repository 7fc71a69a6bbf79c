#pragma once

#include "flow/DropVerdict.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Scene;
} // namespace engine

/// While cards are carried: the card or stack they would join lit green, a refusing one lit red with
/// its reason above it, and on the sell zone what they would pay. After a sale the amount rises from
/// the zone; a card the sale leaves on the table is explained in a toast.
class DropFeedback final : public engine::Component {
public:
    engine::Ref<engine::GameObject> sellZone;
    engine::Ref<engine::GameObject> sellPreview;
    engine::Ref<engine::Label> sellPreviewText;
    engine::Ref<engine::GameObject> saleRise;
    engine::Ref<engine::Label> saleRiseText;
    engine::Ref<engine::GameObject> refusal;
    engine::Ref<engine::Label> refusalText;
    /// A short message to pop up over the table (the toast): a card the sale left on the table.
    engine::CallbackList<const std::string&> tipShown;

    /// Makes the feedback's widgets on the table and the sell zone.
    static DropFeedback& Build(engine::Scene& scene, engine::GameObject& owner, engine::GameObject& table,
                               engine::GameObject& zone);

    void Show(const DropVerdict& verdict, bool carrying);
    void ShowSale(const DropVerdict& verdict);
    void Update() override;

private:
    std::vector<engine::Ref<BasicEntity>> _lit;
    float _riseLeft = 0;

    void Unlight();
    void Light(BasicEntity& below, bool accepted);
};
