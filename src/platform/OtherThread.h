#pragma once

#include <functional>

namespace engine {

/// Whether the program can start threads. The web build runs in a browser tab without shared memory,
/// so it has none: saves are committed on the spot and the stand-ins answer on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// Runs `work` on a thread of its own and waits for it, as an SDK's answer comes from its own thread;
/// without threads, runs it here.
void RunOnOtherThread(const std::function<void()>& work);

} // namespace engine
