#include "GameEntry.h"

#include "app/GameMain.h"

extern "C" int SDL_main(int argc, char* argv[]) {
    return app::GameMain(argc, argv);
}
