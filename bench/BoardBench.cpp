// The table under load: 1,000 cards in 200 stacks of which 100 are crafting.

#include "BusyTable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::BusyTable;
using bench::kA;

void BoardFrame(benchmark::State& state) {
    BusyTable busy;
    for (auto _ : state) {
        busy.runner.Frames(1);
    }
    state.counters["cards"] = static_cast<double>(EntityManager::Instance()->GoodIcons.size());
}
BENCHMARK(BoardFrame)->Unit(benchmark::kMicrosecond);

void SaveUserData(benchmark::State& state) {
    BusyTable busy;
    for (auto _ : state) {
        busy.table.data->SaveUserData();
    }
    state.counters["bytes"] = static_cast<double>(busy.store->GetString(DataManager::kUserKey).size());
}
BENCHMARK(SaveUserData)->Unit(benchmark::kMicrosecond);

// Clearing the whole table and the frame that destroys it; twice the cards should cost about twice.
void ClearTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto busy = std::make_unique<BusyTable>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        EntityManager::Instance()->Dispose();
        busy->runner.Frames(1);
        state.PauseTiming();
        busy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ClearTable)->ArgName("stacks")->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// A drag that joins a lone card onto another, then one that takes it back: 2 x 8 frames, each ending in
// the drop query and a save.
void DragAndDropRoundTrip(benchmark::State& state) {
    BusyTable busy;
    engine::HeadlessRunner& runner = busy.runner;
    const engine::Vec2 home{20, 0};
    const engine::Vec2 target{23, 0};
    busy.table.controll->InitItem(busy.table.data->D_itemList[kA], {home.x, home.y, 0}, false, nullptr, nullptr);
    busy.table.controll->InitItem(busy.table.data->D_itemList[kA], {target.x, target.y, 0}, false, nullptr, nullptr);
    runner.Frames(1);
    const auto drag = [&runner](engine::Vec2 from, engine::Vec2 to) {
        runner.PressWorld(from);
        runner.Frames(1);
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            runner.MoveWorld({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            runner.Frames(1);
        }
        runner.Release();
        runner.Frames(1);
    };
    for (auto _ : state) {
        drag(home, target);
        // The joined card hangs 0.25 below the target; grab it by its lower edge.
        drag({target.x, target.y - 0.8f}, {home.x, home.y - 0.55f});
    }
    state.counters["frames"] = benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DragAndDropRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
