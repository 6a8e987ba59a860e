//-----------------------------------------------------------------------------
// The worker threads: a list of idle workers, each with its own wake-up,
// from which a run takes what it needs (starting more when too few wait).
// A worker that finishes its part goes back on the list before it tells
// the run, so the caller of a run that returned finds its workers waiting.
//-----------------------------------------------------------------------------
#include "worker_pool.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// How long a worker that finished its part, or a caller waiting for the
// last worker of its run, spins before it sleeps: long enough to catch the
// next product of an iterative solve (runs follow each other within tens of
// microseconds), short enough that a waiting thread costs a busy machine
// nothing that counts.
constexpr auto kSpin = std::chrono::microseconds(50);

thread_local bool t_inParallelPart = false;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins up to kSpin until ready() holds; whether it held.
template <class Ready> bool SpinFor(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 0;; ++i) {
        if (ready())
            return true;
        Relax();
        if (i % 64 == 63 && std::chrono::steady_clock::now() >= until)
            return false;
    }
}

// One run: its body, the exceptions of its threads, and the count of the
// workers still in it.
struct Run {
    Run(const std::function<void(int, int)>& b, int n)
        : body(b), threads(n), exceptions(static_cast<size_t>(n)), running(n - 1) {}

    // Runs thread t's part, the exception kept.
    void Part(int t) {
        const bool outer = t_inParallelPart;
        t_inParallelPart = outer || threads > 1;
        try {
            body(t, threads);
        } catch (...) {
            exceptions[static_cast<size_t>(t)] = std::current_exception();
        }
        t_inParallelPart = outer;
    }

    // A worker's part was withdrawn before it took it up: it never
    // touches the run.
    void Withdrawn() { running.fetch_sub(1, std::memory_order_release); }

    // A worker's part is done: its last touch of the run.
    void Left() {
        const std::lock_guard<std::mutex> lock(mutex);
        running.fetch_sub(1, std::memory_order_release);
        // Under the lock: the caller may end the run as soon as it holds it.
        done.notify_one();
    }

    // The caller waits until every worker has left.
    void Join() {
        SpinFor([this] { return running.load(std::memory_order_acquire) == 0; });
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return running.load(std::memory_order_acquire) == 0; });
    }

    const std::function<void(int, int)>& body;
    const int threads;
    std::vector<std::exception_ptr> exceptions;
    std::atomic<int> running;
    std::mutex mutex;
    std::condition_variable done;
};

class Pool;

class Worker {
public:
    // The thread runs as long as the program: see ThePool.
    explicit Worker(Pool& pool) : m_pool(pool), m_thread([this] { Loop(); }) { m_thread.detach(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Offers the worker thread t of the run.
    void Start(Run& run, int t) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_part = t;
            m_run.store(&run, std::memory_order_release);
        }
        m_wake.notify_one();
    }

    // Takes back the offer of the run unless the worker took it up first:
    // whether it did. A worker the system has not yet woken then costs the
    // run nothing.
    bool Withdraw(Run& run) {
        Run* offered = &run;
        return m_run.compare_exchange_strong(offered, nullptr, std::memory_order_acq_rel);
    }

private:
    void Loop();

    Pool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<Run*> m_run{nullptr};
    int m_part = 0;
    // Last: starts once the rest is set up.
    std::thread m_thread;
};

class Pool {
public:
    explicit Pool(Pool* parents) : m_parents(parents) {}

    // Up to `wanted` workers, started when too few are idle.
    std::vector<Worker*> Take(int wanted) {
        std::vector<Worker*> taken;
        const std::lock_guard<std::mutex> lock(m_mutex);
        while (static_cast<int>(taken.size()) < wanted && !m_idle.empty()) {
            taken.push_back(m_idle.back());
            m_idle.pop_back();
        }
        try {
            while (static_cast<int>(taken.size()) < wanted) {
                m_all.push_back(std::make_unique<Worker>(*this));
                taken.push_back(m_all.back().get());
            }
        } catch (const std::system_error&) {
            // The system gives no more threads: the run makes do.
        }
        return taken;
    }

