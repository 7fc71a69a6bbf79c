#pragma once

#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string>
#include <string_view>

/// A warning badge in a card's top-left corner: a human idle for a while, a producer on its last use.
enum class CardMarker { None, Idle, LastUse };

namespace engine {
class Label;
class Image;
class SpriteRenderer;
class Canvas;
} // namespace engine

/// The visible parts of a card: frame, picture, title, the two number boxes, the craft bar and the
/// fight marker. It remembers what it shows, so the rules and the headless driver can read it back
/// whether or not a renderer draws it.
class CardFace {
public:
    engine::Ref<engine::SpriteRenderer> frame;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Label> T_Name;
    engine::Ref<engine::Label> T_price;
    engine::Ref<engine::Label> T_hpValue;
    engine::Ref<engine::GameObject> g_price;
    engine::Ref<engine::GameObject> g_hp;
    engine::Ref<engine::GameObject> loadingrect;
    engine::Ref<engine::Image> loading;
    engine::Ref<engine::Label> T_loadingTime;
    /// A producer's uses left, on a plate between the two numbers.
    engine::Ref<engine::GameObject> g_uses;
    engine::Ref<engine::Label> T_uses;
    engine::Ref<engine::GameObject> fightgoj;
    engine::Ref<engine::Label> redText;
    engine::Ref<engine::GameObject> g_marker;
    engine::Ref<engine::Label> T_marker;

    void ShowName(const std::string& name);
    void ShowPrice(int value);
    void ShowHp(int value);
    void SetPriceVisible(bool visible);
    void SetHpVisible(bool visible);
    /// "8次"; a negative count hides the plate (the card is no producer).
    void ShowUses(int usesLeft);
    void SetPicture(const std::string& spriteName);
    void SetFrame(std::string_view spriteName);
    /// The bar shows the fraction of the craft left and, beside it, the whole seconds left.
    void ShowLoading(float fill, float secondsLeft);
    void HideLoading();
    void SetFightVisible(bool visible);
    /// "闲" for an idle human, "末" for a producer's last use; None hides the badge.
    void ShowMarker(CardMarker marker);
    CardMarker Marker() const { return _marker; }

    /// Frame and canvas always carry the same sorting order.
    void SetSortingOrder(int order);
    int SortingOrder() const { return _sortingOrder; }
    bool LoadingVisible() const { return _loadingVisible; }
    /// "12秒": what the bar writes beside itself.
    static std::string SecondsText(float secondsLeft);

private:
    int _sortingOrder = 0;
    CardMarker _marker = CardMarker::None;
    bool _loadingVisible = false;
};
