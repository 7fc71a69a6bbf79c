#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

/// Keeps a table object under the centre of the widget it sits on, as the camera shows the table now:
/// the recipe-learned badge flies into the recipe-book button wherever the screen's shape, its safe
/// area and the camera put the button.
class WidgetOnTable final : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void Update() override;
};
