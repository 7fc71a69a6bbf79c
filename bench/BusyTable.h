#pragma once

// The table under load: stacks of five cards, every other one crafting a recipe of a very long time.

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

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

inline constexpr int kHuman = 10101;
inline constexpr int kA = 100;
inline constexpr int kB = 200;
inline constexpr int kCardsPerStack = 5;

/// Where the benchmarks keep their files: the temporary folder, on the disk the game's own store
/// would use, so that durable writes cost what they cost there. Named by process, so that two runs at
/// once on a shared machine do not take each other's files.
inline std::filesystem::path BenchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("xianxia-bench-" + std::to_string(getpid()) + "-" + name);
}

struct BusyTable {
    std::filesystem::path storeFile = BenchFile("board.db");
    std::unique_ptr<engine::SettingsStore> store;
    engine::HeadlessRunner runner;
    TableScene table;

    /// `stacks` stacks of five: crafting [A, B, H, H, H] and idle [A, B, A, B, A] by turns, 20 to a row,
    /// spaced so that no two touch.
    explicit BusyTable(int stacks = 200) {
        engine::Log::SetEchoToStderr(false);
        std::filesystem::remove(storeFile);
        store = std::make_unique<engine::SettingsStore>(storeFile);
        table = BuildTableScene(runner.GetScene());
        (void)table.data->LoadTables(engine::FileResources(XIANXIA_BENCH_FIXTURES));
        table.data->settings = store.get();
        table.data->StartNewRun();
        // A table far larger than the screen, so that the stacks lie apart.
        table.controll->tableHalfSize = {100, 100};
        for (int i = 0; i < stacks; ++i) {
            const engine::Vec2 at{static_cast<float>(i % 20) * 1.6f - 16, static_cast<float>(i / 20) * 2.6f - 13};
            const bool crafting = i % 2 == 0;
            const std::vector<int> ids =
                crafting ? std::vector<int>{kA, kB, kHuman, kHuman, kHuman} : std::vector<int>{kA, kB, kA, kB, kA};
            std::vector<engine::Ref<BasicEntity>> cards;
            for (int id : ids) {
                cards.emplace_back(
                    table.controll->InitItem(table.data->D_itemList[id], engine::Vec3(at), false, nullptr, nullptr));
            }
            EntityManager::Instance()->SetListBasicToParent(cards, nullptr);
        }
        table.controll->SetSimulated(false);
        runner.Frames(2);
    }
    ~BusyTable() {
        table = {};
        store.reset();
        std::filesystem::remove(storeFile);
    }
};

} // namespace bench
