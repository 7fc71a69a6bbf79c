#include "app/GameStart.h"

#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

#include <optional>

namespace app {

namespace {

constexpr std::string_view kExampleRun = "examples/example-run.json";

} // namespace

std::string StartGame(engine::Scene& scene, const engine::ResourceProvider& content, engine::SettingsStore& store,
                      const std::filesystem::path& loadRun) {
    TableScene table = BuildTableScene(scene);
    DataManager& data = *table.data;
    if (const TableLoadResult loaded = data.LoadTables(content); !loaded.Ok()) {
        return "游戏内容有误：" + loaded.Message();
    }
    if (!store.IsOpen()) {
        return "无法打开存档：" + store.OpenError();
    }
    data.settings = &store;

    std::optional<std::string> runText;
    if (!loadRun.empty()) {
        runText = engine::ReadWholeFile(loadRun);
        if (!runText) {
            return "cannot read the run " + loadRun.string();
        }
    } else if (!store.HasKey(DataManager::kUserKey)) {
        runText = content.Read(kExampleRun);
    }
    if (runText && !store.SetString(DataManager::kUserKey, *runText)) {
        return "cannot store the run to play (see the log)";
    }

    data.LoadSavedRun();
    if (!data.userData) {
        // The unreadable text was kept under "localUser.bad"; a fresh, empty run starts instead.
        if (!loadRun.empty()) {
            return "the run in " + loadRun.string() + " cannot be read (see the log)";
        }
        data.StartNewRun();
        return {};
    }
    data.ContinueRun();
    table.controll->Init();
    return {};
}

} // namespace app
