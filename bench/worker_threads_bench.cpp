//-----------------------------------------------------------------------------
// The calculation on one worker thread and on all of them (ORV_THREADS),
// with the speed-up, for the hall, grid and office of
// threads_bench_projects.h. The counters give the seconds
// of one run, the threads used and, on the run with all threads, the
// speed-up over the one-thread run just before it, with the mean value of
// both (it must not change).
//-----------------------------------------------------------------------------
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/worker_threads.h"
#include "threads_bench_projects.h"

namespace {

using threads_bench::Project;

// The seconds and mean value of each case's one-thread run.
struct OneThread {
    double seconds = 0.0;
    double mean = 0.0;
};
std::map<int, OneThread> g_oneThread;

// range(0): the case (0 hall, 1 grid, 2 office); range(1): threads, 0 for
// all the process may use.
void BM_WorkerThreads(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : UsableCores();
    setenv(kWorkerThreadsVariable, std::to_string(threads).c_str(), 1);
    std::unique_ptr<Project> project;
    try {
        project = threads_bench::ProjectOfCase(which);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    double seconds = 0.0, mean = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        try {
            mean = project->Run();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        seconds += t;
        ++runs;
    }
    unsetenv(kWorkerThreadsVariable);
    if (runs == 0)
        return;
    seconds /= runs;
    state.counters["threads"] = threads;
    state.counters["seconds"] = seconds;
    state.counters["mean_lx"] = mean;
    if (threads == 1) {
        g_oneThread[which] = {seconds, mean};
    } else if (const auto one = g_oneThread.find(which); one != g_oneThread.end()) {
        state.counters["speed_up"] = one->second.seconds / seconds;
        // 1 when both runs gave the same mean, bit for bit.
        state.counters["same_mean"] = one->second.mean == mean ? 1 : 0;
    }
}

} // namespace

// Each case at one thread, then at all: the speed-up needs the first.
BENCHMARK(BM_WorkerThreads)
    ->ArgNames({"case", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
