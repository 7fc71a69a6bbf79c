#include "platform_sdl/AppEvents.h"

#include "platform_sdl/SdlWindow.h"

#include <utility>

namespace engine {

void AppEvents::Poll(SdlWindow& window, Input& input) {
    // The phone's keyboard is up exactly while a text field has the focus.
    if (input.WantsText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        input.WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, window, input);
    }
}

void AppEvents::Wait(SdlWindow& window, Input& input, int milliseconds) {
    SDL_Event event;
    // Zero means the time ran out with no event. Otherwise the event is already off the queue, so
    // it is handled here, before Poll takes those behind it.
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
        Handle(event, window, input);
        Poll(window, input);
    }
}

namespace {

bool IsPointerEvent(Uint32 type) {
    switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
        return true;
    default:
        return false;
    }
}

} // namespace

void AppEvents::MarkLaidOut(SdlWindow& window, Input& input) {
    if (std::exchange(_laidOut, true)) {
        return;
    }
    for (const SDL_Event& event : std::exchange(_waitingForLayout, {})) {
        Handle(event, window, input);
    }
}

void AppEvents::Handle(const SDL_Event& event, SdlWindow& window, Input& input) {
    if (!_laidOut && IsPointerEvent(event.type)) {
        _waitingForLayout.push_back(event);
        return;
    }
    if (_pointer.Handle(event, window.Metrics(), input)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (!std::exchange(_quit, true)) {
            quit();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SetHidden(_appHidden, true, input);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        SetHidden(_appHidden, false, input);
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.sym == SDLK_ESCAPE)) {
            back();
        } else if (event.key.keysym.sym == SDLK_BACKSPACE && input.WantsText()) {
            input.QueueErase();
        }
        break;
    case SDL_TEXTINPUT:
        if (input.WantsText()) {
            input.QueueText(event.text.text);
        }
        break;
    case SDL_APP_LOWMEMORY:
        lowMemory();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetHidden(_windowHidden, true, input);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            SetHidden(_windowHidden, false, input);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window.UpdateMetrics();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void AppEvents::SetHidden(bool& flag, bool hidden, Input& input) {
    const bool wasInBackground = InBackground();
    flag = hidden;
    if (InBackground() == wasInBackground) {
        return;
    }
    if (InBackground()) {
        _pointer.Cancel(input);
        enteredBackground();
    } else {
        enteredForeground();
    }
}

} // namespace engine
