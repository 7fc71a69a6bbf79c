#include "board/CardFace.h"

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void ShowText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* target = label.Get()) {
        target->text = std::move(text);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

} // namespace

void CardFace::ShowName(const std::string& name) {
    ShowText(T_Name, name);
}
void CardFace::ShowPrice(int value) {
    ShowText(T_price, std::to_string(value));
}
void CardFace::ShowHp(int value) {
    ShowText(T_hpValue, std::to_string(value));
}
void CardFace::SetPriceVisible(bool visible) {
    SetShown(g_price, visible);
}
void CardFace::SetHpVisible(bool visible) {
    SetShown(g_hp, visible);
}
void CardFace::SetFightVisible(bool visible) {
    SetShown(fightgoj, visible);
}

// Zero still counts as a producer: 0 shows "0次", while -1 hides the plate and leaves its old text
// untouched.
void CardFace::ShowUses(int usesLeft) {
    SetShown(g_uses, usesLeft >= 0);
    if (usesLeft >= 0) {
        ShowText(T_uses, std::to_string(usesLeft) + "次");
    }
}

void CardFace::ShowMarker(CardMarker marker) {
    if (marker == _marker) {
        return;
    }
    _marker = marker;
    SetShown(g_marker, marker != CardMarker::None);
    ShowText(T_marker, marker == CardMarker::Idle ? "闲" : marker == CardMarker::LastUse ? "末" : "");
}

void CardFace::SetPicture(const std::string& spriteName) {
    if (engine::Image* image = picture.Get()) {
        image->sprite = {"icons", spriteName};
    }
}

void CardFace::SetFrame(std::string_view spriteName) {
    if (engine::SpriteRenderer* renderer = frame.Get()) {
        renderer->sprite = {"cards", std::string(spriteName)};
    }
}

// Rounds up, so the text reaches zero only when the time has run out: 2.1 gives "3秒", 0.2 gives
// "1秒", and a negative rest is raised to 0 and gives "0秒".
std::string CardFace::SecondsText(float secondsLeft) {
    return std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)))) + "秒";
}

void CardFace::ShowLoading(float fill, float secondsLeft) {
    ShowText(T_loadingTime, SecondsText(secondsLeft));
    _loadingVisible = true;
    SetShown(loadingrect, true);
    if (engine::Image* image = loading.Get()) {
        image->SetFillAmount(fill);
    }
}

void CardFace::HideLoading() {
    _loadingVisible = false;
    SetShown(loadingrect, false);
}

// The field is set before the widgets, so SortingOrder() answers correctly even with no frame or
// canvas.
void CardFace::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (engine::SpriteRenderer* renderer = frame.Get()) {
        renderer->sortingOrder = order;
    }
    if (engine::Canvas* layer = canvas.Get()) {
        layer->sortingOrder = order;
    }
}
