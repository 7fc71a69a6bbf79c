#include "app/GameMain.h"

#include "app/App.h"
#include "app/CommandLine.h"

#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

namespace app {

int GameMain(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const engine::Result<CommandLine> parsed = ParseCommandLine(args);
    if (!parsed) {
        std::cerr << "xianxia: " << parsed.Error().Message() << "\n\n" << Usage();
        return 2;
    }
    if (parsed->help) {
        std::cout << Usage();
        return 0;
    }
    // The program's own folder, whatever the working directory and however it was started.
    std::filesystem::path executable = argc > 0 ? argv[0] : "xianxia";
    if (char* base = SDL_GetBasePath()) {
        executable = std::filesystem::path(base) / executable.filename();
        SDL_free(base);
    }
    return App(*parsed, executable).Run();
}

} // namespace app
