//-----------------------------------------------------------------------------
// The worker-thread count of the calculations.
//-----------------------------------------------------------------------------
#include "worker_threads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The processors of the process's affinity mask; 0 when it cannot be read.
int AffinityCores() {
    // Room for machines of many processors: the mask grows until it fits.
    for (int cpus = 1024; cpus <= 1 << 16; cpus *= 4) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return 0;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int got = sched_getaffinity(0, size, set);
        const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0)
            return count;
        if (errno != EINVAL)
            return 0;
    }
    return 0;
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The processor quota of the process's control group and of the groups
// above it (the tightest counts); 0 when none limits it. Version 2 names
// the group in /proc/self/cgroup as "0::/path"; version 1 keeps the quota
// in the cpu controller's cpu.cfs_quota_us and cpu.cfs_period_us.
int CgroupQuotaCores() {
    int tightest = 0;
    const auto take = [&tightest](int cores) {
        if (cores > 0 && (tightest == 0 || cores < tightest))
            tightest = cores;
    };
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) != 0)
            continue;
        std::string path = line.substr(3);
        for (;;) {
            take(ParseCgroupCpuMax(FirstLine("/sys/fs/cgroup" + path + "/cpu.max").c_str()));
            if (path.empty() || path == "/")
                break;
            path.erase(path.find_last_of('/'));
        }
    }
    const std::string quota = FirstLine("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const std::string period = FirstLine("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (!quota.empty() && !period.empty())
        take(ParseCgroupCpuMax((quota + " " + period).c_str()));
    return tightest;
}

} // namespace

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

int ParseCgroupCpuMax(const char* text) {
    if (text == nullptr)
        return 0;
    long long quota = 0, period = 0;
    char rest = 0;
    if (std::sscanf(text, "%lld %lld %c", &quota, &period, &rest) != 2 || quota <= 0 || period <= 0)
        return 0;
    const long long cores = (quota + period - 1) / period;
    return static_cast<int>(std::min<long long>(cores, kMaxWorkerThreads));
}

int UsableCores() {
    // The quota rarely changes while a program runs; the affinity may
    // (taskset), and asking costs one system call.
    static const int quota = CgroupQuotaCores();
    int cores = AffinityCores();
    if (cores <= 0) {
        const unsigned hardware = std::thread::hardware_concurrency();
        cores = hardware == 0 ? 1 : static_cast<int>(hardware);
    }
    if (quota > 0)
        cores = std::min(cores, quota);
    return std::max(cores, 1);
}

int WorkerThreadCount() {
    if (const int asked = ParseWorkerThreads(std::getenv(kWorkerThreadsVariable)); asked > 0)
        return asked;
    return UsableCores();
}
