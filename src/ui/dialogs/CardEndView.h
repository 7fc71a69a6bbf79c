#pragma once

#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "ui/UiView.h"

namespace engine {
class Label;
class Scene;
} // namespace engine

/// The card-limit dialog of a year end: more cards lie on the table than the year allows. The player
/// sells cards down to the limit, or watches a reward video to keep them all for this year.
class CardEndView final : public UiView {
public:
    engine::Ref<engine::Label> showText;
    /// True once the reward handler is on the event bus; it stays there for the view's whole life.
    bool isinit = false;

    std::string_view ViewName() const override { return "CardEndView"; }

    void ShowView();
    void CardSell();
    void VideoCard();
    /// The reward: the next year starts with every card kept.
    void cardEndClick();

private:
    engine::ScopedConnection _reward;
};

CardEndView& BuildCardEndView(engine::Scene& scene);
