//-----------------------------------------------------------------------------
// Independent items of a calculation (grid points, room patches) computed
// on the worker threads. Each item is computed whole by one thread, in the
// order its own sums always take, so its value is the same bit for bit
// whatever the number of threads. The calling thread computes items too,
// and it alone reports progress: the progress function of the window
// program pumps messages. The workers only look at a shared stop flag,
// before every item, so Cancel stops all of them after their current item;
// an item of many steps also looks between them (ItemPoll), and on the
// calling thread lets the progress hear Cancel there.
// A failure ends the run with the code a one-thread run would give: the
// failure of the lowest key, keys counting the one-thread order of work.
// An exception thrown by an item or by the report stops every thread after
// its current item and reaches the caller of Run.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <type_traits>

#include "base/process_hooks.h"
#include "base/worker_pool.h"
#include "base/worker_threads.h"
#include "model/calc_errors.h"

// Work below this many light evaluations stays on the calling thread: a
// team of threads would cost more than it saves (and the road design runs
// many small calculations).
constexpr int64_t kMinParallelWork = 20000;

// The most items a thread takes at once.
constexpr int64_t kMaxItemChunk = 256;

// Called on every worker thread (not the calling one) before each item it
// takes, with the run's stop flag: tests hold the workers there to order
// their work against the calling thread's. Null (as given) calls nothing;
// set it only while no run goes on.
using ParallelItemHook = std::function<void(int thread, const std::atomic<bool>& stop)>;
inline ParallelItemHook g_parallelItemHook;
// Named for the tests' check of what a test leaves set.
[[maybe_unused]] inline const bool kParallelItemHookRegistered =
    RegisterProcessHookValue("parallel item hook", [] { return HookValue(g_parallelItemHook); });

// No failure so far: above every key.
constexpr int64_t kNoFailureKey = std::numeric_limits<int64_t>::max();

// A failed item: the key of its failing step and the error code.
struct ItemFailure {
    int64_t key = kNoFailureKey;
    uint32_t code = kCalcErrorNone;
};

// The number of threads for `work` light evaluations in all: 1 below
// kMinParallelWork and inside a part of another run, else the worker
// thread count.
inline int ThreadsForWork(int64_t work) {
    if (work < kMinParallelWork || InParallelPart())
        return 1;
    return WorkerThreadCount();
}

// The report of a run over `total` grid points (see CParallelItems::Run):
// at every fourth point the calling thread computes, the share of the
// points done goes to progress (empty: no reports), and its 0 stops the
// run. It counts its calls, so each run takes its own.
template <class Progress> auto EveryFourthPointReport(const Progress& progress, int64_t total) {
    return [&progress, total, reports = int64_t{0}](int64_t done) mutable {
        if (!progress || ++reports % 4 != 0)
            return true;
        return progress(static_cast<float>(done) / static_cast<float>(total)) != 0;
    };
}

// What an item of many steps (a patch summing thousands of luminaires)
// looks at between them, so that Cancel is heard within the item: on a
// worker thread, whether the run stops; on the calling thread also the
// listener, given the items done so far with the share of this one.
class ItemPoll {
public:
    using Listener = std::function<bool(double done)>;

    // listener: the calling thread's, null on the workers.
    ItemPoll(std::atomic<bool>& stop, const Listener* listener, double done)
        : m_stop(stop), m_listener(listener), m_done(done) {}

    // False once the run stops; on the calling thread also when the
    // listener says stop, which then stops every thread. share: the part
    // of the item done, 0 to 1.
    bool GoOn(double share) const {
        if (m_stop.load(std::memory_order_relaxed))
            return false;
        if (!m_listener || !*m_listener || (*m_listener)(m_done + share))
            return true;
        m_stop.store(true, std::memory_order_relaxed);
        return false;
    }

private:
    std::atomic<bool>& m_stop;
    const Listener* m_listener;
    double m_done;
};

