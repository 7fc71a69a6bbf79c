#include "data/DataManager.h"

#include "data/GameIds.h"
#include "platform/BackgroundCommits.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

/// Takes the entry that `matches` out of `entries`, once.
template <class Entry, class Matches>
std::optional<Entry> TakeFirst(std::vector<Entry>& entries, Matches matches) {
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found == entries.end()) {
        return std::nullopt;
    }
    Entry entry = std::move(*found);
    entries.erase(found);
    return entry;
}

} // namespace

engine::SettingsStore& DataManager::Settings() const {
    assert(settings != nullptr && "the app gives DataManager its settings store before the run is loaded");
    if (backgroundSaves != nullptr) {
        backgroundSaves->Flush();
    }
    if (settings->FollowPath()) {
        _storeRemade = true; // told with the next save, which is what goes to the new file
    }
    return *settings;
}

void DataManager::Update() {
    if (backgroundSaves != nullptr) {
        for (const engine::Result<engine::StoreCommit>& result : backgroundSaves->TakeResults()) {
            ReportSave(result);
        }
    }
}

void DataManager::FlushSaves() {
    if (backgroundSaves != nullptr) {
        // Flush comes first: taking results before it would miss the saves still being written.
        backgroundSaves->Flush();
        Update();
    }
}

engine::Result<std::string> DataManager::KeepCopy(std::string_view key, std::string_view suffix) {
    const std::string base = std::string(key) + std::string(suffix);
    std::string aside = base;
    for (int n = 2; Settings().HasKey(aside); ++n) {
        aside = base + std::to_string(n);
    }
    const engine::Result<engine::StoreCommit> copied =
        Settings().Commit(engine::SettingsWrite().Copy(std::string(key), aside));
    if (!copied) {
        engine::Log::Write("saved text \"" + std::string(key) + "\" cannot be copied to \"" + aside +
                           "\": " + copied.Error().Message());
        return copied.Error();
    }
    return aside;
}

void DataManager::KeepAside(std::string_view key, const std::string& what, std::string_view outcome,
                            std::string_view notice) {
    if (key == kUserKey) {
        _runNotice = notice;
    }
    const engine::Result<std::string> aside = KeepCopy(key, ".bad");
    if (!aside) {
        _heldKeys.insert_or_assign(std::string(key), "it " + what + " and could not be kept aside");
        engine::Log::Write("saved text \"" + std::string(key) + "\" " + what +
                           "; it is not written over in this session, " + std::string(outcome));
        return;
    }
    engine::Log::Write("saved text \"" + std::string(key) + "\" " + what + "; kept under \"" + *aside + "\", " +
                       std::string(outcome));
}

void DataManager::KeepUnread(std::string_view key, const std::string& error) {
    if (key == kUserKey) {
        _runNotice = kRunUnreadNotice;
    }
    // No copy is tried, since the store could not deliver the value; holding the key is what
    // protects it.
    _heldKeys.insert_or_assign(std::string(key), "it could not be read (" + error + ")");
    engine::Log::Write("saved text \"" + std::string(key) + "\" cannot be read from the store (" + error +
                       "); it is not written over in this session, starting without it");
}

void DataManager::LoadSavedRun() {
    _runNotice.clear();
    userData = GetJson<User>(kUserKey);
    allPeifang = GetJson<AllPeifang>(kPeifangKey);
    if (userData && Settings().GetInt(kRunEndedKey, 0) == 1) {
        engine::Log::Write("the stored run has ended; only a new run is offered");
        userData = nullptr;
    }
}

void DataManager::MarkRunEnded() {
    _runEnded = true;
    if (const engine::Result<engine::StoreCommit> marked =
            Settings().Commit(engine::SettingsWrite().SetInt(std::string(kRunEndedKey), 1));
        !marked) {
        engine::Log::Write("the ended run cannot be marked as ended: " + marked.Error().Message());
    }
}

void DataManager::RefreshRun() {
    savingRun();
}

engine::SettingsWrite DataManager::MakeSave() {
    assert(userData != nullptr && allPeifang != nullptr && "a run is going on");
    RefreshRun();
    engine::SettingsWrite save;
    std::string runText = ToSaveText(*userData);
    if (yearEnd) {
        save.SetString(std::string(kYearEndKey), ToSaveText(*yearEnd, *userData, runText));
    } else {
        save.Delete(std::string(kYearEndKey));
    }
    if (table.Empty()) {
        save.Delete(std::string(kTableKey));
    } else {
        save.SetString(std::string(kTableKey), ToSaveText(table, *userData, runText));
    }
    save.SetString(std::string(kUserKey), std::move(runText));
    save.SetString(std::string(kPeifangKey), ToSaveText(*allPeifang));
    // A save after the summary (the game closed on it) keeps the run ended.
    if (_runEnded) {
        save.SetInt(std::string(kRunEndedKey), 1);
    } else {
        save.Delete(std::string(kRunEndedKey));
    }
    return save;
}

