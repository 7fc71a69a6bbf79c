#pragma once

#include <functional>
#include <string>

/// Calls from the board into screens and services that sit above it. Each owner fills in its hook when
/// the scene creates it and clears it when it ends; an empty hook does nothing, so the board runs alone
/// in tests and in the headless driver.
struct GameHooks {
    /// The HUD counters (spirit stones, cards, food).
    std::function<void()> setGoods;
    /// The year-end card-limit state after a sale.
    std::function<void()> cardSellState;
    /// An effect sound by resource path and volume.
    std::function<void(const std::string& clip, float volume)> playEffect;
    /// The dialog shown when the last human has died.
    std::function<void()> showHumanEnd;
    /// A short message that pops up over the table (the toast).
    std::function<void(const std::string& text)> showTip;

    static GameHooks& Get();

    static void SetGoods();
    static void CardSellState();
    static void PlayEffect(const std::string& clip, float volume);
    static void ShowHumanEnd();
    static void ShowTip(const std::string& text);
};
