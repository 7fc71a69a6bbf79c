#pragma once

// The game's one entry. SDL's Android activity loads libxianxia_game.so and calls SDL_main on its
// own thread; on the desktop the xianxia program is a thin host that calls it from main.
#define XIANXIA_EXPORT __attribute__((visibility("default")))

extern "C" XIANXIA_EXPORT int SDL_main(int argc, char* argv[]);
