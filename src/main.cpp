#include "app/App.h"
#include "app/CommandLine.h"

#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::CommandLineResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "xianxia: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << app::Usage();
        return 0;
    }
    // The program's own folder, whatever the working directory and however it was started.
    std::filesystem::path executable = argv[0];
    if (char* base = SDL_GetBasePath()) {
        executable = std::filesystem::path(base) / executable.filename();
        SDL_free(base);
    }
    return app::App(*parsed.options, executable).Run();
}
