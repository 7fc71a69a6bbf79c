#pragma once

#include "platform/Component.h"
#include "platform/ScopedConnection.h"

struct EntityInfo;
class ParentEntity;

/// Which game event completes which task. The rules only announce what happened (a card made, a craft
/// or production begun, a pack placed or opened); this hears them and marks the tasks in the saved run.
/// Lives on the controller's object, after the controller and the pack shop.
class TaskProgress final : public engine::Component {
public:
    void Awake() override;

private:
    void OnCardMade(int itemId);
    void OnCraftBegun(const ParentEntity& stack, const EntityInfo& info);

    engine::ScopedConnection _cardMade;
    engine::ScopedConnection _craftBegun;
    engine::ScopedConnection _packPlaced;
    engine::ScopedConnection _packOpened;
};
