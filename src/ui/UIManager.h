#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "platform/Singleton.h"

#include <vector>

class CardEndView;
class CardInfoView;
class CommonTip;
class GameEndView;
class GameView;
class HumanEndView;
class LoginView;
class PauseView;
class PeifangView;
class QuitView;
class SettingView;
class TipsView;
class UiView;
class YinsiView;
class YonghuView;

/// The registry of views: every part of the game reaches a view through it.
class UIManager final : public engine::Component, public engine::Singleton<UIManager> {
public:
    engine::Ref<GameView> gameView;
    /// Explains the card under a resting mouse or a finger held still.
    engine::Ref<CardInfoView> cardInfoView;
    engine::Ref<PeifangView> peifangView;
    engine::Ref<TipsView> tipsView;
    engine::Ref<CommonTip> commonTip;
    engine::Ref<CardEndView> cardEndView;
    engine::Ref<HumanEndView> humanEndView;
    engine::Ref<GameEndView> gameEndView;
    engine::Ref<PauseView> pauseView;
    engine::Ref<QuitView> quitView;
    engine::Ref<LoginView> loginView;
    engine::Ref<YonghuView> yonghuView;
    engine::Ref<YinsiView> yinsiView;
    engine::Ref<SettingView> settingView;
    /// The dialogs the year cycle calls up, heard for as long as the views are.
    std::vector<engine::ScopedConnection> dialogsDue;

    void Awake() override;
    void OnDestroy() override;

    /// Every registered view, shown or not, in the order they were registered.
    std::vector<UiView*> Views() const;
};
