// The table under load: 1,000 cards in 200 stacks of which 100 are crafting.

#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kHuman = 10101;
constexpr int kA = 100;
constexpr int kB = 200;

struct BusyTable {
    std::filesystem::path storeFile = std::filesystem::temp_directory_path() / "xianxia-board-bench.db";
    std::unique_ptr<engine::SettingsStore> store;
    engine::HeadlessRunner runner;
    TableScene table;

    BusyTable() {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::remove(storeFile);
        store = std::make_unique<engine::SettingsStore>(storeFile);
        table = BuildTableScene(runner.GetScene());
        (void)table.data->LoadTables(engine::FileResources(XIANXIA_BENCH_FIXTURES));
        table.data->settings = store.get();
        table.data->StartNewRun();
        // A table far larger than the screen, so that the stacks lie apart.
        table.controll->tableHalfSize = {100, 100};
        // Crafting stacks [A, B, H, H, H] (a recipe of a very long time) and idle ones [A, B, A, B, A],
        // spaced so that no two touch.
        for (int i = 0; i < 200; ++i) {
            const engine::Vec2 at{static_cast<float>(i % 20) * 1.6f - 16, static_cast<float>(i / 20) * 2.6f - 13};
            const bool crafting = i % 2 == 0;
            const std::vector<int> ids = crafting ? std::vector<int>{kA, kB, kHuman, kHuman, kHuman}
                                                  : std::vector<int>{kA, kB, kA, kB, kA};
            std::vector<engine::Ref<BasicEntity>> cards;
            for (int id : ids) {
                cards.emplace_back(table.controll->InitItem(table.data->D_itemList[id], engine::Vec3(at), false, nullptr, nullptr));
            }
            EntityManager::GetInstance()->SetListBasicToParent(cards, nullptr);
        }
        table.controll->SetSimulated(false);
        runner.Frames(2);
    }
    ~BusyTable() {
        table = {};
        std::filesystem::remove(storeFile);
    }
};

void BoardFrame(benchmark::State& state) {
    BusyTable busy;
    for (auto _ : state) {
        busy.runner.Frames(1);
    }
    state.counters["cards"] = static_cast<double>(EntityManager::GetInstance()->GoodIcons.size());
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
