#include "data/DataManager.h"

#include "data/GameIds.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cassert>

engine::SettingsStore& DataManager::Settings() const {
    assert(settings != nullptr && "the app gives DataManager its settings store before the run is loaded");
    return *settings;
}

void DataManager::StoreText(std::string_view key, const std::string& text) { Settings().SetString(key, text); }

std::optional<std::string> DataManager::StoredText(std::string_view key) const {
    if (!Settings().HasKey(key)) {
        return std::nullopt;
    }
    return Settings().GetString(key);
}

void DataManager::KeepUnreadable(std::string_view key, const std::string& text, const std::string& error) {
    const std::string badKey = std::string(key) + ".bad";
    Settings().SetString(badKey, text);
    engine::Log::Write("saved text \"" + std::string(key) + "\" cannot be read (" + error + "); kept under \"" +
                       badKey + "\", starting without it");
}

void DataManager::LoadSavedRun() {
    userData = GetJson<User>(kUserKey);
    allPeifang = GetJson<AllPeifang>(kPeifangKey);
}

void DataManager::SaveUserData() {
    assert(userData != nullptr && allPeifang != nullptr && "a run is going on");
    if (refreshCardRecords) {
        refreshCardRecords();
    }
    if (refreshPackRecords) {
        refreshPackRecords();
    }
    SetData(kUserKey, *userData);
    SetData(kPeifangKey, *allPeifang);
}

void DataManager::AddStartRecipes() {
    RecipeList& known = *allPeifang->peifang;
    const auto learn = [&known](int recipeId) {
        if (std::ranges::find(known, recipeId) == known.end()) {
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
    // A fresh User already holds the rest of a new run: task 101, the first-pack flag, empty lists.
    userData = std::make_shared<User>();
    userData->year = 1;
    userData->nowYearAllTime = userData->yearTime = GetYearTime(1);
    userData->good3 = 10;
    if (!allPeifang) {
        allPeifang = std::make_shared<AllPeifang>();
    }
    AddStartRecipes();
}

void DataManager::ContinueRun() {
    assert(userData != nullptr && "continue is offered only with a saved run");
    if (!allPeifang) {
        // The run's own list becomes the known-recipe list: one list, carried by both stored texts.
        allPeifang = std::make_shared<AllPeifang>();
        allPeifang->peifang = userData->peifang;
        AddStartRecipes();
    }
}

void DataManager::AddCreatedItemTasks(int itemId) {
    if (const int task = TaskOfCreatedItem(itemId); task != 0) {
        AddOverTask(task);
    }
    for (const auto& task : D_task.Sheet1) {
        if (task->completeItem == itemId) {
            AddOverTask(task->ID);
        }
    }
}

void DataManager::AddOverTask(int taskID) {
    std::vector<int>& done = userData->overTaskid;
    if (std::ranges::find(done, taskID) != done.end()) {
        return;
    }
    done.push_back(taskID);
    if (refreshTaskInfo) {
        refreshTaskInfo();
    }
}
