#include "ui/CommonTip.h"

#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "flow/DropFeedback.h"
#include "flow/GameControll.h"
#include "flow/shop/PackShop.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/widgets/Label.h"

void CommonTip::Awake() {
    Follow(DataManager::Instance()->saveFailed);
    if (EntityManager* board = EntityManager::Instance()) {
        Follow(board->tipShown);
    }
    if (PackShop* shop = PackShop::Instance()) {
        Follow(shop->tipShown);
    }
    if (const GameControll* controll = GameControll::Instance(); controll != nullptr && controll->dropFeedback) {
        Follow(controll->dropFeedback->tipShown);
    }
}

void CommonTip::Follow(engine::CallbackList<const std::string&>& tips) {
    _followed.push_back(tips.Connect([this](const std::string& text) { ShowView(text); }));
}

void CommonTip::ShowView(const std::string& showtext) {
    engine::Scene& scene = gameObject().scene();
    scene.GetRoutines().Stop(_pendingHide);
    _grow.Kill();
    tipText->text = showtext;
    gameObject().SetActive(true);
    tipTrans->SetLocalScale({kStartScale, kStartScale, 1});
    _grow = scene.GetTweens().Play(engine::ScaleTo(tipTrans, {1, 1, 1}, kGrowSeconds));
    _pendingHide = scene.GetRoutines().Invoke(
        *this, [this] { HideView(); }, kShownSeconds);
}

void CommonTip::HideView() {
    _grow.Kill();
    gameObject().SetActive(false);
}
