#include "ui/start/StartSettings.h"

#include "data/DataManager.h"
#include "platform/SettingsStore.h"

namespace start_settings {

namespace {

engine::SettingsStore* Settings() {
    DataManager* data = DataManager::Instance();
    return data != nullptr ? data->settings : nullptr;
}

int Stored(std::string_view key) {
    engine::SettingsStore* store = Settings();
    return store != nullptr ? store->GetInt(key, 1) : 1;
}

} // namespace

void StoreAbsentAsOn() {
    engine::SettingsStore* store = Settings();
    if (store == nullptr) {
        return;
    }
    for (std::string_view key : {kEffect, kMusic, kXieyi, kYinsi}) {
        if (store->IsAbsent(key)) {
            Store(key, true);
        }
    }
}

bool IsOn(std::string_view key) {
    return Stored(key) == 1;
}

bool IsOff(std::string_view key) {
    return Stored(key) == 0;
}

void Store(std::string_view key, bool on) {
    // A store that refuses logs why; the switch then keeps its old stored value.
    if (engine::SettingsStore* store = Settings()) {
        store->SetInt(key, on ? 1 : 0);
    }
}

} // namespace start_settings
