#pragma once

#include "platform/CallbackList.h"
#include "platform/Input.h"
#include "platform_sdl/SdlPointer.h"

#include <SDL.h>

#include <vector>

namespace engine {

class SdlWindow;

/// The app's events: the pointer for the game, quitting, window resizes, and going into and coming
/// back from the background (the phone's home button, a minimised or hidden window). While in the
/// background the game draws nothing; its listeners save, silence the audio and stop the clock.
class AppEvents {
public:
    CallbackList<> enteredBackground;
    CallbackList<> enteredForeground;
    /// The system is short of memory: caches that can be made again should go.
    CallbackList<> lowMemory;
    /// The window was closed or the app was told to end, once; the game has left its last frame.
    CallbackList<> quit;
    /// The phone's back button (Escape on a keyboard).
    CallbackList<> back;

    /// Handles every waiting event.
    void Poll(SdlWindow& window, Input& input);
    void Handle(const SDL_Event& event, SdlWindow& window, Input& input);
    /// Sleeps until an event comes or `milliseconds` pass (for the background, where no frames run).
    void Wait(SdlWindow& window, Input& input, int milliseconds);

    /// The first frame has been laid out at the window's size. Until then pointer events wait (a click
    /// that came while the game was starting would land by the layout of another size); they are
    /// handled now, in the order they came.
    void MarkLaidOut(SdlWindow& window, Input& input);

    bool QuitRequested() const { return _quit; }
    bool InBackground() const { return _appHidden || _windowHidden; }

private:
    void SetHidden(bool& flag, bool hidden, Input& input);

    SdlPointer _pointer;
    bool _laidOut = false;
    std::vector<SDL_Event> _waitingForLayout;
    bool _quit = false;
    bool _appHidden = false;
    bool _windowHidden = false;
};

} // namespace engine
