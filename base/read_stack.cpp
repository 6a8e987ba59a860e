#include "base/read_stack.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace {

// Set on every thread that runs loads on the read stack.
thread_local bool t_onReadStack = false;

struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
};

void RunWork(Job& job) {
    t_onReadStack = true;
    try {
        (*job.work)();
    } catch (...) {
        job.error = std::current_exception();
    }
}

void* RunJob(void* arg) {
    RunWork(*static_cast<Job*>(arg));
    return nullptr;
}

// Starts a thread with the read stack; false when none can be made.
bool StartReadThread(void* (*body)(void*), void* arg, pthread_t& thread) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    const bool started = pthread_attr_setstacksize(&attr, kReadStackBytes) == 0 &&
                         pthread_create(&thread, &attr, body, arg) == 0;
    pthread_attr_destroy(&attr);
    return started;
}

} // namespace

struct ReadThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    Job* job = nullptr; // the load handed over, until it is done
    bool stopping = false;
    pthread_t thread{};
    // Callers take turns: one load at a time.
    std::mutex turn;

    static void* Serve(void* arg) {
        State& state = *static_cast<State*>(arg);
        std::unique_lock<std::mutex> lock(state.mutex);
        for (;;) {
            state.changed.wait(lock, [&] { return state.job || state.stopping; });
            if (state.job) {
                Job& job = *state.job;
                lock.unlock();
                RunWork(job);
                lock.lock();
                state.job = nullptr;
                state.changed.notify_all();
                continue;
            }
            return nullptr;
        }
    }
};

namespace {

std::mutex g_keptMutex;
ReadThread::State* g_kept = nullptr;

} // namespace

ReadThread::ReadThread() {
    std::lock_guard<std::mutex> lock(g_keptMutex);
    if (g_kept)
        return;
    auto state = std::make_unique<State>();
    if (!StartReadThread(&State::Serve, state.get(), state->thread))
        return;
    m_state = std::move(state);
    g_kept = m_state.get();
}

ReadThread::~ReadThread() {
    if (!m_state)
        return;
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        g_kept = nullptr;
    }
    // A load handed over before the thread was given up finishes first.
    {
        std::lock_guard<std::mutex> myTurn(m_state->turn);
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopping = true;
        m_state->changed.notify_all();
    }
    pthread_join(m_state->thread, nullptr);
}

bool ReadThread::IsKept() const {
    return m_state != nullptr;
}

void RunOnReadStack(const std::function<void()>& work) {
    if (t_onReadStack) {
        work();
        return;
    }
    Job job{&work, nullptr};
    {
        std::unique_lock<std::mutex> lock(g_keptMutex);
        ReadThread::State* kept = g_kept;
        // The kept thread serves one load at a time; a load that finds it
        // busy (another caller's, or one the busy load waits for) gets a
        // thread of its own rather than wait.
        std::unique_lock<std::mutex> myTurn;
        if (kept)
            myTurn = std::unique_lock<std::mutex>(kept->turn, std::try_to_lock);
        // Holding the turn keeps the kept thread alive: its owner's
        // destructor waits for the turn.
        lock.unlock();
        if (myTurn.owns_lock()) {
            {
                std::unique_lock<std::mutex> handOver(kept->mutex);
                kept->job = &job;
                kept->changed.notify_all();
                kept->changed.wait(handOver, [&] { return kept->job == nullptr; });
            }
            myTurn.unlock();
            if (job.error)
                std::rethrow_exception(job.error);
            return;
        }
    }
    pthread_t thread{};
    if (!StartReadThread(RunJob, &job, thread)) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    if (job.error)
        std::rethrow_exception(job.error);
}
