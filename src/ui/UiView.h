#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "services/requests/Asker.h"

#include <string>
#include <string_view>

/// A screen of the game that lives for the whole program and is shown and hidden; UIManager lists them.
/// Each time it is shown is one showing: what it asks a service for in that showing is answered only
/// while the showing stands (`AskerNow`).
class UiView : public engine::Component, public AskerSource {
public:
    /// The name scripts and the state dump know the view by.
    virtual std::string_view ViewName() const = 0;
    bool IsShown() const { return gameObject().ActiveInHierarchy(); }

    /// Who asks, for a request this view makes now.
    Asker AskerNow() const final { return _showings.Current(std::string(ViewName())); }

    void OnEnable() final { _showings.Begin(); }
    void OnDisable() final { _showings.End(); }

private:
    Showings _showings;
};
