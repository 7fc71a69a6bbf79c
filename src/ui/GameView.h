#pragma once

#include "flow/TableRoom.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/ScopedConnection.h"
#include "ui/UiView.h"

#include <string>
#include <vector>

class GameGoodIcon;
class YearCycle;

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

/// The HUD over the table during a run: the year and its countdown, the food, card and spirit-stone
/// counters, the task chain with its claim button, the pinned recipe line, the sell prompt of the year
/// change, the pause and recipe-book buttons, and the shop list. It owns the year countdown.
class GameView final : public UiView, public TableOverlay {
public:
    engine::Ref<engine::Label> yindaoInfo;
    engine::Ref<engine::Label> peifangInfo;
    engine::Ref<engine::Label> goodNum1;
    engine::Ref<engine::Label> goodNum2;
    engine::Ref<engine::Label> goodNum3;
    /// From `hungerWarningSeconds` before the year end: how many humans the food on the table leaves hungry.
    engine::Ref<engine::GameObject> hungerTips;
    engine::Ref<engine::Label> hungerText;
    static constexpr int hungerWarningSeconds = 20;
    std::vector<engine::Ref<GameGoodIcon>> GameGoodIcons;
    /// The shop entry template, cloned into `shopList`.
    engine::Prefab _GameGoodIcon;
    engine::Ref<engine::GameObject> shopList;
    /// The panels the HUD moves when the screen changes its shape (with the counters' own labels).
    engine::Ref<engine::GameObject> taskPanel;
    engine::Ref<engine::GameObject> counters;
    /// The panels and round buttons over the table, which cards are kept from resting under (with the
    /// shop list's entries).
    std::vector<engine::Ref<engine::GameObject>> coverPanels;
    engine::Ref<engine::Button> peifangBtn;
    engine::Ref<engine::Button> stopBtn;
    /// The pace of play, 1x, 2x or 3x; each press goes to the next.
    engine::Ref<engine::Button> speedBtn;
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Image> loading;
    engine::Ref<engine::Label> yearText;
    engine::Ref<engine::Label> timeText;
    engine::Ref<engine::GameObject> cardTips;
    engine::Ref<engine::Label> cardtipText;
    bool sellState = false;
    engine::Ref<engine::GameObject> stopOn;
    engine::Ref<engine::GameObject> stopOff;
    bool isPause = false;

    std::string_view ViewName() const override { return "GameView"; }

    void Awake() override;
    /// Lays the HUD out again when the screen changed its size or shape.
    void Update() override;

    void ShowView();
    /// Also stops the year countdown.
    void HideView();
    /// Prepares the HUD for a run, new or continued, and starts the year countdown.
    void Init();
    /// Builds the shop list: one entry per pack kind, made once and reused by later runs.
    void SetData();
    void SetGoods();
    /// Shows or hides the hunger warning for the food and humans on the table now.
    void SetHungerWarning();
    /// One second of the year countdown.
    void SetYear();
    /// Seconds as "0:07", "10:05" or "01:02:05", built in one shared text: not re-entrant.
    static const std::string& TimeToText(int time);
    /// The next year's countdown, once the year change has begun the new year.
    void NextYear();
    /// The year cycle's sell prompt, brought up to date (the year cycle decides; the HUD shows).
    void CardSellState();
    /// The sell prompt of a year end over the card limit; an empty text hides it.
    void ShowSellPrompt(const std::string& text);
    /// The panels, round buttons and shop entries on the screen now.
    std::vector<engine::Rect> CoveredRects() const override;
    /// Hears the year cycle's new year and sell prompt from now on.
    void FollowYear(YearCycle& year);
    void StopClick();
    void SpeedClick();
    void ShowPeifangView();
    void SetPeifangInfo(const std::string& _text);
    void SetTaskInfo();
    void GetTask();

private:
    void StartCountdown();
    void StopCountdown();
    void SetPaused(bool paused);

    engine::Vec2 _laidOutFor{};
    engine::RoutineHandle _countdown;
    engine::RoutineHandle _yearChange;
    // The table's news, heard while the HUD is up; a run's start refreshes it whole.
    engine::ScopedConnection _cardsChanged;
    engine::ScopedConnection _packBought;
    engine::ScopedConnection _taskCompleted;
    engine::ScopedConnection _newYearBegun;
    engine::ScopedConnection _sellPromptChanged;
};
