#include "app/GameStart.h"

#include "data/ContentCheck.h"
#include "data/DataManager.h"
#include "data/SaveJson.h"
#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "services/audio/AudioManager.h"
#include "services/events/GameEvents.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/UiScene.h"
#include "ui/start/LoginView.h"
#include "ui/start/StartScreen.h"
#include "ui/start/StartSettings.h"

#include <optional>

namespace app {

namespace {

constexpr std::string_view kExampleRun = "examples/example-run.json";
constexpr std::string_view kBackupSuffix = ".backup";

/// Why the run in `file` cannot be played, for the player; empty when it can. Read, checked and only
/// then stored, so a broken file never replaces the stored run.
std::string StoreRunFromFile(DataManager& data, engine::SettingsStore& store, const std::filesystem::path& file) {
    const engine::Result<std::string> text = engine::ReadWholeFile(file, kMaxSaveTextBytes);
    if (!text) {
        engine::Log::Write("the run cannot be loaded: " + text.Error());
        return "无法读取存档文件：" + file.string();
    }
    SaveTextRead<User> read = ReadSaveText<User>(*text);
    if (!read) {
        engine::Log::Write("the run in " + file.string() + " cannot be read: " + read.Error());
        return "存档文件已损坏，无法读取：" + file.string();
    }
    if (const SavedRunFit fit = FitToTables(**read, data); !fit.refused.empty()) {
        engine::Log::Write("the run in " + file.string() + " " + fit.refused);
        return "存档过大，无法游玩（最多" + std::to_string(kMaxCardsInRun) + "张卡牌）：" + file.string();
    }
    const std::string userKey(DataManager::kUserKey);
    std::string backup;
    if (const engine::StoredValue replaced = store.Read(userKey); replaced.state != engine::StoredState::Absent) {
        backup = data.KeepCopy(userKey, kBackupSuffix);
        if (backup.empty()) {
            return "无法备份当前存档，没有载入新的存档（详见日志）";
        }
    }
    // A run loaded from a file can be played on, whatever became of the run it replaces.
    if (!store.Commit(engine::SettingsWrite().SetString(userKey, *text).Delete(std::string(DataManager::kRunEndedKey))).committed) {
        return "无法写入存档（详见日志）";
    }
    engine::Log::Write("stored the run from " + file.string() + " under \"" + userKey + "\"" +
                       (backup.empty() ? std::string(", which was empty")
                                       : "; the run it replaces is kept under \"" + backup + "\""));
    return {};
}

/// What the player reads when the content is broken: where, in words the player can read. The
/// designer's message is in the log, and `--check-content` lists every problem.
std::string ContentRefusal(const ContentProblem& first, int count) {
    std::string where = first.file;
    if (first.row > 0) {
        where += " 第" + std::to_string(first.row) + "行";
    }
    const std::string more = count > 1 ? "等" + std::to_string(count) + "处" : "";
    return "游戏内容有误（" + where + more + "），游戏无法开始。请重新安装游戏。";
}

/// The checks on the rows that loading does not make: errors refuse the start, warnings are logged.
std::string CrossCheckTables(const GameTables& tables) {
    const std::vector<ContentProblem> problems = CheckLoadedTables(tables);
    const ContentProblem* firstError = nullptr;
    int errors = 0;
    for (const ContentProblem& problem : problems) {
        engine::Log::Write("content: " + problem.ToString());
        if (problem.IsError()) {
            firstError = firstError != nullptr ? firstError : &problem;
            ++errors;
        }
    }
    return firstError != nullptr ? ContentRefusal(*firstError, errors) : std::string();
}

/// The sound switches as the player left them; a setting never stored counts as on.
void ApplySoundSettings(const engine::SettingsStore& store) {
    AudioManager& audio = *AudioManager::Instance();
    audio.UpdateEffectDisable(store.GetInt(start_settings::kEffect, 1) != 1);
    if (store.GetInt(start_settings::kMusic, 1) == 1) {
        audio.PlayBgm("sound/BGM", true, 0.5f);
    }
}

} // namespace

std::string StartGame(engine::Scene& scene, const engine::ResourceProvider& content, engine::SettingsStore& store,
                      const std::filesystem::path& loadRun, RunStart start, engine::AudioDevice* audio) {
    TableScene table = BuildTableScene(scene, audio);
    UIManager& views = BuildUiScene(scene);
    BuildStartScreen(scene, views, content);
    DataManager& data = *table.data;
    if (const TableLoadResult loaded = data.LoadTables(content); !loaded.Ok()) {
        engine::Log::Write("the content tables cannot be loaded: " + loaded.Message());
        return ContentRefusal(*loaded.problem, 1 + loaded.otherProblems);
    }
    if (std::string refused = CrossCheckTables(data); !refused.empty()) {
        return refused;
    }
    if (!store.IsOpen()) {
        engine::Log::Write("the settings file cannot be opened: " + store.OpenError());
        return "无法打开存档文件，游戏无法开始。请检查存储空间与权限。";
    }
    data.settings = &store;
    table.controll->RestoreChosenSpeed(store);
    LoginView& login = *views.loginView;
    login.Prepare();
    ApplySoundSettings(store);

    if (!loadRun.empty()) {
        if (std::string refused = StoreRunFromFile(data, store, loadRun); !refused.empty()) {
            return refused;
        }
    } else if (start == RunStart::Stored && store.Read(DataManager::kUserKey).state == engine::StoredState::Absent) {
        const std::optional<std::string> example = content.Read(kExampleRun);
        if (example && !store.SetString(DataManager::kUserKey, *example)) {
            engine::Log::Write("the example table could not be stored; a new run starts instead");
        }
    }

    // Read before the start screen decides whether to offer continuing it.
    data.LoadSavedRun();
    if (start == RunStart::StartScreen) {
        login.ShowView();
        login.ShowLogin();
    } else {
        if (start == RunStart::New || !data.userData) {
            // Whatever could not be used is kept aside or left untouched (see the log); a fresh run starts.
            data.StartNewRun();
        } else {
            data.ContinueRun();
            table.controll->Init();
        }
        views.gameView->ShowView();
        views.gameView->Init();
    }
    if (const std::string& notice = data.SavedRunNotice(); !notice.empty() && GameEvents::Instance() != nullptr) {
        GameEvents::Instance()->tipShown(notice);
    }
    return {};
}

} // namespace app
