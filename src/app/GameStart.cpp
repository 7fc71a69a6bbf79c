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
#include "ui/CommonTip.h"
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

/// Fails, for the player, when the run in `file` cannot be played. Read, checked and only then stored,
/// so a broken file never replaces the stored run.
engine::Result<void> StoreRunFromFile(DataManager& data, engine::SettingsStore& store,
                                      const std::filesystem::path& file) {
    const engine::Result<std::string> text = engine::ReadWholeFile(file, kMaxSaveTextBytes);
    if (!text) {
        engine::Log::Write("the run cannot be loaded: " + text.Error().Message());
        return engine::Failure("无法读取存档文件：" + file.string());
    }
    SaveTextRead<User> read = ReadSaveText<User>(*text);
    if (!read) {
        engine::Log::Write("the run in " + file.string() + " cannot be read: " + read.Error().Message());
        return engine::Failure("存档文件已损坏，无法读取：" + file.string());
    }
    if (const engine::Result<SavedRunFit> fit = FitToTables(**read, data); !fit) {
        engine::Log::Write("the run in " + file.string() + " " + fit.Error().Message());
        return engine::Failure("存档过大，无法游玩（最多" + std::to_string(kMaxCardsInRun) + "张卡牌）：" +
                               file.string());
    }
    const std::string userKey(DataManager::kUserKey);
    std::string backup;
    if (!store.IsAbsent(userKey)) {
        const engine::Result<std::string> kept = data.KeepCopy(userKey, kBackupSuffix);
        if (!kept) {
            return engine::Failure("无法备份当前存档，没有载入新的存档（详见日志）");
        }
        backup = *kept;
    }
    // A run loaded from a file can be played on, whatever became of the run it replaces.
    if (!store.Commit(
            engine::SettingsWrite().SetString(userKey, *text).Delete(std::string(DataManager::kRunEndedKey)))) {
        return engine::Failure("无法写入存档（详见日志）");
    }
    engine::Log::Write(
        "stored the run from " + file.string() + " under \"" + userKey + "\"" +
        (backup.empty() ? std::string(", which was empty") : "; the run it replaces is kept under \"" + backup + "\""));
    return {};
}

/// What the player reads when the content is broken (`first` and the problems after it): where, in
/// words the player can read. The designer's message is in the log, and `--check-content` lists every
/// problem.
engine::Failure ContentRefusal(const engine::Failure& first) {
    std::string where = first.file;
    if (first.row > 0) {
        where += " 第" + std::to_string(*first.row) + "行";
    }
    const std::string more = first.more > 0 ? "等" + std::to_string(first.more + 1) + "处" : "";
    return engine::Failure("游戏内容有误（" + where + more + "），游戏无法开始。请重新安装游戏。");
}

/// The checks on the rows that loading does not make: errors refuse the start, warnings are logged.
engine::Result<void> CrossCheckTables(const GameTables& tables) {
    const std::vector<ContentProblem> problems = CheckLoadedTables(tables);
    std::optional<engine::Failure> firstError;
    for (const ContentProblem& problem : problems) {
        engine::Log::Write("content: " + problem.ToString());
        if (!problem.IsError()) {
            continue;
        }
        if (firstError) {
            ++firstError->more;
        } else {
            firstError = problem.AsFailure();
        }
    }
    if (firstError) {
        return ContentRefusal(*firstError);
    }
    return {};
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

engine::Result<void> StartGame(engine::Scene& scene, const engine::ResourceProvider& content,
                               engine::SettingsStore& store, const std::filesystem::path& loadRun, RunStart start,
                               engine::AudioDevice* audio) {
    TableScene table = BuildTableScene(scene, audio);
    UIManager& views = BuildUiScene(scene);
    BuildStartScreen(scene, views, content);
    DataManager& data = *table.data;
    if (const engine::Result<void> loaded = data.LoadTables(content); !loaded) {
        engine::Log::Write("the content tables cannot be loaded: " + loaded.Error().Message());
        return ContentRefusal(loaded.Error());
    }
    TRY(CrossCheckTables(data));
    if (!store.IsOpen()) {
        engine::Log::Write("the settings file cannot be opened: " + store.OpenError());
        return engine::Failure("无法打开存档文件，游戏无法开始。请检查存储空间与权限。");
    }
    data.settings = &store;
    table.controll->RestoreChosenSpeed(store);
    LoginView& login = *views.loginView;
    login.Prepare();
    ApplySoundSettings(store);

    if (!loadRun.empty()) {
        TRY(StoreRunFromFile(data, store, loadRun));
    } else if (start == RunStart::Stored && store.IsAbsent(DataManager::kUserKey)) {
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
    if (const std::string& notice = data.SavedRunNotice(); !notice.empty() && views.commonTip) {
        views.commonTip->ShowView(notice);
    }
    return {};
}

} // namespace app
