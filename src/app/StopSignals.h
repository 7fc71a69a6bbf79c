#pragma once

namespace app {

/// Catches SIGINT and SIGTERM, so that a headless script can end after a final save instead of being
/// killed mid-frame.
void CatchStopSignals();

/// The signal that asked the run to stop, or 0.
int StopSignal();

/// A descriptor that becomes readable once a stop signal is caught (-1 before `CatchStopSignals`). A
/// wait for input watches it too: the signal may be handled on any of the process's threads, and
/// would then not interrupt the main thread's read.
int StopSignalWakeFd();

} // namespace app
