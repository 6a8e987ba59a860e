//-----------------------------------------------------------------------------
// Tests that compare one worker thread with many, or count progress calls
// one thread makes, set ORV_THREADS for a scope and restore what was there.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "base/worker_threads.h"

class ScopedWorkerThreads {
public:
    explicit ScopedWorkerThreads(int threads) {
        if (const char* old = std::getenv(kWorkerThreadsVariable))
            m_old = old;
        setenv(kWorkerThreadsVariable, std::to_string(threads).c_str(), 1);
    }
    ~ScopedWorkerThreads() {
        if (m_old)
            setenv(kWorkerThreadsVariable, m_old->c_str(), 1);
        else
            unsetenv(kWorkerThreadsVariable);
    }
    ScopedWorkerThreads(const ScopedWorkerThreads&) = delete;
    ScopedWorkerThreads& operator=(const ScopedWorkerThreads&) = delete;

private:
    std::optional<std::string> m_old;
};
