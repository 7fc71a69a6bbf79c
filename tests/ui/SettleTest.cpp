// A dealt table comes to rest soon after the last card lands and stays there: the bounce, the easing
// out from under the HUD and new cards made among resting ones do not keep one another going.

#include "CaseNames.h"
#include "HudFixture.h"

#include "platform/Random.h"
#include "ui/GameViewLayout.h"

#include <map>

namespace {

struct Deal {
    const char* what;
    int loneCards;
    int stacks;
};

void PrintTo(const Deal& deal, std::ostream* out) {
    *out << deal.what;
}

class SettleTest : public HudTest, public testing::WithParamInterface<Deal> {
protected:
    SettleTest() {
        runner.GetScene().GetCamera().SetScreenSize({1920, 1080});
        Frames(1);
    }

    using Places = std::map<const BasicEntity*, engine::Vec3>;

    Places Positions() {
        Places at;
        for (const auto& card : Entities().GoodIcons) {
            if (card) {
                at[card.Get()] = card->gameObject().GetPosition();
            }
        }
        return at;
    }

    static std::vector<int> MovedCards(const Places& before, const Places& after) {
        std::vector<int> moved;
        for (const auto& [card, at] : after) {
            if (const auto it = before.find(card); it == before.end() || it->second != at) {
                moved.push_back(card->ItemId());
            }
        }
        return moved;
    }

    /// Deals lone cards one every tenth of a second, each at a dealing point by a shop entry with a
    /// little scatter, as packs lying by the shop deal them, then lays stacks of two beside the panels.
    void DealNearTheHud(const Deal& deal) {
        const engine::Camera& camera = runner.GetScene().GetCamera();
        const std::vector<engine::Rect> cover = HudCover(Hud(), camera);
        constexpr std::size_t kFirstShopEntry = 6;
        engine::GameObject& point = runner.GetScene().CreateObject("DealingPoint");
        // Kinds that make nothing when they join their like.
        const int kinds[] = {kA, kB, kTool, kHerb, kFood};
        engine::Random scatter(3);
        for (int i = 0; i < deal.loneCards; ++i) {
            const engine::Rect& entry = cover.at(kFirstShopEntry + i % (cover.size() - kFirstShopEntry));
            engine::Vec3 at = camera.ScreenToWorld({entry.Center().x, entry.y - 20});
            at.x += static_cast<float>(scatter.Range(-50, 50)) / 100;
            at.y += static_cast<float>(scatter.Range(-50, 50)) / 100;
            point.SetPosition(at);
            BagEntity row;
            row.itemID = kinds[i % 5];
            Controll().InitGood(row, point);
            runner.Seconds(0.1);
        }
        for (int i = 0; i < deal.stacks; ++i) {
            const engine::Rect& panel = cover.at(static_cast<std::size_t>(i) % kFirstShopEntry);
            const engine::Vec3 below = camera.ScreenToWorld({panel.Center().x, panel.y + panel.h + 30});
            Stack({kB, kB}, {below.x + static_cast<float>(i / kFirstShopEntry) * 1.6f, below.y});
        }
    }
};

TEST_P(SettleTest, ADealtTableRestsWithinASecondAndStays) {
    DealNearTheHud(GetParam());
    runner.Seconds(1);
    Places rested = Positions();
    for (int frame = 0; frame < engine::HeadlessRunner::FramesIn(10); ++frame) {
        runner.Frames(1);
        const Places now = Positions();
        const std::vector<int> moved = MovedCards(rested, now);
        ASSERT_TRUE(moved.empty()) << moved.size() << " cards moved in frame " << frame << ", the first of kind "
                                   << moved.front();
        rested = now;
    }
    ExpectConsistent();
}

TEST_P(SettleTest, ACardMadeOnTheRestingTableMovesNoCardAtRest) {
    DealNearTheHud(GetParam());
    runner.Seconds(1);
    const Places rested = Positions();
    // Products come out beside their stack, wherever it stands; here on top of the crowd.
    for (const engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{-3, -2}, engine::Vec2{3, 2}}) {
        New(kProductAB, at);
    }
    runner.Seconds(2);
    Places now = Positions();
    std::erase_if(now, [&](const auto& entry) { return !rested.contains(entry.first); });
    EXPECT_TRUE(MovedCards(rested, now).empty());
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Deals, SettleTest,
                         testing::Values(Deal{"30LoneAnd10Stacks", 30, 10}, Deal{"100Lone", 100, 0},
                                         Deal{"300Lone", 300, 0}),
                         testing_cases::ByLabel());

} // namespace
