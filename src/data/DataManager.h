#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"
#include "data/SaveJson.h"
#include "data/SaveRecords.h"
#include "data/SavedRunFit.h"
#include "data/TableProgress.h"
#include "data/YearEndProgress.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class BackgroundCommits;
class ResourceProvider;
} // namespace engine

/// Owner of the content tables and of the saved run, and home of the recipe and drop rules.
class DataManager final : public engine::Component, public GameTables, public engine::Singleton<DataManager> {
public:
    void Awake() override;
    /// Tells what the saves finished on the writer thread gave (see `backgroundSaves`).
    void Update() override;
    /// Waits for the saves still on their way to the disk.
    void OnDestroy() override;

    /// Reads the twelve sheets. All or nothing: on any problem the tables stay as they were, and the
    /// game must not start. The failure is the first problem, its reason saying how many more there
    /// are (counted in `more`).
    engine::Result<void> LoadTables(const engine::ResourceProvider& content);

    // Settings per year, from the first Year row whose range holds `year`, or the default.
    int GetYearTime(int year) const;
    int GetYearSatiety(int year) const;
    int GetNowYearSatiety(int year) const;
    /// The card limit, raised by every limit-raising card on the table (counted in the saved run, which
    /// mirrors the table).
    int GetYearCard(int year) const;
    int GetYeartradingRowTimes(int year) const;
    int GetYeargodTimes(int year) const;
    int GetYeargodId(int year) const;
    // The settings of a year that no Year row covers (its visitor is kItemDefaultVisitor).
    static constexpr int kDefaultYearTime = 120;
    static constexpr int kDefaultYearSatiety = 1;
    static constexpr int kDefaultYearCard = 10;
    static constexpr int kDefaultTradingRowTimes = 10;
    static constexpr int kDefaultGodTimes = 5;

    /// The card-frame sprite name ("card1" … "card9") for a card type code.
    static std::string_view GetTypeSprite(int type);

