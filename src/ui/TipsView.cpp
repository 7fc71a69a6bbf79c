#include "ui/TipsView.h"

#include "platform/widgets/Label.h"

void TipsView::ShowView(const std::string& _showText, bool isStart) {
    gameObject().SetActive(true);
    showText = _showText;
    yearText->text = _showText;
    yearText->maxVisibleCharacters = 0;
    tipText->text = isStart ? "新的一年开始了" : "结算";
}

engine::Routine TipsView::StartText() {
    const int characters = yearText->VisibleCharacterCount();
    // Counts from zero inclusive: three characters take four waits, about 0.6 seconds, before the
    // hold.
    for (int shown = 0; shown <= characters; ++shown) {
        yearText->maxVisibleCharacters = shown;
        co_await engine::WaitForSecondsRealtime(kCharacterSeconds);
    }
    co_await engine::WaitForSecondsRealtime(kHoldSeconds);
    gameObject().SetActive(false);
}

engine::Routine TipsView::PlayYearBanner(std::string title, bool isStart) {
    ShowView(title, isStart);
    co_await StartText();
}