    void GiveBack(Worker* worker) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_idle.push_back(worker);
    }

private:
    // In a child of fork, the parent's pool, kept only so that it stays
    // reachable.
    [[maybe_unused]] Pool* m_parents;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_all;
    std::vector<Worker*> m_idle;
};

void Worker::Loop() {
    for (;;) {
        if (!SpinFor([this] { return m_run.load(std::memory_order_acquire) != nullptr; })) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_run.load() != nullptr; });
        }
        // Taken up, unless the run's caller withdrew it first.
        Run* run = m_run.exchange(nullptr, std::memory_order_acq_rel);
        if (!run)
            continue;
        int part = 0;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            part = m_part;
        }
        run->Part(part);
        m_pool.GiveBack(this);
        run->Left();
    }
}

Pool* g_pool = nullptr;
std::once_flag g_poolOnce;

Pool& ThePool() {
    std::call_once(g_poolOnce, [] {
        // Never destroyed: its workers sleep through the program's end, and
        // nothing waits for them there.
        g_pool = new Pool(nullptr);
        // A child of fork has none of the parent's threads: it starts its
        // own, leaving the parent's list (and its lock, which another
        // thread may have held) alone.
        pthread_atfork(nullptr, nullptr, [] { g_pool = new Pool(g_pool); });
    });
    return *g_pool;
}

} // namespace

namespace {

// RunOnThreads; with `dropLate`, the parts that no worker has taken up
// once the calling thread's part returns are not run (for bodies whose
// parts share out the work as they come: the caller's has done it all).
void RunParts(int threads, const std::function<void(int, int)>& body, bool dropLate) {
    std::vector<Worker*> workers;
    if (threads > 1)
        workers = ThePool().Take(threads - 1);
    Run run(body, static_cast<int>(workers.size()) + 1);
    for (size_t w = 0; w < workers.size(); ++w)
        workers[w]->Start(run, static_cast<int>(w) + 1);
    run.Part(0);
    if (dropLate)
        for (Worker* worker : workers)
            if (worker->Withdraw(run)) {
                run.Withdrawn();
                ThePool().GiveBack(worker);
            }
    run.Join();
    for (const std::exception_ptr& e : run.exceptions)
        if (e)
            std::rethrow_exception(e);
}

} // namespace

void RunOnThreads(int threads, const std::function<void(int, int)>& body) {
    RunParts(threads, body, false);
}

void RunChunks(int64_t count, int64_t chunk, int threads,
               const std::function<void(int64_t, int64_t, int)>& body) {
    if (count <= 0)
        return;
    chunk = std::max<int64_t>(chunk, 1);
    const int64_t chunks = (count + chunk - 1) / chunk;
    std::atomic<int64_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    int64_t failedChunk = chunks;
    std::exception_ptr failure;
    // A thread the system keeps waiting until the others have taken every
    // chunk is not waited for.
    RunParts(
        static_cast<int>(std::clamp<int64_t>(threads, 1, chunks)),
        [&](int thread, int) {
            for (;;) {
                if (failed.load(std::memory_order_relaxed))
                    return;
                const int64_t c = next.fetch_add(1, std::memory_order_relaxed);
                if (c >= chunks)
                    return;
                try {
                    body(c * chunk, std::min(count, (c + 1) * chunk), thread);
                } catch (...) {
                    const std::lock_guard<std::mutex> lock(failureLock);
                    if (c < failedChunk) {
                        failedChunk = c;
                        failure = std::current_exception();
                    }
                    failed.store(true, std::memory_order_relaxed);
                }
            }
        },
        true);
    if (failure)
        std::rethrow_exception(failure);
}

bool InParallelPart() {
    return t_inParallelPart;
}