engine::Result<engine::StoreCommit> DataManager::CommitSave(engine::SettingsWrite save) {
    // A stored text this session could not see stays as it is, even if that means not saving at all.
    for (const std::string_view key : {kUserKey, kPeifangKey}) {
        if (const auto held = _heldKeys.find(key); held != _heldKeys.end()) {
            const engine::Failure refused("\"" + std::string(key) + "\" is not written over: " + held->second);
            ReportSave(refused);
            return refused;
        }
    }
    if (backgroundSaves != nullptr) {
        Update(); // what the saves before this one gave comes first
        backgroundSaves->Commit(std::move(save));
        return engine::StoreCommit{.pending = true};
    }
    engine::Result<engine::StoreCommit> result = Settings().Commit(save);
    ReportSave(result);
    return result;
}

engine::Result<engine::StoreCommit> DataManager::SaveUserData() {
    return CommitSave(MakeSave());
}

void DataManager::ReportSave(const engine::Result<engine::StoreCommit>& result) {
    const bool remade = std::exchange(_storeRemade, false) || (result && result->fileRemade);
    if (remade && result) {
        engine::Log::Write("save: the settings file had gone; the run is saved to a new one at its path");
        saveFailed(std::string(kStoreRemadeNotice));
    }
    if (result) {
        if (_lastSaveFailed) {
            engine::Log::Write("save: the run is saved again");
        }
        _lastSaveFailed = _saveFailureShown = false;
        return;
    }
    _lastSaveFailed = true;
    engine::Log::Write("save failed, the run goes on unsaved until the next save: " + result.Error().Message());
    if (!_saveFailureShown && !saveFailed.Empty()) {
        _saveFailureShown = true;
        saveFailed(std::string(kSaveFailedNotice));
    }
}

void DataManager::AddStartRecipes() {
    RecipeList& known = *allPeifang->peifang;
    const auto learn = [&known](int recipeId) {
        if (std::find(known.begin(), known.end(), recipeId) == known.end()) {
            known.push_back(recipeId);
        }
    };
    for (const auto& row : D_compose1.Sheet1) {
        if (row->unlock != 1) {
            learn(row->ID);
        }
    }
    for (const auto& row : D_compose2.Sheet1) {
        if (row->unlock != 1) {
            learn(row->ID);
        }
    }
}

void DataManager::StartNewRun() {
    // A fresh User already holds the rest of a new run: the first task, the first-pack flag, empty lists.
    userData = std::make_shared<User>();
    userData->year = 1;
    userData->nowYearAllTime = userData->yearTime = GetYearTime(1);
    userData->good3 = kStartingStones;
    if (!allPeifang) {
        allPeifang = std::make_shared<AllPeifang>();
    }
    AddStartRecipes();
    _yearEndToResume.reset();
    yearEnd.reset();
    _tableToResume = {};
    table = {};
    _runInPlay = true;
    _runEnded = false;
}

void DataManager::ContinueRun() {
    assert(userData != nullptr && "continue is offered only with a saved run");
    _runInPlay = true;
    _runEnded = false;
    yearEnd.reset();
    table = {};
    ReadYearEndToResume();
    ReadTableToResume();
    if (!allPeifang) {
        // The run's own list becomes the known-recipe list: one list, carried by both stored texts.
        allPeifang = std::make_shared<AllPeifang>();
        allPeifang->peifang = userData->peifang;
        AddStartRecipes();
    }
}

template <class Progress>
std::optional<Progress> DataManager::ReadBesideRun(std::string_view key, std::string_view startsOver,
                                                   engine::Result<Progress> (*read)(std::string_view text,
                                                                                    const User& run,
                                                                                    std::string_view runText)) {
    const engine::Result<engine::StoredValue> stored = Settings().Read(key);
    if (stored && !stored->Present()) {
        return std::nullopt;
    }
    if (!stored || !stored->text) {
        engine::Log::Write(
            "saved text \"" + std::string(key) + "\" cannot be read" +
            (stored ? std::string(" (it holds a number, not a text)") : " (" + stored.Error().Message() + ")") + "; " +
            std::string(startsOver));
        return std::nullopt;
    }
    engine::Result<Progress> progress = read(*stored->text, *userData, ToSaveText(*userData));
    if (!progress) {
        engine::Log::Write("saved text \"" + std::string(key) + "\" does not fit the stored run (" +
                           progress.Error().Message() + "); " + std::string(startsOver));
        return std::nullopt;
    }
    return std::move(*progress);
}

void DataManager::ReadYearEndToResume() {
    _yearEndToResume =
        ReadBesideRun<YearEndProgress>(kYearEndKey, "the run's year end, if any, starts over", &ReadYearEndProgress);
}

void DataManager::ReadTableToResume() {
    _tableToResume = ReadBesideRun<TableProgress>(kTableKey, "the packs are drawn again and the crafts start over",
                                                  &ReadTableProgress)
                         .value_or(TableProgress{});
}

std::optional<TableProgress::Pack> DataManager::TakePackToResume(const BagInfo& pack) {
    return TakeFirst(_tableToResume.packs,
                     [&pack](const TableProgress::Pack& saved) { return saved.pack.get() == &pack; });
}

std::optional<TableProgress::Craft> DataManager::TakeCraftToResume(const BasicEntityInfo& top) {
    return TakeFirst(_tableToResume.crafts,
                     [&top](const TableProgress::Craft& saved) { return saved.top.get() == &top; });
}

void DataManager::AddOverTask(int taskID) {
    std::vector<int>& done = userData->overTaskid;
    if (std::find(done.begin(), done.end(), taskID) != done.end()) {
        return;
    }
    done.push_back(taskID);
    taskCompleted(taskID);
}
