#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"

namespace engine {
class GameObject;
class Label;
class Scene;
} // namespace engine

class StandInAdService;
struct StandInAdDisplay;

/// What the stand-in advertising service shows: its full-screen reward video with the countdown to the
/// reward and a close button, and its banner strip along the bottom edge. It draws the service's
/// display and hands the close button's tap back to it.
class AdOverlayView final : public engine::Component {
public:
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Label> countdown;
    engine::Ref<StandInAdService> service;
    /// The stand-in's display, heard while the overlay lives.
    engine::ScopedConnection displayChanged;

    void Show(const StandInAdDisplay& display);
    /// The close button.
    void Close();
};

/// Lays out the overlay on a screen canvas above every view and connects it to the stand-in.
AdOverlayView& BuildAdOverlay(engine::Scene& scene, StandInAdService& service);
