#pragma once

namespace app {

/// The whole game from its command line: parses the options and runs it. The exit code is 0, 1 when
/// the game cannot start or a script fails, 2 for bad options.
int GameMain(int argc, char** argv);

} // namespace app
