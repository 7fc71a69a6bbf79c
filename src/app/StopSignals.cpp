#include "app/StopSignals.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void RememberStop(int signal) { caught = signal; }

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RememberStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting for the next script line returns
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return caught; }

} // namespace app
