// The desktop host: everything else lives in the game library, as it does on the phone.
#include "GameEntry.h"

int main(int argc, char** argv) {
    return SDL_main(argc, argv);
}
