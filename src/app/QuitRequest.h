#pragma once

namespace app {

/// Ends the program as the player's closing it would: a quit event for the frame loop.
void RequestQuit();

} // namespace app
