// Continuing a stored run, as the game does at start: the text under "localUser" is read, fitted to the
// shipped tables and built onto the table, or set aside for a new run. Whatever the text, the game
// starts, the table it builds agrees with its saved run, the run plays on, and its next save reads back.

#include "app/GameStart.h"
#include "board/BoardInvariants.h"
#include "data/DataManager.h"
#include "data/SaveJson.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::FileResources content(XIANXIA_CONTENT_DIR);
    engine::HeadlessRunner runner;
    engine::SettingsStore store(":memory:");
    if (!store.SetString(DataManager::kUserKey, std::string(reinterpret_cast<const char*>(data), size))) {
        Fail("cannot store the run");
    }
    if (const engine::Result<void> started = app::StartGame(runner.GetScene(), content, store, {}); !started) {
        Fail("the game refused to start: " + started.Error().Message());
    }
    // Long enough for the physics to settle and a short craft to end.
    for (int frame = 0; frame < 30; ++frame) {
        runner.Frames(1);
        if (const std::vector<std::string> problems = CheckBoardInvariants(); !problems.empty()) {
            Fail("frame " + std::to_string(frame) + ": " + problems.front());
        }
    }
    if (!DataManager::Instance()->SaveUserData().Ok()) {
        Fail("the save did not commit");
    }
    const engine::Result<engine::StoredValue> saved = store.Read(DataManager::kUserKey);
    if (!saved || !saved->text || !ReadSaveText<User>(*saved->text)) {
        Fail("the saved run does not read back");
    }
    engine::Log::TakeRecent();
    return 0;
}
