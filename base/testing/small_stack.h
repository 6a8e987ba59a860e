// Runs a test's work on a thread with a small stack and waits for it, as a
// program whose main stack is small would run it.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

// False when the thread could not be made.
inline bool RunOnSmallStack(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_t thread{};
    const bool started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
                         pthread_create(
                             &thread, &attr,
                             [](void* arg) -> void* {
                                 (*static_cast<const std::function<void()>*>(arg))();
                                 return nullptr;
                             },
                             const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attr);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}
