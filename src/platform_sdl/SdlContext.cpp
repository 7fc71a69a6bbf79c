#include "platform_sdl/SdlContext.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

namespace engine {

namespace {

bool StartAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        return true;
    }
    Log::Write(std::string("no audio output (") + SDL_GetError() + "); playing silently");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

} // namespace

SdlContext::SdlContext(DisplayMode mode) {
    // One pointer path for mouse and touch: neither is turned into the other, and the pointer code
    // still drops synthesized events on platforms that ignore these hints.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (mode == DisplayMode::Headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Without this the offscreen window's surface is backed by a GL texture, which loads the whole
        // GL stack (tens of milliseconds and of megabytes) to draw into plain memory anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Write(std::string("SDL video could not start: ") + SDL_GetError());
        return;
    }
    _video = true;
    _audio = StartAudio();
    if (TTF_Init() != 0) {
        Log::Write(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Write(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Write(std::string("SDL_mixer has no Ogg support: ") + Mix_GetError());
    }
}

SdlContext::~SdlContext() {
    Mix_Quit();
    IMG_Quit();
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
    SDL_Quit();
}

} // namespace engine