    // Recipe and drop rules. `ids` are a stack's Item IDs, top card first.
    std::shared_ptr<const Compose3Entity> GetIsCompose3(const std::vector<int>& ids) const;
    std::shared_ptr<const Compose1Entity> GetIsCompose(const std::vector<int>& ids) const;
    /// `needspecialID` is the top card's Item ID as decimal text; it is compared with `needspecial` as text.
    std::shared_ptr<const Compose2Entity> GetIsSpecial(std::string_view needspecialID,
                                                       const std::vector<int>& ids) const;
    bool GetHasNeedIDS(const IdList& needIDs, const std::vector<int>& ids, int needHuman) const;
    /// True when the last `smallList.size()` entries of `bigList` are `smallList` in any order, with repeats.
    static bool IsMatchInfo(const std::vector<int>& bigList, const std::vector<int>& smallList);
    std::shared_ptr<const ItemEntity> OutPutGetItem(const OutputEntity& outputEntity) const;
    std::vector<std::shared_ptr<const ItemEntity>> GetEnemyDrop(int enemyID) const;
    /// A uniformly drawn entry of `arr1` that is not in `arr2`, or 0 when there is none.
    static int GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2);

    // The saved run.
    /// Stores the JSON text of `record` under `key`, in a transaction of its own.
    template <class Record>
    engine::Result<engine::StoreCommit> SetData(std::string_view key, const Record& record) {
        return Settings().Commit(engine::SettingsWrite().SetString(std::string(key), ToSaveText(record)));
    }
    /// Null when nothing is stored under `key`, and also when the stored value cannot be used: a text
    /// that cannot be read, or a run too large to play, is then copied whole to `key` + ".bad" and a
    /// log line says why, so the player can start afresh. A run naming rows the tables do not have
    /// loses those records; the whole original is kept the same way and the log lists what went.
    /// When the store itself cannot be read, nothing is known about the key, so it is never written
    /// over in this session (saves report a failure instead).
    template <class Record>
    std::shared_ptr<Record> GetJson(std::string_view key);

    /// `userData` and `allPeifang` from the stored texts; either may become null.
    void LoadSavedRun();
    /// Writes the run and the known recipes in one transaction and says whether it committed (or, with
    /// `backgroundSaves`, that it was handed over: `pending`). A failure is logged with the store's message
    /// and reported through `saveFailed`; play goes on and the next save tries again.
    engine::Result<engine::StoreCommit> SaveUserData();
    /// True while the latest save did not commit: the stored run is older than the game.
    bool LastSaveFailed() const { return _lastSaveFailed; }
    /// The write of one save: positions refreshed, both texts made. `CommitSave` stores it.
    engine::SettingsWrite MakeSave();
    engine::Result<engine::StoreCommit> CommitSave(engine::SettingsWrite save);
    /// Copies the value under `key` to the first free key of `key` + `suffix` ("localUser.backup",
    /// "localUser.backup2", …) and returns that key; a failed copy is also logged.
    engine::Result<std::string> KeepCopy(std::string_view key, std::string_view suffix);
    /// The records of a new run; the table starts empty and nothing is stored until the first save.
    void StartNewRun();
    /// The stones a new run begins with.
    static constexpr int kStartingStones = 10;
    /// The records of a continued run, before the board is rebuilt from `userData`.
    void ContinueRun();
    /// The run has left the table for the start screen; `userData` may still hold the stored run.
    void EndRun() { _runInPlay = false; }
    /// The stored run has reached its summary: it is kept as it is, but never offered to continue. The
    /// mark lies beside the run (`kRunEndedKey`), so the run's own text keeps its form; the next save
    /// of a run takes it away.
    void MarkRunEnded();
    /// Whether a run is on the table: from StartNewRun or ContinueRun until EndRun. Only then does the
    /// saved run mirror the table.
    bool IsRunInPlay() const { return _runInPlay; }
    /// Marks a task completed, once.
    void AddOverTask(int taskID);
    /// The year end under way, or the humans fallen in fights awaiting revival, kept current by the year
    /// cycle before every save (`savingRun`) and written beside the run (`kYearEndKey`); none outside a
    /// year end with no one fallen, and the key goes.
    std::optional<YearEndProgress> yearEnd;
    /// How far the year end of the continued run had gone when it was saved, once: the year end that
    /// the continued run begins with goes on from there. None for a new run, or when the run was saved
    /// outside a year end.
    std::optional<YearEndProgress> TakeYearEndToResume() { return std::exchange(_yearEndToResume, std::nullopt); }
    /// The stage the continued run was saved at, without taking it; none as for TakeYearEndToResume.
    std::optional<YearEndProgress::Stage> StageToResume() const {
        return _yearEndToResume ? std::optional(_yearEndToResume->stage) : std::nullopt;
    }

    /// The packs' contents and the crafts under way, kept current by the pack shop and the controller
    /// before every save (`savingRun`) and written beside the run (`kTableKey`); the key goes when the
    /// table has neither.
    TableProgress table;
    /// What a pack of the continued run had drawn and dealt when it was saved, once; none for a new run,
    /// a pack bought since, or when nothing of it was kept.
    std::optional<TableProgress::Pack> TakePackToResume(const BagInfo& pack);
    /// How far the craft of the stack topped by `top` had gone when the continued run was saved, once.
    std::optional<TableProgress::Craft> TakeCraftToResume(const BasicEntityInfo& top);

    std::shared_ptr<User> userData = std::make_shared<User>();
    std::shared_ptr<AllPeifang> allPeifang = std::make_shared<AllPeifang>();

    /// Where the saved run is kept; the app sets it before the start screen loads the run.
    engine::SettingsStore* settings = nullptr;
    /// When set (play in a window), a save hands its texts to this writer thread and returns before
    /// they are on disk; a failure is then reported a frame or so later. Every other use of the store
    /// first waits for the saves handed over, so nothing is read stale or written out of order.
    engine::BackgroundCommits* backgroundSaves = nullptr;
    /// Waits until every save asked for is on disk, and reports how it went (on the way to the
    /// background, where the system may end the process without a word).
    void FlushSaves();

    // Announced to the board and the views, which this layer does not see; they connect and keep the
    // connection.
    /// Before every save (and state dump): copy every card's and pack's current position into its record.
    engine::CallbackList<> savingRun;
    /// Brings the run's records up to date with the table (`savingRun`), as every save does first.
    void RefreshRun();
    /// A task was completed (the HUD redraws its task line and claim button).
    engine::CallbackList<int> taskCompleted;
    /// The notice to show the player when a save fails: at the first failure, and again only after a
    /// save has succeeded in between. The log has every failure. Also the notice that the store had
    /// vanished or been replaced and the run was saved to a new one at its path.
    engine::CallbackList<const std::string&> saveFailed;
    static constexpr std::string_view kSaveFailedNotice = "存档失败，进度未保存，稍后重试";
    static constexpr std::string_view kStoreRemadeNotice = "存档文件已丢失，进度已重新保存";

    /// What the player is told about the stored run just loaded, when part or all of it could not be
    /// used; empty when it loaded whole or there was none. The start shows it once the table is up.
    const std::string& SavedRunNotice() const { return _runNotice; }
    static constexpr std::string_view kRunUnreadableNotice = "存档无法读取，已另行保存，开始新的一局";
    static constexpr std::string_view kRunTrimmedNotice = "存档中有已不存在的卡牌或任务，已移除或调整";
    static constexpr std::string_view kRunUnreadNotice = "暂时无法读取存档，本局进度不会保存";

    static constexpr std::string_view kUserKey = "localUser";
    static constexpr std::string_view kPeifangKey = "localpeifang";
    static constexpr std::string_view kRunEndedKey = "localUser.ended";
    static constexpr std::string_view kYearEndKey = "localUser.yearEnd";
    static constexpr std::string_view kTableKey = "localUser.table";

