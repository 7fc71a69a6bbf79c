#include "app/AppLifecycle.h"

#include "data/DataManager.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform_sdl/AppEvents.h"
#include "platform_sdl/SceneRenderer.h"

namespace app {

void AppLifecycle::Connect(engine::AppEvents& events) {
    _connections.push_back(events.enteredBackground.Connect([this] { EnterBackground(); }));
    _connections.push_back(events.enteredForeground.Connect([this] { EnterForeground(); }));
    _connections.push_back(events.lowMemory.Connect([this] { LowMemory(); }));
    _connections.push_back(events.quit.Connect([] { SaveRun(); }));
}

// Only a run on the table has anything to save. At the start screen the store already holds everything
// there is, and writing the stored run again would drop what lies beside it (the mark of a run that
// ended, the progress of a year end it was saved in).
void AppLifecycle::SaveRun() {
    if (DataManager* data = DataManager::Instance();
        data != nullptr && data->IsRunInPlay() && data->userData && data->allPeifang) {
        data->SaveUserData();
        data->FlushSaves();
    }
}

void AppLifecycle::EnterBackground() {
    SaveRun();
    if (_audio != nullptr) {
        _audio->SetSuspended(true);
    }
}

void AppLifecycle::EnterForeground() {
    _scene.GetTime().SkipTo(_scene.GetClock().Now());
    if (_audio != nullptr) {
        _audio->SetSuspended(false);
    }
}

void AppLifecycle::LowMemory() {
    engine::Log::Write("low memory: dropping label textures, card faces and decoded sounds");
    if (_renderer != nullptr) {
        _renderer->Text().Clear();
        _renderer->Faces().Clear();
    }
    if (_audio != nullptr) {
        _audio->DropCachedClips();
    }
}

} // namespace app
