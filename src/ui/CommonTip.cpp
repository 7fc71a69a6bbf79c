#include "ui/CommonTip.h"

#include "data/DataManager.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/widgets/Label.h"
#include "services/account/TapTapManager.h"
#include "services/events/GameEvents.h"

void CommonTip::Awake() {
    const auto show = [this](const std::string& text) { ShowView(text); };
    _tipShown = GameEvents::Instance()->tipShown.Connect(show);
    _saveFailed = DataManager::Instance()->saveFailed.Connect(show);
}

void CommonTip::FollowAccount(TapTapManager& front) {
    _accountTip = front.tipShown.Connect([this](const std::string& text) { ShowView(text); });
}

void CommonTip::ShowView(const std::string& showtext) {
    engine::Scene& scene = gameObject().scene();
    scene.GetRoutines().Stop(_pendingHide);
    _grow.Kill();
    tipText->text = showtext;
    gameObject().SetActive(true);
    tipTrans->SetLocalScale({kStartScale, kStartScale, 1});
    _grow = scene.GetTweens().Play(engine::ScaleTo(tipTrans, {1, 1, 1}, kGrowSeconds));
    _pendingHide = scene.GetRoutines().Invoke(*this, [this] { HideView(); }, kShownSeconds);
}

void CommonTip::HideView() {
    _grow.Kill();
    gameObject().SetActive(false);
}
