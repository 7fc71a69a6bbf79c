#include "flow/year/YearCycle.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/LooseMove.h"
#include "board/ParentEntity.h"
#include "flow/GameControll.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "services/audio/AudioManager.h"
#include "services/events/GameEvents.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr float kWaitAfterEachHuman = 0.5f;
constexpr float kEatMoveSeconds = 0.3f;

EntityManager& Entities() { return *EntityManager::GetInstance(); }

std::string YearTitle() { return "第" + std::to_string(UserData().year) + "年"; }

int CardsOnTable() { return static_cast<int>(Entities().GoodIcons.size()); }

} // namespace

void YearCycle::Awake() {
    _humansGone = GameEvents::Instance()->humansGone.Connect([this] { ShowDialog(views.showHumanEnd, "HumanEndView"); });
    _sellStateChanged = GameEvents::Instance()->sellStateChanged.Connect([this] { CardSellState(); });
}

GameControll& YearCycle::Controll() const { return *gameObject().GetComponent<GameControll>(); }

engine::Routine YearCycle::UpdateYear() {
    _feeding = true;
    Controll().isYearChange = true;
    AllStopRate();
    Controll().killHuman.clear();
    AudioManager::GetInstance()->PlayEffect("sound/jiesuan", 0.6f);
    co_await ShowYearBanner(false);

    std::vector<engine::Ref<BasicEntity>> humans;
    for (const auto& card : Entities().GoodIcons) {
        if (card && card->ItemType() == kHumanType) {
            humans.push_back(card);
        }
    }
    const int satiety = Data().GetYearSatiety(UserData().year);
    // The last human on the table eats first.
    for (auto it = humans.rbegin(); it != humans.rend(); ++it) {
        BasicEntity* human = it->Get();
        if (human == nullptr || human->gameObject().IsDestroying()) {
            continue;
        }
        if (Controll().GetHasfood() < satiety) {
            KillHuman(*human);
        } else {
            DepleteFood(satiety, *human);
        }
        co_await engine::WaitForSecondsRealtime(kWaitAfterEachHuman);
    }
    _feeding = false;
    GetCanNextYear();
}

void YearCycle::GetCanNextYear() {
    if (IsBusy()) {
        return;
    }
    GameControll& controll = Controll();
    if (Controll().GetHumanNum() > 0) {
        if (!controll.isMax && Data().GetYearCard(UserData().year) < CardsOnTable()) {
            engine::Log::Trace("卡牌数量不足");
            ShowDialog(views.showCardEnd, "CardEndView");
            return;
        }
        _newYear = gameObject().scene().GetRoutines().Start(controll, NextYear());
        return;
    }
    engine::Log::Trace("人类死完了");
    if (controll.killHuman.empty()) {
        ShowDialog(views.showGameEnd, "GameEndView");
    } else {
        ShowDialog(views.showHumanEnd, "HumanEndView");
    }
}

void YearCycle::LeaveRun() {
    gameObject().scene().GetRoutines().Stop(_newYear);
    _feeding = false;
    _startingYear = false;
}

void YearCycle::CardSellState() {
    const int over = CardsOnTable() - Data().GetYearCard(UserData().year);
    if (!Controll().isYearChange || over <= 0) {
        ShowSellPrompt({});
        if (Controll().isYearChange) {
            GetCanNextYear();
        }
        return;
    }
    ShowSellPrompt("出售<color=red>" + std::to_string(over) + "</color>张卡牌后可继续");
}

engine::Routine YearCycle::NextYear() {
    _startingYear = true;
    User& user = UserData();
    user.year += 1;
    AudioManager::GetInstance()->PlayEffect("sound/start", 0.6f);
    co_await ShowYearBanner(true);

    const int year = user.year;
    if (const int every = Data().GetYeartradingRowTimes(year); every != 0 && year % every == 0) {
        MakeAtTradingPosition(kItemTrader);
    }
    if (const int every = Data().GetYeargodTimes(year); every != 0 && year % every == 0) {
        MakeAtTradingPosition(Data().GetYeargodId(year));
    }
    AllStartRate();
    _startingYear = false;
    StartNewYearClock();
    GameEvents::Instance()->sellStateChanged();
}

engine::Routine YearCycle::ShowYearBanner(bool isStart) {
    if (views.showYearBanner) {
        co_await views.showYearBanner(YearTitle(), isStart);
    } else {
        engine::Log::Trace("TipsView: " + YearTitle() + (isStart ? " 新的一年开始了" : " 结算"));
    }
}

// With no HUD to count the year down, the new year still begins: time runs, the year's length is set
// and the run is saved, as the HUD's own new year does.
void YearCycle::StartNewYearClock() {
    if (views.nextYear) {
        views.nextYear();
        return;
    }
    engine::Log::Trace("GameView.NextYear");
    Controll().RunAtChosenSpeed();
    Controll().isYearChange = false;
    User& user = UserData();
    user.nowYearAllTime = user.yearTime = Data().GetYearTime(user.year);
    Data().SaveUserData();
}

