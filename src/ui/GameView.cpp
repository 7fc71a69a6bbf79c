#include "ui/GameView.h"

#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "data/ValueRanges.h"
#include "flow/Foresight.h"
#include "flow/GameControll.h"
#include "flow/shop/GameGoodIcon.h"
#include "flow/shop/PackShop.h"
#include "flow/year/YearCycle.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "services/audio/AudioManager.h"
#include "ui/GameViewLayout.h"
#include "ui/UIManager.h"
#include "ui/book/PeifangView.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/PauseView.h"

namespace {

constexpr std::string_view kShort = "<color=#C83434>";
constexpr std::string_view kEnough = "<color=#58B64E>";
constexpr float kCountdownSeconds = 1;

std::string Counter(bool short_, const std::string& text) {
    return std::string(short_ ? kShort : kEnough) + text + "</color>";
}

std::string Counter(bool short_, int shown, int limit) {
    return Counter(short_, std::to_string(shown) + "/" + std::to_string(limit));
}

// Takes 0 to 99; 7 becomes 07.
void AppendTwoDigits(std::string& text, int value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

int CardsOnTable() {
    return static_cast<int>(EntityManager::Instance()->GoodIcons.size());
}

} // namespace

void GameView::Awake() {
    const auto refreshGoods = [this] {
        if (IsShown()) {
            SetGoods();
        }
    };
    _cardsChanged = EntityManager::Instance()->cardsChanged.Connect(refreshGoods);
    _packBought = PackShop::Instance()->packBought.Connect(refreshGoods);
    _taskCompleted = DataManager::Instance()->taskCompleted.Connect([this](int) {
        if (IsShown()) {
            SetTaskInfo();
        }
    });
}

void GameView::Update() {
    const engine::Camera& camera = gameObject().scene().GetCamera();
    if (camera.ScreenSize() != _laidOutFor) {
        _laidOutFor = camera.ScreenSize();
        LayOutGameView(*this, camera);
    }
}

void GameView::ShowView() {
    gameObject().SetActive(true);
}

void GameView::HideView() {
    StopCountdown();
    // A year end in progress belongs to the run being left.
    gameObject().scene().GetRoutines().Stop(_yearChange);
    gameObject().SetActive(false);
}

void GameView::Init() {
    yindaoInfo->text.clear();
    getBtn->gameObject().SetActive(false);
    SetData();
    // Cleared before SetPaused(false), which leaves time stopped while a year change is flagged.
    GameControll::Instance()->isYearChange = false;
    sellState = false;
    cardTips->SetActive(false);
    SetTaskInfo();
    SetGoods();
    SetPaused(false);
    speedText->text = GameControll::Instance()->GameSpeedText();
    StartCountdown();
}

void GameView::SetData() {
    const auto& kinds = Data().D_bagPrice.Sheet1;
    for (std::size_t i = 0; i < kinds.size() && !sellState && !GameControll::Instance()->isYearChange; ++i) {
        if (GameGoodIcons.size() < i + 1) {
            engine::GameObject& entry = gameObject().scene().Instantiate(_GameGoodIcon, shopList.Get());
            entry.name = "GameView.GameGoodIcons[" + std::to_string(i) + "]";
            GameGoodIcons.emplace_back(entry.GetComponent<GameGoodIcon>());
        }
        GameGoodIcon& entry = *GameGoodIcons[i];
        entry.gameObject().SetActive(true);
        entry.SetInfo(kinds[i], static_cast<int>(i));
        // The entry shows its pack's own picture.
        entry.goodIcon->sprite = {"icons", kinds[i]->res};
    }
    LayOutGameView(*this, gameObject().scene().GetCamera());
}

void GameView::SetGoods() {
    GameControll& controll = *GameControll::Instance();
    const int need = controll.GetNeedfood();
    const int held = controll.GetHasfood();
    goodNum1->text = Counter(held < need, "需" + std::to_string(need) + "/有" + std::to_string(held));
    const int count = CardsOnTable();
    const int limit = Data().GetYearCard(UserData().year);
    goodNum2->text = Counter(limit < count, count, limit);
    goodNum3->text = std::to_string(UserData().good3);
    SetHungerWarning();
}

void GameView::SetHungerWarning() {
    const GameControll& controll = *GameControll::Instance();
    const int hungry =
        UserData().yearTime <= hungerWarningSeconds && !controll.isYearChange
            ? HumansGoingHungry(controll.GetHumanNum(), controll.GetHasfood(), Data().GetYearSatiety(UserData().year))
            : 0;
    if (engine::GameObject* tips = hungerTips.Get()) {
        tips->SetActive(hungry > 0);
    }
    hungerText->text = hungry > 0 ? "食物不够：年末将有" + std::to_string(hungry) + "名弟子挨饿" : std::string();
}

void GameView::SetYear() {
    User& user = UserData();
    // A run saved as its year ran out goes below 0 here; it stops at the bound a stored run may hold.
    user.yearTime = AddClamped(user.yearTime, -1, -kMaxSeconds, kMaxSeconds);
    yearText->text = "第" + std::to_string(user.year) + "年";
    timeText->text = TimeToText(user.yearTime);
    loading->SetFillAmount(user.nowYearAllTime > 0 ? static_cast<float>(user.nowYearAllTime - user.yearTime) /
                                                         static_cast<float>(user.nowYearAllTime)
                                                   : 1.0f);
    if (user.yearTime <= 0) {
        gameObject().scene().GetTime().timeScale = 0;
        GameControll::Instance()->isYearChange = true;
        StopCountdown();
        _yearChange = gameObject().scene().GetRoutines().Start(*this, GameControll::Instance()->UpdateYear());
    }
    SetHungerWarning();
}

const std::string& GameView::TimeToText(int time) {
    static std::string stringBuilder;
    stringBuilder.clear();
    if (time < 0) {
        // Only a run saved during the year change comes back below zero, for its first tick.
        time = 0;
    }
    if (time >= 3600) {
        const int hours = time / 3600;
        if (hours < 10) {
            stringBuilder += '0';
        }
        stringBuilder += std::to_string(hours);
        stringBuilder += ':';
        // For 3725 the remainder 125 gives 2 minutes, padded to 02, and the text ends as 01:02:05.
        AppendTwoDigits(stringBuilder, time % 3600 / 60);
    } else {
        stringBuilder += std::to_string(time / 60);
    }
    stringBuilder += ':';
    AppendTwoDigits(stringBuilder, time % 60);
    return stringBuilder;
}

void GameView::NextYear() {
    // The new year gives time back, unless the player holds it still: paused or reading the recipe book.
    const UIManager* views = UIManager::Instance();
    const PeifangView* book = views != nullptr ? views->peifangView.Get() : nullptr;
    if (!isPause && (book == nullptr || !book->IsShown())) {
        GameControll::Instance()->RunAtChosenSpeed();
    }
    GameControll::Instance()->isYearChange = false;
    User& user = UserData();
    user.nowYearAllTime = user.yearTime = Data().GetYearTime(user.year);
    Data().SaveUserData();
    StartCountdown();
}

// The rule (how many cards are still over the limit, and when the year end may go on) is the year
// cycle's; the HUD shows the prompt it hands back.
void GameView::CardSellState() {
    GameControll::Instance()->yearCycle->CardSellState();
}

std::vector<engine::Rect> GameView::CoveredRects() const {
    return HudCover(*this, gameObject().scene().GetCamera());
}

void GameView::FollowYear(YearCycle& year) {
    _newYearBegun = year.newYearBegun.Connect([this] { NextYear(); });
    _sellPromptChanged = year.sellPromptChanged.Connect([this](const std::string& text) { ShowSellPrompt(text); });
}

void GameView::ShowSellPrompt(const std::string& text) {
    // While set, sellState also keeps SetData from touching the shop list.
    sellState = !text.empty();
    cardTips->SetActive(sellState);
    cardtipText->text = text;
}

void GameView::StopClick() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    SetPaused(!isPause);
    if (UIManager* views = UIManager::Instance(); isPause && views != nullptr && views->pauseView) {
        views->pauseView->ShowView();
    }
}

