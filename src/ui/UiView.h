#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <string_view>

/// A screen of the game that lives for the whole program and is shown and hidden; UIManager lists them.
class UiView : public engine::Component {
public:
    /// The name scripts and the state dump know the view by.
    virtual std::string_view ViewName() const = 0;
    bool IsShown() const { return gameObject().ActiveInHierarchy(); }
};