// Any trading position but the last, unless there is only one.
void YearCycle::MakeAtTradingPosition(int itemId) {
    const auto& positions = Controll().tradingpos;
    const int count = static_cast<int>(positions.size());
    const int index = count > 1 ? Controll()._random.Range(0, count - 1) : 0;
    Controll().InitItem(Data().D_itemList[itemId], positions.at(static_cast<std::size_t>(index))->GetPosition(), false,
                        nullptr, nullptr);
}

void YearCycle::DepleteFood(int satiety, BasicEntity& human) {
    engine::Log::Trace("需要消耗的食物数量:" + std::to_string(satiety));
    int need = satiety;
    std::vector<engine::Ref<BasicEntity>> eaten;
    const auto cards = Entities().GoodIcons;
    for (const auto& ref : cards) {
        if (need <= 0) {
            break;
        }
        BasicEntity* food = ref.Get();
        if (food == nullptr || food->ItemType() != kTypeFood) {
            continue;
        }
        need -= food->D_attack;
        food->SetD_attackValue(-need);
        eaten.emplace_back(food);
        if (food->ParentEntityInfo() != nullptr) {
            Entities().SplitOneBasicEntity(*food);
        }
    }

    const engine::Vec3 at = human.gameObject().GetPosition();
    // Used-up food goes once it has reached the human; food with some left stays where it moved.
    auto finish = [this, eaten, at] {
        for (auto it = eaten.rbegin(); it != eaten.rend(); ++it) {
            if (BasicEntity* food = it->Get(); food != nullptr && food->D_attack <= 0) {
                // The pointer works during the year end: the player may have stacked the food on its way.
                if (food->ParentEntityInfo() != nullptr) {
                    Entities().SplitOneBasicEntity(*food);
                }
                food->DestoryGood();
            }
        }
        ShowEffectCopy(Controll().eatGoj, at);
    };
    if (eaten.empty()) {
        finish();
        return;
    }
    engine::Tween eating = gameObject().scene().GetTweens().Sequence(gameObject()).SetUpdate(engine::TimeMode::Unscaled);
    for (const auto& food : eaten) {
        // Food the player picks up or stacks on its way is theirs to place and stays theirs.
        eating.Insert(0, MoveWhileLoose(*food, at, kEatMoveSeconds));
    }
    eating.OnComplete(finish);
}

void YearCycle::KillHuman(BasicEntity& human) {
    if (human.ParentEntityInfo() != nullptr) {
        Entities().SplitOneBasicEntity(human);
    }
    const engine::Vec3 at = human.gameObject().GetPosition();
    KillHumanInfo info{._humanPosition = at, ._humanItemEntity = human.D_itemEntity, .attack = human.D_MaxAttack, .hp = human.D_MaxHp,
                      .starved = _feeding};
    ShowEffectCopy(Controll().disappearGoj, at);
    engine::Log::Trace("最大生命值 +" + std::to_string(human.D_MaxHp));
    Controll().killHuman.push_back(std::move(info));
    human.DestoryGood();
}

void YearCycle::RecoverHuman() {
    const std::vector<KillHumanInfo> dead = std::exchange(Controll().killHuman, {});
    for (const KillHumanInfo& info : dead) {
        BasicEntity& card = Controll().InitItem(info._humanItemEntity, info._humanPosition, false, nullptr, nullptr);
        card.SetMaxValue(info.attack, info.hp);
    }
}

void YearCycle::AllStopRate() {
    for (const auto& card : Entities().GoodIcons) {
        if (card) {
            card->StopRate();
        }
    }
}

void YearCycle::AllStartRate() {
    auto& stacks = Entities().ItemSParents;
    for (std::size_t i = stacks.size(); i-- > 0;) {
        ParentEntity* stack = stacks[i].Get();
        if (stack == nullptr || stack->IsDisposed()) {
            stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        stack->SetState();
    }
}

void YearCycle::ShowEffectCopy(const engine::Prefab& effect, engine::Vec3 at) {
    engine::GameObject& copy = gameObject().scene().Instantiate(effect, Controll().gamecontent.Get());
    copy.SetPosition(at);
    copy.SetActive(true);
}

void YearCycle::ShowDialog(const std::function<void()>& show, std::string_view name) const {
    if (show) {
        show();
        return;
    }
    // Until the dialog exists the game stays as it is, frozen, and the log says what would have opened.
    engine::Log::Trace(std::string(name) + ".ShowView");
}

void YearCycle::ShowSellPrompt(const std::string& text) const {
    if (views.showSellPrompt) {
        views.showSellPrompt(text);
    } else if (!text.empty()) {
        engine::Log::Trace("GameView.cardTips: " + text);
    }
}
