//-----------------------------------------------------------------------------
// The worker-thread count of the calculations.
//-----------------------------------------------------------------------------
#include "worker_threads.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

int ParseWorkerThreads(const char* text) {
    if (text == nullptr || *text == '\0')
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0')
        return 0;
    if (value < 1 || value > kMaxWorkerThreads)
        return 0;
    return static_cast<int>(value);
}

int WorkerThreadCount() {
    if (const int asked = ParseWorkerThreads(std::getenv(kWorkerThreadsVariable)); asked > 0)
        return asked;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : static_cast<int>(hardware);
}
