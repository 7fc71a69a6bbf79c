#include "flow/TableSpread.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Room left between spread cards, so that they do not touch and start a bounce.
constexpr float kGap = 0.05f;
// Side of the cells the boxes are filed under, about a card.
constexpr float kCell = 1.5f;

struct Box {
    engine::Vec2 min;
    engine::Vec2 max;

    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool HoldsMiddleOf(const Box& other) const {
        const engine::Vec2 middle = (other.min + other.max) * 0.5f;
        return middle.x > min.x && middle.x < max.x && middle.y > min.y && middle.y < max.y;
    }
};

/// The boxes laid so far, filed by the cells they cover.
class LaidBoxes {
public:
    template <class Test>
    bool Any(const Box& box, Test test) const {
        bool found = false;
        ForCells(box, [&](std::int64_t cell) {
            if (const auto it = _cells.find(cell); !found && it != _cells.end()) {
                for (const std::size_t index : it->second) {
                    if (test(_boxes[index])) {
                        found = true;
                        return;
                    }
                }
            }
        });
        return found;
    }

    void Add(const Box& box) {
        ForCells(box, [&](std::int64_t cell) { _cells[cell].push_back(_boxes.size()); });
        _boxes.push_back(box);
    }

private:
    template <class Visit>
    static void ForCells(const Box& box, Visit visit) {
        const auto first = engine::Vec2{std::floor(box.min.x / kCell), std::floor(box.min.y / kCell)};
        const auto last = engine::Vec2{std::floor(box.max.x / kCell), std::floor(box.max.y / kCell)};
        for (float x = first.x; x <= last.x; ++x) {
            for (float y = first.y; y <= last.y; ++y) {
                visit((static_cast<std::int64_t>(x) << 32) ^ (static_cast<std::int64_t>(y) & 0xffffffff));
            }
        }
    }

    std::vector<Box> _boxes;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> _cells;
};

/// The k-th point of a square spiral around (0, 0): the middle, then ring after ring.
std::pair<int, int> SpiralPoint(int k) {
    if (k == 0) {
        return {0, 0};
    }
    int ring = 1;
    while ((2 * ring + 1) * (2 * ring + 1) <= k) {
        ++ring;
    }
    const int along = k - (2 * ring - 1) * (2 * ring - 1);
    const int side = along / (2 * ring);
    const int step = along % (2 * ring);
    switch (side) {
    case 0:
        return {ring, -ring + 1 + step};
    case 1:
        return {ring - 1 - step, ring};
    case 2:
        return {-ring, ring - 1 - step};
    default:
        return {-ring + 1 + step, -ring};
    }
}

Box BoxOf(const engine::GameObject& card, engine::Vec2 position) {
    const auto* collider = card.GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 centre = position + collider->GetOffset();
    const engine::Vec2 half = collider->GetSize() * 0.5f;
    return {centre - half, centre + half};
}

bool OnTable(engine::Vec2 p, engine::Vec2 tableHalfSize) {
    return std::abs(p.x) <= tableHalfSize.x && std::abs(p.y) <= tableHalfSize.y;
}

/// The places on the table of a grid around one spot, nearest rings first, and how many of them the
/// cards moved from that spot have taken, so that a pile of n cards on one spot costs n searches, not
/// n squared.
struct Spiral {
    std::vector<engine::Vec2> places;
    std::size_t taken = 0;

    Spiral(engine::Vec2 from, engine::Vec2 step, engine::Vec2 tableHalfSize) {
        // Enough rings to reach every corner of the table from anywhere on it.
        const int rings = static_cast<int>(
            std::max(std::ceil(2 * tableHalfSize.x / step.x), std::ceil(2 * tableHalfSize.y / step.y)));
        for (int k = 0; k < (2 * rings + 1) * (2 * rings + 1); ++k) {
            const auto [i, j] = SpiralPoint(k);
            const engine::Vec2 at = from + engine::Vec2{static_cast<float>(i) * step.x, static_cast<float>(j) * step.y};
            if (OnTable(at, tableHalfSize)) {
                places.push_back(at);
            }
        }
    }
};

} // namespace

void SpreadPiledCards(std::span<engine::GameObject* const> cards, engine::Vec2 tableHalfSize) {
    LaidBoxes laid;
    std::map<std::pair<float, float>, Spiral> spirals;
    std::size_t full = 0; // cards for which no clear place was left
    for (engine::GameObject* card : cards) {
        if (card->GetComponent<engine::BoxCollider2D>() == nullptr) {
            continue;
        }
        const engine::Vec2 from = card->GetPosition().XY();
        const Box box = BoxOf(*card, from);
        engine::Vec2 at = from;
        if (laid.Any(box, [&](const Box& other) { return other.HoldsMiddleOf(box) || box.HoldsMiddleOf(other); })) {
            const engine::Vec2 step = box.max - box.min + engine::Vec2{kGap, kGap};
            Spiral& spiral = spirals.try_emplace({from.x, from.y}, from, step, tableHalfSize).first->second;
            std::optional<engine::Vec2> clear;
            while (!clear && spiral.taken < spiral.places.size()) {
                const engine::Vec2 place = spiral.places[spiral.taken++];
                const Box there = BoxOf(*card, place);
                if (!laid.Any(there, [&](const Box& other) { return other.Overlaps(there); })) {
                    clear = place;
                }
            }
            if (clear) {
                at = *clear;
                card->SetPosition({at.x, at.y, card->GetPosition().z});
            } else if (!spiral.places.empty()) {
                // No clear place is left: the rest are dealt out over the grid, a few to a place, and
                // lie still there, as physics would take each pile's cards pair by pair.
                at = spiral.places[full++ % spiral.places.size()];
                if (auto* body = card->GetComponent<engine::Rigidbody2D>()) {
                    body->RestAt({at.x, at.y, card->GetPosition().z});
                } else {
                    card->SetPosition({at.x, at.y, card->GetPosition().z});
                }
            }
        }
        laid.Add(BoxOf(*card, at));
    }
}