private:
    int YearValue(int year, int YearEntity::*column, int fallback) const;
    bool CountsAsHuman(int itemId) const;
    void AddStartRecipes();

    engine::SettingsStore& Settings() const;
    /// Copies an unusable stored value aside and says so; keeps the key from being written over when
    /// even that fails.
    void KeepAside(std::string_view key, const std::string& what, std::string_view outcome, std::string_view notice);
    void KeepUnread(std::string_view key, const std::string& error);
    void ReportSave(const engine::Result<engine::StoreCommit>& result);
    void ReadYearEndToResume();
    void ReadTableToResume();
    /// What the text beside the run under `key` keeps, read by `read` against the run; none when it is
    /// absent, and none with a log line naming what starts over when it cannot be used.
    template <class Progress>
    std::optional<Progress> ReadBesideRun(std::string_view key, std::string_view startsOver,
                                          engine::Result<Progress> (*read)(std::string_view text, const User& run,
                                                                           std::string_view runText));

    /// Keys whose stored value this session could not read or keep aside, with the reason.
    std::map<std::string, std::string, std::less<>> _heldKeys;
    std::string _runNotice;
    std::optional<YearEndProgress> _yearEndToResume;
    TableProgress _tableToResume;
    bool _lastSaveFailed = false;
    /// The store followed its path to a new file outside a save; the next save tells the player.
    mutable bool _storeRemade = false;
    bool _runInPlay = false;
    /// The run on the table has reached its summary.
    bool _runEnded = false;
    bool _saveFailureShown = false;
};

template <class Record>
std::shared_ptr<Record> DataManager::GetJson(std::string_view key) {
    const engine::Result<engine::StoredValue> stored = Settings().Read(key);
    if (!stored) {
        KeepUnread(key, stored.Error().Message());
        return nullptr;
    }
    if (!stored->Present()) {
        return nullptr;
    }
    if (!stored->text) {
        KeepAside(key, "cannot be read (it holds a number, not a text)", "starting without it", kRunUnreadableNotice);
        return nullptr;
    }
    SaveTextRead<Record> read = ReadSaveText<Record>(*stored->text);
    if (!read) {
        KeepAside(key, "cannot be read (" + read.Error().Message() + ")", "starting without it", kRunUnreadableNotice);
        return nullptr;
    }
    const engine::Result<SavedRunFit> fit = FitToTables(**read, *this);
    if (!fit) {
        KeepAside(key, fit.Error().Message(), "starting without it", kRunUnreadableNotice);
        return nullptr;
    }
    if (!fit->dropped.empty()) {
        KeepAside(key, fit->dropped, "going on with the rest", kRunTrimmedNotice);
    }
    return std::move(read.Value());
}
