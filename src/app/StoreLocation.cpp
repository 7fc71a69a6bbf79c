#include "app/StoreLocation.h"

#include <SDL.h>

#include <cstdlib>

namespace app {

std::filesystem::path StorePath(const std::filesystem::path& explicitStore) {
    if (!explicitStore.empty()) {
        return explicitStore;
    }
    // The XDG rule: a variable set to nothing counts as unset. SDL would take it as the root folder.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '\0') {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path folder;
    if (char* prefs = SDL_GetPrefPath("xianxia", "xianxia")) {
        folder = prefs;
        SDL_free(prefs);
    }
    return folder / "settings.db";
}

std::filesystem::path LogFilePath(const std::filesystem::path& store) {
    return store.parent_path() / "xianxia.log";
}

} // namespace app
