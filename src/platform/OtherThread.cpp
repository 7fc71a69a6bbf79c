#include "platform/OtherThread.h"

#include <thread>

namespace engine {

void RunOnOtherThread(const std::function<void()>& work) {
    if constexpr (!kHasThreads) {
        work();
        return;
    }
    std::thread worker(work);
    worker.join();
}

} // namespace engine
