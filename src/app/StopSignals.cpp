#include "app/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

volatile std::sig_atomic_t caught = 0;
// The self-pipe: the handler writes a byte to `wakeWrite`, whoever waits polls `wakeRead`.
int wakeRead = -1;
int wakeWrite = -1;

extern "C" void RememberStop(int signal) {
    const int savedErrno = errno;
    caught = signal;
    if (wakeWrite >= 0) {
        const char byte = 1;
        // A full pipe already wakes the reader; nothing else can be done in a handler.
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

void CatchStopSignals() {
    if (int ends[2]; wakeRead < 0 && pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    struct sigaction action {};
    action.sa_handler = RememberStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
    return caught;
}

int StopSignalWakeFd() {
    return wakeRead;
}

} // namespace app