void GameView::SetPaused(bool paused) {
    isPause = paused;
    stopOn->SetActive(!paused);
    stopOff->SetActive(paused);
    if (paused) {
        gameObject().scene().GetTime().timeScale = 0;
    } else if (!GameControll::Instance()->isYearChange) {
        // A year being settled keeps the game still; the new year gives time back.
        GameControll::Instance()->RunAtChosenSpeed();
    }
}

void GameView::SpeedClick() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    GameControll& controll = *GameControll::Instance();
    controll.NextGameSpeed();
    if (engine::Label* label = speedText.Get()) {
        label->text = controll.GameSpeedText();
    }
}

void GameView::ShowPeifangView() {
    PeifangView* book = UIManager::Instance() != nullptr ? UIManager::Instance()->peifangView.Get() : nullptr;
    if (book == nullptr) {
        return;
    }
    book->gameObject().SetActive(true);
    book->SetInfo();
    AudioManager::Instance()->PlayEffect("sound/tanchuang", 0.6f);
    OpenBanner(*book);
}

void GameView::SetPeifangInfo(const std::string& _text) {
    peifangInfo->text = _text;
}

void GameView::SetTaskInfo() {
    const User& user = UserData();
    const TaskEntity* task =
        Data().D_taskList.Contains(user.nowTaskid) ? Data().D_taskList[user.nowTaskid].get() : nullptr;
    if (task == nullptr) {
        yindaoInfo->text.clear();
        getBtn->gameObject().SetActive(false);
        return;
    }
    yindaoInfo->text = task->taskDes + "\n奖励：灵石X" + std::to_string(task->reward);
    getBtn->gameObject().SetActive(std::find(user.overTaskid.begin(), user.overTaskid.end(), user.nowTaskid) !=
                                   user.overTaskid.end());
}

void GameView::GetTask() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    User& user = UserData();
    user.good3 = AddClamped(user.good3, Data().D_taskList[user.nowTaskid]->reward, 0, kMaxStones);
    user.nowTaskid = AddClamped(user.nowTaskid, 1, 0, kMaxTaskId + 1);
    user.getTaskid.push_back(user.nowTaskid);
    SetGoods();
    SetTaskInfo();
}

void GameView::StartCountdown() {
    StopCountdown();
    _countdown = gameObject().scene().GetRoutines().InvokeRepeating(
        *this, [this] { SetYear(); }, 0, kCountdownSeconds);
}

void GameView::StopCountdown() {
    gameObject().scene().GetRoutines().Stop(_countdown);
}
