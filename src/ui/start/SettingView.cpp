#include "ui/start/SettingView.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/widgets/Toggle.h"
#include "services/audio/AudioManager.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/start/StartSettings.h"

#include <string>

void SettingView::ShowView() {
    const bool effect = start_settings::IsOn(start_settings::kEffect);
    const bool music = start_settings::IsOn(start_settings::kMusic);
    engine::Log::Trace(std::to_string(effect ? 1 : 0));
    engine::Log::Trace(std::to_string(music ? 1 : 0));
    effectToggle->SetIsOn(effect);
    musicToggle->SetIsOn(music);
    // Attached after the switches are set, so the first opening does not run the handlers for
    // values that just came from storage.
    Init();
    gameObject().SetActive(true);
}

void SettingView::Init() {
    if (isInit) {
        return;
    }
    effectToggle->onValueChanged = [](bool on) {
        AudioManager::Instance()->UpdateEffectDisable(!on);
        start_settings::Store(start_settings::kEffect, on);
    };
    musicToggle->onValueChanged = [](bool on) {
        start_settings::Store(start_settings::kMusic, on);
        AudioManager& audio = *AudioManager::Instance();
        if (on) {
            audio.PlayBgm("sound/BGM", true, 0.5f);
        } else {
            audio.StopBgm();
        }
    };
    isInit = true;
}

void SettingView::CloseView() {
    PlayClickSound();
    gameObject().SetActive(false);
}
