#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/widgets/Rect.h"

#include <span>
#include <vector>

/// What the room asks of the HUD above the table: the screen rects it covers now, in logical pixels;
/// none while the HUD is hidden.
class TableOverlay {
public:
    virtual ~TableOverlay() = default;
    virtual std::vector<engine::Rect> CoveredRects() const = 0;
};

/// Where on the table a card may come to rest: not on the sell zone and not under the HUD's panels and
/// buttons, with room above a card for its craft bar. New cards are put clear of those parts, a drop
/// leaves its cards clear of them and TableTidy eases resting cards out.
class TableRoom final : public engine::Component {
public:
    /// A part of the table in table units, lower left and upper right corners.
    struct Area {
        engine::Vec2 min;
        engine::Vec2 max;
    };

    engine::Ref<engine::GameObject> sellZone;
    /// The HUD, handed over when it is made; cards are kept from resting under what it covers.
    void SetOverlay(const TableOverlay& hud) { _hud = &hud; }
    /// The screen rects the HUD covers; none without a HUD.
    std::vector<engine::Rect> HudRects() const {
        return _hud != nullptr ? _hud->CoveredRects() : std::vector<engine::Rect>{};
    }

    /// The parts kept free now.
    std::vector<Area> KeptFree() const;
    /// Where a card (a stack's top card stands for its column) at `position` goes to lie clear of
    /// `areas`, moving as little as possible and staying inside the table; `position` itself when it
    /// is clear already or nothing is.
    engine::Vec3 ClearPosition(const engine::GameObject& card, engine::Vec3 position,
                               std::span<const Area> areas) const;
    /// Whether that card at `position` lies clear of `areas` and on the table.
    bool IsClearAt(const engine::GameObject& card, engine::Vec3 position, std::span<const Area> areas) const;
    /// Where a card (or a stack's top card) at `position` may rest, on the table (a position past its edge
    /// is first brought onto it): `position` when it is clear of the
    /// parts kept free (`keptFree`, as `KeptFree` gives them), else the nearest place clear of them and
    /// of the other cards, or, when there is no such place, clear of them alone.
    /// `claimed` are places other cards are on their way to.
    engine::Vec3 RestingPlace(const engine::GameObject& card, engine::Vec3 position, std::span<const Area> keptFree,
                              std::span<const Area> claimed = {}) const;
    /// The nearest place to `position` clear of `keptFree`, of `claimed` and of the other cards, or, when
    /// there is no such place, clear of `keptFree` alone.
    engine::Vec3 PlaceClearOfCards(const engine::GameObject& card, engine::Vec3 position,
                                   std::span<const Area> keptFree, std::span<const Area> claimed = {}) const;
    /// The box of the card's collider were the card at `position`.
    static Area BoxAt(const engine::GameObject& card, engine::Vec3 position);

    /// The same for a box that lies `boxOffset` from its position: the nearest position whose box
    /// overlaps no area and which lies within `tableHalfSize` of the table's centre.
    static engine::Vec2 NearestFree(engine::Vec2 position, engine::Vec2 boxOffset, engine::Vec2 boxSize,
                                    std::span<const Area> areas, engine::Vec2 tableHalfSize);
    /// The table under a screen rect as the table's home view shows it: panning or zooming the camera
    /// moves no card.
    static Area UnderScreenRect(const engine::Rect& rect, const engine::Camera& camera);

private:
    const TableOverlay* _hud = nullptr;
};
