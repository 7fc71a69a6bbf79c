#pragma once

namespace app {

/// Catches SIGINT and SIGTERM, so that a headless script can end after a final save instead of being
/// killed mid-frame. A blocking read (a script on standard input) is interrupted, not restarted.
void CatchStopSignals();

/// The signal that asked the run to stop, or 0.
int StopSignal();

} // namespace app
