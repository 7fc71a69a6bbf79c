#include "flow/year/YearCycle.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/LooseMove.h"
#include "board/ParentEntity.h"
#include "data/DataManager.h"
#include "data/ValueRanges.h"
#include "flow/GameControll.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "services/audio/AudioManager.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Longer than kEatMoveSeconds, so that used-up food has arrived and been removed before the next
// human's turn.
constexpr float kWaitAfterEachHuman = 0.5f;
constexpr float kEatMoveSeconds = 0.3f;

EntityManager& Entities() {
    return *EntityManager::Instance();
}

std::string YearTitle() {
    return "第" + std::to_string(UserData().year) + "年";
}

int CardsOnTable() {
    return static_cast<int>(Entities().GoodIcons.size());
}

} // namespace

void YearCycle::Awake() {
    _savingRun = DataManager::Instance()->savingRun.Connect([this] { Data().yearEnd = Progress(); });
    _humansGone = Entities().humansGone.Connect([this] { ShowDialog(humanEndDue, "HumanEndView"); });
    _cardSold = Entities().cardSold.Connect([this] { CardSellState(); });
}

GameControll& YearCycle::Controll() const {
    return *gameObject().GetComponent<GameControll>();
}

engine::Routine YearCycle::UpdateYear() {
    _feeding = true;
    Controll().isYearChange = true;
    AllStopRate();
    Controll().killHuman.clear();
    // A run saved during its year end goes on from where it was saved.
    const std::optional<YearEndProgress> saved = Data().TakeYearEndToResume();
    if (saved) {
        ResumeFrom(*saved);
        if (_stage == YearEndProgress::Stage::startingYear) {
            _feeding = false;
            _newYear = gameObject().scene().GetRoutines().Start(Controll(), BeginYear(/*yearCounted=*/true));
            co_return;
        }
    }
    AudioManager::Instance()->PlayEffect("sound/jiesuan", 0.6f);
    co_await ShowYearBanner(false);

    if (!saved) {
        // The last human on the table eats first.
        _toFeed.clear();
        for (const auto& card : Entities().GoodIcons) {
            if (card && card->ItemType() == kTypeHuman) {
                _toFeed.insert(_toFeed.begin(), card);
            }
        }
        _stage = YearEndProgress::Stage::feeding;
    }
    const int satiety = Data().GetYearSatiety(UserData().year);
    while (!_toFeed.empty()) {
        // Out of the list before it eats: a save from now on must not feed it again.
        const engine::Ref<BasicEntity> next = _toFeed.front();
        _toFeed.erase(_toFeed.begin());
        BasicEntity* human = next.Get();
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
    _stage = YearEndProgress::Stage::deciding;
    _feeding = false;
    GetCanNextYear();
}

std::optional<YearEndProgress> YearCycle::Progress() const {
    if (!_stage && Controll().killHuman.empty()) {
        return std::nullopt;
    }
    YearEndProgress progress;
    progress.year = UserData().year;
    progress.stage = _stage.value_or(YearEndProgress::Stage::inYear);
    for (const auto& human : _toFeed) {
        if (human && !human->gameObject().IsDestroying()) {
            progress.toFeed.push_back(human->basicEntityInfo);
        }
    }
    for (const auto& food : _eatenUp) {
        if (food && !food->gameObject().IsDestroying() && food->D_attack <= 0) {
            progress.eatenUp.push_back(food->basicEntityInfo);
        }
    }
    for (const KillHumanInfo& dead : Controll().killHuman) {
        const engine::Vec3 at = dead._humanPosition;
        YearEndProgress::Dead saved{.card = {}, .starved = dead.starved};
        saved.card.ID = dead._humanItemEntity->ID;
        saved.card.x = at.x;
        saved.card.y = at.y;
        saved.card.z = at.z;
        saved.card.MaxAttack = dead.attack;
        saved.card.MaxHp = dead.hp;
        progress.dead.push_back(saved);
    }
    return progress;
}

void YearCycle::ResumeFrom(const YearEndProgress& saved) {
    engine::Log::Write("the run was saved during its year end; it goes on from there");
    _stage = saved.stage;
    const auto cardOf = [](const std::shared_ptr<BasicEntityInfo>& record) -> BasicEntity* {
        for (const auto& card : Entities().GoodIcons) {
            if (card && card->basicEntityInfo == record) {
                return card.Get();
            }
        }
        return nullptr;
    };
    _toFeed.clear();
    for (const auto& record : saved.toFeed) {
        if (BasicEntity* human = cardOf(record); human != nullptr && human->ItemType() == kTypeHuman) {
            _toFeed.emplace_back(human);
        }
    }
    // Eaten up on its way to the human when the run was saved: it is gone now.
    for (const auto& record : saved.eatenUp) {
        if (BasicEntity* food = cardOf(record);
            food != nullptr && food->ItemType() == kTypeFood && food->D_attack <= 0) {
            if (food->ParentEntityInfo() != nullptr) {
                Entities().SplitOneBasicEntity(*food);
            }
            food->DestoryGood();
        }
    }
    BringBackDead(saved.dead);
}

void YearCycle::BringBackDead(const std::vector<YearEndProgress::Dead>& dead) {
    for (const YearEndProgress::Dead& human : dead) {
        const BasicEntityInfo& card = human.card;
        if (const auto* kind = Data().D_itemList.Find(card.ID)) {
            Controll().killHuman.push_back({._humanPosition = {card.x, card.y, card.z},
                                            ._humanItemEntity = *kind,
                                            .attack = card.MaxAttack,
                                            .hp = card.MaxHp,
                                            .starved = human.starved});
        }
    }
}

void YearCycle::ResumeFallen() {
    if (Data().StageToResume() != YearEndProgress::Stage::inYear) {
        return; // a year end resumes when its year end starts again
    }
    const YearEndProgress saved = *Data().TakeYearEndToResume();
    engine::Log::Write("the run was saved with " + std::to_string(saved.dead.size()) +
                       " humans fallen in fights; they can still be brought back");
    Controll().killHuman.clear();
    BringBackDead(saved.dead);
    if (Controll().GetHumanNum() == 0 && !Controll().killHuman.empty()) {
        // The HUD comes up after the table is rebuilt; the offer goes over it, as it did when they fell.
        gameObject().scene().GetRoutines().Start(Controll(), OfferRevivalOnceShown());
    }
}

engine::Routine YearCycle::OfferRevivalOnceShown() {
    co_await engine::NextFrame();
    // Only while that run is still on the table and nobody has brought them back meanwhile.
    if (Data().IsRunInPlay() && Controll().GetHumanNum() == 0 && !Controll().killHuman.empty() &&
        !Controll().isYearChange) {
        // Time stands still under the offer, as the fight that felled the last of them left it: a year
        // running out beneath it would start a year end that forgets them.
        gameObject().scene().GetTime().timeScale = 0;
        ShowDialog(humanEndDue, "HumanEndView");
    }
}

void YearCycle::GetCanNextYear() {
    if (IsBusy()) {
        return;
    }
    GameControll& controll = Controll();
    if (Controll().GetHumanNum() > 0) {
        if (!controll.isMax && Data().GetYearCard(UserData().year) < CardsOnTable()) {
            engine::Log::Trace("卡牌数量不足");
            ShowDialog(cardEndDue, "CardEndView");
            return;
        }
        _newYear = gameObject().scene().GetRoutines().Start(controll, NextYear());
        return;
    }
    engine::Log::Trace("人类死完了");
    if (controll.killHuman.empty()) {
        ShowDialog(gameEndDue, "GameEndView");
    } else {
        ShowDialog(humanEndDue, "HumanEndView");
    }
}

void YearCycle::LeaveRun() {
    gameObject().scene().GetRoutines().Stop(_newYear);
    _feeding = false;
    _startingYear = false;
    ForgetProgress();
}

void YearCycle::ForgetProgress() {
    _stage.reset();
    _toFeed.clear();
    _eatenUp.clear();
}

// With 23 cards and a limit of 20 the prompt asks for 3 more sales. At the limit or below the
// prompt is cleared and a pending year change goes on.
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
    return BeginYear(/*yearCounted=*/false);
}

