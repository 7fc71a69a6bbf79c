#pragma once

#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "ui/UiView.h"

namespace engine {
class GameObject;
class Image;
class Toggle;
} // namespace engine

class TapTapManager;

/// The first screen: a new run (past the agreement and account gates) or the stored one, the account
/// login, the agreement switch with its two texts, and the settings.
class LoginView final : public UiView {
public:
    static constexpr float kLoadingSeconds = 1.2f;

    std::string_view ViewName() const override { return "LoginView"; }

    engine::Ref<engine::GameObject> loadingrect;
    engine::Ref<engine::GameObject> gameagain;
    engine::Ref<engine::GameObject> gameStart;
    engine::Ref<engine::GameObject> gameTapLogin;
    engine::Ref<engine::Image> loadingrectImg;
    engine::Ref<engine::Toggle> _isTongyi;

    /// What the screen does once the settings are open: the four switches stored as on where never
    /// stored, the agreement switch attached and set from the two answers.
    void Prepare();

    void ShowLogin();
    /// After a run's end: only a new run is offered, whatever offered the stored run before.
    void ShowNewRunOnly();
    void ShowTapLogin();
    /// Shows the login buttons the account front calls for, from now on.
    void FollowAccount(TapTapManager& front);
    void ShowView();
    void SetInfo();
    void GameStart();
    void GameAgainClick();
    void TapLogin();
    void OpenSettingView();
    void OpenYonghu();
    void OpenYinsi();

private:
    void BeginLoading();
    void FinishLoading();

    engine::ScopedConnection _loginShown;
    engine::ScopedConnection _tapLoginShown;
};
