#pragma once

#include "data/ContentProblem.h"
#include "data/GameTables.h"
#include "data/SaveJson.h"
#include "data/SaveRecords.h"
#include "platform/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ResourceProvider;
class SettingsStore;
} // namespace engine

/// How loading the tables went: no problem, or the first one (with the count of the others).
struct [[nodiscard]] TableLoadResult {
    std::optional<ContentProblem> problem;
    int otherProblems = 0;

    bool Ok() const { return !problem.has_value(); }
    /// The text shown when the game refuses to start.
    std::string Message() const;
};

/// Owner of the content tables and of the saved run, and home of the recipe and drop rules.
class DataManager final : public engine::Component, public GameTables {
public:
    static inline DataManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Reads the twelve sheets. All or nothing: on any problem the tables stay as they were, and the
    /// game must not start but show the message.
    TableLoadResult LoadTables(const engine::ResourceProvider& content);

    // Settings per year, from the first Year row whose range holds `year`, or the default.
    int GetYearTime(int year) const;
    int GetYearSatiety(int year) const;
    int GetNowYearSatiety(int year) const;
    /// The card limit, raised by every limit-raising card on the table.
    int GetYearCard(int year) const;
    int GetYeartradingRowTimes(int year) const;
    int GetYeargodTimes(int year) const;
    int GetYeargodId(int year) const;

    /// The card-frame sprite name ("card1" … "card9") for a card type code.
    static std::string_view GetTypeSprite(int type);

    // Recipe and drop rules. `ids` are a stack's Item IDs, top card first.
    std::shared_ptr<const Compose3Entity> GetIsCompose3(const std::vector<int>& ids) const;
    std::shared_ptr<const Compose1Entity> GetIsCompose(const std::vector<int>& ids) const;
    /// `needspecialID` is the top card's Item ID as decimal text; it is compared with `needspecial` as text.
    std::shared_ptr<const Compose2Entity> GetIsSpecial(std::string_view needspecialID, const std::vector<int>& ids) const;
    bool GetHasNeedIDS(std::string_view needIDs, const std::vector<int>& ids, int needHuman) const;
    /// True when the last `smallList.size()` entries of `bigList` are `smallList` in any order, with repeats.
    static bool IsMatchInfo(const std::vector<int>& bigList, const std::vector<int>& smallList);
    std::shared_ptr<const ItemEntity> OutPutGetItem(const OutputEntity& outputEntity) const;
    std::vector<std::shared_ptr<const ItemEntity>> GetEnemyDrop(int enemyID) const;
    /// A uniformly drawn entry of `arr1` that is not in `arr2`, or 0 when there is none.
    static int GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2);

    // The saved run.
    template <class Record>
    void SetData(std::string_view key, const Record& record) {
        StoreText(key, ToSaveText(record));
    }
    /// Null when nothing is stored under `key`, and also when the stored text cannot be read: that text
    /// is then kept under `key` + ".bad" and a log line says why, so the player can start afresh.
    template <class Record>
    std::shared_ptr<Record> GetJson(std::string_view key);

    /// `userData` and `allPeifang` from the stored texts; either may become null.
    void LoadSavedRun();
    void SaveUserData();
    /// The records of a new run; the table starts empty and nothing is stored until the first save.
    void StartNewRun();
    /// The records of a continued run, before the board is rebuilt from `userData`.
    void ContinueRun();
    /// Marks a task completed, once.
    void AddOverTask(int taskID);
    /// Completes the tasks that making a card of `itemId` completes: the fixed ones and those whose
    /// row names the item in completeItem.
    void AddCreatedItemTasks(int itemId);

    std::shared_ptr<User> userData = std::make_shared<User>();
    std::shared_ptr<AllPeifang> allPeifang = std::make_shared<AllPeifang>();

    /// Where the saved run is kept; the app sets it before the start screen loads the run.
    engine::SettingsStore* settings = nullptr;

    // Filled in by the board and the HUD, which this layer does not see.
    /// The number of cards on the table with this Item ID; unset means an empty table.
    std::function<int(int itemId)> countCardsOnTable;
    /// Copy every card's (and every pack's) current position into its saved record.
    std::function<void()> refreshCardRecords;
    std::function<void()> refreshPackRecords;
    /// Redraw the HUD's task line and claim button.
    std::function<void()> refreshTaskInfo;

    static constexpr std::string_view kUserKey = "localUser";
    static constexpr std::string_view kPeifangKey = "localpeifang";

private:
    int YearValue(int year, int YearEntity::* column, int fallback) const;
    bool CountsAsHuman(int itemId) const;
    void AddStartRecipes();

    engine::SettingsStore& Settings() const;
    void StoreText(std::string_view key, const std::string& text);
    std::optional<std::string> StoredText(std::string_view key) const;
    void KeepUnreadable(std::string_view key, const std::string& text, const std::string& error);
};

template <class Record>
std::shared_ptr<Record> DataManager::GetJson(std::string_view key) {
    const std::optional<std::string> text = StoredText(key);
    if (!text) {
        return nullptr;
    }
    SaveTextRead<Record> read = ReadSaveText<Record>(*text);
    if (!read.record) {
        KeepUnreadable(key, *text, read.error);
    }
    return std::move(read.record);
}