class CParallelItems {
public:
    // count items of about `workPerItem` light evaluations each.
    CParallelItems(int64_t count, int64_t workPerItem)
        : m_count(std::max<int64_t>(count, 0)),
          m_threads(ThreadsForWork(m_count * std::max<int64_t>(workPerItem, 1))) {
        // Enough chunks for the threads to even out, few enough that taking
        // one costs nothing against its work.
        m_chunk = std::clamp<int64_t>(m_count / (int64_t{m_threads} * 64), 1, kMaxItemChunk);
    }

    int Threads() const { return m_threads; }

    // Runs every item: body(item, thread, bound, failure) computes the item
    // with the thread's own scratch space (thread from 0 to Threads() − 1)
    // and returns false with the failure filled in when it fails; it may
    // leave out the steps whose keys lie above bound, the lowest failing
    // key so far. lowestKey(item) is the lowest key an item's steps can
    // have: an item above the lowest failure is not started. report(done)
    // is called on the calling thread after each item it computes, with the
    // number of items finished by all threads (on one thread: the item's
    // index + 1); false stops the run.
    // Returns 1, or 0 with code 3 when stopped (a stop wins over a
    // failure), else the code of the failure of the lowest key. An
    // exception of body or report is rethrown once every thread stopped.
    // A body of long items takes a fifth argument, the item's ItemPoll, and
    // returns false with failure.code kCalcErrorStopped when the poll says
    // stop; the poll calls listener (if any) on the calling thread with the
    // items done so far, a false answer stopping the run.
    template <class Report, class LowestKey, class Body>
    int16_t Run(Report&& report, LowestKey&& lowestKey, Body&& body, uint32_t& code,
                const ItemPoll::Listener& listener = {}) const {
        code = kCalcErrorNone;
        std::atomic<bool> stop{false};
        std::atomic<int64_t> finished{0};
        std::atomic<int64_t> firstFailure{kNoFailureKey};
        std::mutex failureLock;
        uint32_t failureCode = kCalcErrorNone;
        // An exception stops the others too; RunChunks carries it out.
        const auto chunkOfItems = [&](int64_t first, int64_t last, int thread) {
            const bool caller = thread == 0;
            int64_t item = first;
            try {
                for (; item < last; ++item) {
                    if (!caller && g_parallelItemHook)
                        g_parallelItemHook(thread, stop);
                    if (stop.load(std::memory_order_relaxed))
                        break;
                    const int64_t bound = firstFailure.load(std::memory_order_relaxed);
                    if (lowestKey(item) > bound)
                        continue;
                    ItemFailure failure;
                    bool done;
                    if constexpr (std::is_invocable_v<Body&, int64_t, int, int64_t, ItemFailure&,
                                                      const ItemPoll&>) {
                        const double before =
                            caller ? static_cast<double>(finished.load(std::memory_order_relaxed) +
                                                         item - first)
                                   : 0.0;
                        const ItemPoll poll(stop, caller ? &listener : nullptr, before);
                        done = body(item, thread, bound, failure, poll);
                    } else {
                        done = body(item, thread, bound, failure);
                    }
                    if (stop.load(std::memory_order_relaxed))
                        break;
                    if (!done) {
                        const std::lock_guard<std::mutex> lock(failureLock);
                        if (failure.key < firstFailure.load(std::memory_order_relaxed)) {
                            firstFailure.store(failure.key, std::memory_order_relaxed);
                            failureCode = failure.code;
                        }
                        continue;
                    }
                    if (caller &&
                        !report(finished.load(std::memory_order_relaxed) + item + 1 - first)) {
                        ++item;
                        stop.store(true, std::memory_order_relaxed);
                        break;
                    }
                }
            } catch (...) {
                stop.store(true, std::memory_order_relaxed);
                throw;
            }
            finished.fetch_add(item - first, std::memory_order_relaxed);
        };
        RunChunks(m_count, m_chunk, m_threads, chunkOfItems);
        if (stop.load()) {
            code = kCalcErrorStopped;
            return 0;
        }
        if (firstFailure.load() != kNoFailureKey) {
            code = failureCode;
            return 0;
        }
        return 1;
    }

private:
    int64_t m_count;
    int m_threads;
    int64_t m_chunk = 1;
};