engine::Routine YearCycle::BeginYear(bool yearCounted) {
    _startingYear = true;
    User& user = UserData();
    if (!yearCounted) {
        user.year = AddClamped(user.year, 1, 1, kMaxYear);
    }
    _stage = YearEndProgress::Stage::startingYear;
    AudioManager::Instance()->PlayEffect("sound/start", 0.6f);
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
    // The year end is over: the save of the new year keeps nothing of it.
    ForgetProgress();
    StartNewYearClock();
    CardSellState();
}

engine::Routine YearCycle::ShowYearBanner(bool isStart) {
    if (_banner != nullptr) {
        co_await _banner->PlayYearBanner(YearTitle(), isStart);
    } else {
        engine::Log::Trace("TipsView: " + YearTitle() + (isStart ? " 新的一年开始了" : " 结算"));
    }
}

// With no HUD to count the year down, the new year still begins: time runs, the year's length is set
// and the run is saved, as the HUD's own new year does.
void YearCycle::StartNewYearClock() {
    if (!newYearBegun.Empty()) {
        newYearBegun();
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
    if (!Controll().HasRoomForCards(1)) {
        engine::Log::Write("the table is full: a new year's visitor stays away");
        return;
    }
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
        if (food->D_attack <= 0) {
            _eatenUp.emplace_back(food);
        }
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
    engine::Tween eating =
        gameObject().scene().GetTweens().Sequence(gameObject()).SetUpdate(engine::TimeMode::Unscaled);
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
    KillHumanInfo info{._humanPosition = at,
                       ._humanItemEntity = human.D_itemEntity,
                       .attack = human.D_MaxAttack,
                       .hp = human.D_MaxHp,
                       .starved = _feeding};
    ShowEffectCopy(Controll().disappearGoj, at);
    engine::Log::Trace("最大生命值 +" + std::to_string(human.D_MaxHp));
    Controll().killHuman.push_back(std::move(info));
    human.DestoryGood();
}

void YearCycle::RecoverHuman() {
    // The list is emptied before anyone is revived, so a second call brings nobody back twice.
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
    // Runs backwards, so erasing a dead stack does not shift the ones still to be visited.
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

void YearCycle::ShowDialog(const engine::CallbackList<>& due, std::string_view name) {
    if (!due.Empty()) {
        due();
        return;
    }
    // Until the dialog exists the game stays as it is, frozen, and the log says what would have opened.
    engine::Log::Trace(std::string(name) + ".ShowView");
}

void YearCycle::ShowSellPrompt(const std::string& text) const {
    if (!sellPromptChanged.Empty()) {
        sellPromptChanged(text);
    } else if (!text.empty()) {
        engine::Log::Trace("GameView.cardTips: " + text);
    }
}
