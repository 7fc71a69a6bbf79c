/*
 * Forwards board calls to the functions held in one shared GameHooks object, made on the first
 * Get; each call tests its hook first, since calling an empty std::function throws.
 */
#include "board/GameHooks.h"

GameHooks& GameHooks::Get() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::SetGoods() {
    if (Get().setGoods) {
        Get().setGoods();
    }
}

void GameHooks::CardSellState() {
    if (Get().cardSellState) {
        Get().cardSellState();
    }
}

void GameHooks::PlayEffect(const std::string& clip, float volume) {
    if (Get().playEffect) {
        Get().playEffect(clip, volume);
    }
}

void GameHooks::ShowHumanEnd() {
    if (Get().showHumanEnd) {
        Get().showHumanEnd();
    }
}

void GameHooks::ShowTip(const std::string& text) {
    if (Get().showTip) {
        Get().showTip(text);
    }
}
