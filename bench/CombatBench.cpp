// Enemies on a busy table: 20 enemies among 500 cards in 100 stacks, half of them crafting.

#include "BusyTable.h"

#include <benchmark/benchmark.h>

namespace {

using bench::BusyTable;

constexpr int kEnemy = 950;
constexpr int kEnemies = 20;
constexpr int kStacks = 100;

void AddEnemies(BusyTable& busy, float y) {
    for (int i = 0; i < kEnemies; ++i) {
        busy.table.controll->InitItem(busy.table.data->D_itemList[kEnemy], {static_cast<float>(i) * 1.6f - 16, y, 0},
                                      false, nullptr, nullptr);
    }
    busy.runner.Frames(1);
}

// Every enemy has its human and steps toward it every three seconds; they start 70 units away, far
// enough that none reaches a human within a run of the benchmark.
void HuntingFrame(benchmark::State& state) {
    BusyTable busy(kStacks);
    AddEnemies(busy, -85);
    for (auto _ : state) {
        busy.runner.Frames(1);
    }
    state.counters["cards"] = static_cast<double>(EntityManager::Instance()->GoodIcons.size());
}
BENCHMARK(HuntingFrame)->Unit(benchmark::kMicrosecond);

// No human on the table: every enemy walks the whole table in search of one, every frame. The humans'
// places are taken by lone cards, so the table still holds 500 cards besides the enemies.
void SearchingFrameWithNoHuman(benchmark::State& state) {
    BusyTable busy(kStacks);
    std::vector<BasicEntity*> humans;
    for (const auto& card : EntityManager::Instance()->GoodIcons) {
        if (card->isHuman) {
            humans.push_back(card.Get());
        }
    }
    for (std::size_t i = 0; i < humans.size(); ++i) {
        humans[i]->DestoryGood();
        busy.table.controll->InitItem(busy.table.data->D_itemList[bench::kA],
                                      {static_cast<float>(i % 30) * 1.6f - 24, 40 + static_cast<float>(i / 30) * 2, 0},
                                      false, nullptr, nullptr);
    }
    AddEnemies(busy, -85);
    for (auto _ : state) {
        busy.runner.Frames(1);
    }
    state.counters["cards"] = static_cast<double>(EntityManager::Instance()->GoodIcons.size());
}
BENCHMARK(SearchingFrameWithNoHuman)->Unit(benchmark::kMicrosecond);

} // namespace
