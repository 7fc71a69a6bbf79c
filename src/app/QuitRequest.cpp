/*
 * Builds a zeroed SDL event, marks it SDL_QUIT and queues it.
 */
#include "app/QuitRequest.h"

#include <SDL.h>

namespace app {

void RequestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace app
