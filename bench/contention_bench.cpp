//-----------------------------------------------------------------------------
// The calculations on a quiet and on a busy machine: each case on one
// worker thread and on all the process may use, first as the machine is,
// then beside N busy processes (N = those cores; forked children spinning
// on arithmetic, ended when the case ends), as a render or a second
// calculation would keep them busy. The cases:
//   grid    the 1 000 × 1 000 grid under ten floodlights,
//   hall    the hall of 2 500 luminaires with inter-reflection,
//   office  the office of 7 900 downlights with inter-reflection
//           (threads_bench_projects.h),
//   road    the road optimisation of 16 schemes × 144 combinations
//           (road_bench_setup.h).
// For each case and mode it prints the median of `runs` runs (one thread
// and all threads take turns) as wall-clock seconds and processor seconds
// (of all the bench's threads, not the busy children's), the load average
// as the mode began, and the ratios the goals speak of: quiet, one thread's
// wall time over all threads'; busy, all threads' wall and processor time
// over one thread's.
//
// Usage: orv_contention_bench [runs] [cases]; runs defaults to 3, cases to
// "ghor" (the first letters of those to run).
//
// The whole print: orv_contention_bench print PROGRAM PROJECT [runs] [case]
// times `PROGRAM /pt PROJECT PDF "" out.pdf` (reading, calculation, report,
// PDF) in the same four modes, the processor time being the program's; with
// a case letter (h for the hall of make_print_projects), that case's
// calculation is timed after it, and a last line sets the whole print's
// speed-up beside the calculation's, with the seconds the print spends
// outside the calculation at one thread and at all.
//-----------------------------------------------------------------------------
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_worker_threads.h"
#include "base/worker_threads.h"
#include "road_bench_setup.h"
#include "road_layer/road_search.h"
#include "threads_bench_projects.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock and processor seconds of one run.
struct Time {
    double wall = 0;
    double processor = 0;
};

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Time Once(const std::function<void()>& run) {
    const double processor = ProcessorSeconds();
    const auto start = Clock::now();
    run();
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            ProcessorSeconds() - processor};
}

// The median by wall-clock time.
Time Median(std::vector<Time> times) {
    std::sort(times.begin(), times.end(),
              [](const Time& a, const Time& b) { return a.wall < b.wall; });
    return times[times.size() / 2];
}

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// N children that spin on arithmetic until the object ends them (or the
// bench dies: the system ends them with it).
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        const pid_t parent = getpid();
        for (int k = 0; k < count; ++k) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent)
                    _exit(0);
                volatile double x = 1.0 + k;
                for (;;)
                    x = x * 1.0000001 + 1e-9;
            }
            if (child > 0)
                m_children.push_back(child);
        }
        // Let them reach their cores before anything is timed.
        usleep(200000);
    }
    ~BusyProcesses() {
        for (const pid_t child : m_children)
            kill(child, SIGKILL);
        for (const pid_t child : m_children)
            waitpid(child, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> m_children;
};

// One case: its name and a run on a number of threads, which returns a
// value that must not depend on them.
struct Case {
    char letter;
    const char* name;
    std::function<double(int threads)> run;
};

// The road of road_bench_setup.h, every scheme of every combination
// computed (nothing wins); the value is the computations done.
constexpr int kRoadSchemes = 16;
constexpr int kRoadCombinations = 144;

struct Road {
    Road() {
        SetUpRoad(f, kRoadCombinations);
        given = LitSchemesThenDim(f, kRoadSchemes);
    }
    double Search(int threads) {
        std::vector<CRoadScheme> schemes = given;
        if (threads > 1)
            ExitUnlessHelpersCanCopy(f, schemes);
        const RoadSearchResult result =
            SearchRoadCombinations(f.generator, schemes, f.profile, {}, threads);
        return static_cast<double>(result.done) + (result.found ? 0.5 : 0.0);
    }
    RoadLayerFixture f;
    std::vector<CRoadScheme> given;
};

// A run of the program with the arguments, waited for; its processor time
// is the child's. Exits the bench when the program fails.
Time RunProgram(const std::vector<std::string>& arguments, int threads) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string count = std::to_string(threads);
        setenv(kWorkerThreadsVariable, count.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", arguments[0].c_str());
        std::exit(1);
    }
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

struct Row {
    Time time;
    double load = 0;
};

// The median of `runs` runs of `timed` on one thread and on all, taking
// turns.
void MeasureTimes(const std::function<Time(int threads)>& timed, int runs, int all, Row& one,
                  Row& many) {
    std::vector<Time> ones, alls;
    one.load = LoadAverage();
    many.load = one.load;
    for (int r = 0; r < runs; ++r)
        for (int turn = 0; turn < 2; ++turn) {
            const int threads = (turn == 0) == (r % 2 == 0) ? 1 : all;
            (threads == 1 ? ones : alls).push_back(timed(threads));
        }
    one.time = Median(ones);
    many.time = Median(alls);
}

// The median of `runs` runs on one thread and on all, taking turns.
void Measure(const Case& c, int runs, int all, Row& one, Row& many, bool& same) {
    std::vector<Time> ones, alls;
    double first = std::nan("");
    one.load = LoadAverage();
    many.load = one.load;
    for (int r = 0; r < runs; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            const int threads = (turn == 0) == (r % 2 == 0) ? 1 : all;
            const ScopedWorkerThreads scoped(threads);
            double value = 0;
            const Time t = Once([&] { value = c.run(threads); });
            (threads == 1 ? ones : alls).push_back(t);
            if (std::isnan(first))
                first = value;
            else if (value != first)
                same = false;
        }
    }
    one.time = Median(ones);
    many.time = Median(alls);
}

void PrintRow(const char* label, const Row& row) {
    std::printf("  %-26s %8.3f s %9.3f s   load %5.1f\n", label, row.time.wall, row.time.processor,
                row.load);
}

void PrintCase(const char* name, int all, const Row& quietOne, const Row& quietAll,
               const Row& busyOne, const Row& busyAll, bool same) {
    char label[64];
    std::printf("%s\n", name);
    PrintRow("1 thread, quiet", quietOne);
    std::snprintf(label, sizeof label, "%d threads, quiet", all);
    PrintRow(label, quietAll);
    PrintRow("1 thread, busy machine", busyOne);
    std::snprintf(label, sizeof label, "%d threads, busy machine", all);
    PrintRow(label, busyAll);
    std::printf("  quiet speed-up %.2f; busy: wall %.2f x, processor %.2f x one thread's%s\n",
                quietOne.time.wall / quietAll.time.wall, busyAll.time.wall / busyOne.time.wall,
                busyAll.time.processor / busyOne.time.processor, same ? "" : "; RESULTS DIFFER");
    std::fflush(stdout);
}

// The four rows of a case.
struct Rows {
    Row quietOne, quietAll, busyOne, busyAll;
};

// Times a case in the four modes and prints it; false when its value
// depended on the threads.
bool MeasureCase(const Case& c, int runs, int all, Rows& rows) {
    // A first run builds the project and warms the caches.
    c.run(1);
    bool same = true;
    Measure(c, runs, all, rows.quietOne, rows.quietAll, same);
    {
        const BusyProcesses busy(all);
        Measure(c, runs, all, rows.busyOne, rows.busyAll, same);
    }
    PrintCase(c.name, all, rows.quietOne, rows.quietAll, rows.busyOne, rows.busyAll, same);
    return same;
}

// The cases, their projects made at their first run.
struct Cases {
    Cases() {
        const auto project = [this](int which) {
            return [this, which](int) {
                auto& made = projects[static_cast<size_t>(which)];
                if (!made)
                    made = threads_bench::ProjectOfCase(which);
                return made->Run();
            };
        };
        list.push_back({'g', "grid 1000 x 1000", project(1)});
        list.push_back({'h', "hall, 2500 luminaires", project(0)});
        list.push_back({'o', "office, inter-reflection", project(2)});
        list.push_back({'r', "road optimisation", [this](int threads) {
                            if (!road)
                                road = std::make_unique<Road>();
                            return road->Search(threads);
                        }});
    }
    Cases(const Cases&) = delete;
    Cases& operator=(const Cases&) = delete;

    std::unique_ptr<Road> road;
    std::vector<std::unique_ptr<threads_bench::Project>> projects{3};
    std::vector<Case> list;
};

// orv_contention_bench print PROGRAM PROJECT [runs] [case].
int WholePrint(int argc, char** argv, const Cases& cases) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: orv_contention_bench print PROGRAM PROJECT [runs] [case]\n");
        return 1;
    }
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    const char letter = argc > 5 ? argv[5][0] : '\0';
    const Case* calculation = nullptr;
    for (const Case& c : cases.list)
        if (c.letter == letter)
            calculation = &c;
    if (letter != '\0' && !calculation) {
        std::fprintf(stderr, "orv_contention_bench: no case %c\n", letter);
        return 1;
    }
    const int all = UsableCores();
    const std::string out = std::string(argv[3]) + ".bench.pdf";
    const auto timed = [&](int threads) {
        return RunProgram({argv[2], "/pt", argv[3], "PDF", "", out}, threads);
    };
    std::printf("%d cores usable, %d busy processes under contention, median of %d runs\n", all,
                all, runs);
    timed(1);
    Rows print;
    MeasureTimes(timed, runs, all, print.quietOne, print.quietAll);
    {
        const BusyProcesses busy(all);
        MeasureTimes(timed, runs, all, print.busyOne, print.busyAll);
    }
    std::remove(out.c_str());
    const std::string name = std::string("whole print of ") + argv[3];
    PrintCase(name.c_str(), all, print.quietOne, print.quietAll, print.busyOne, print.busyAll,
              true);
    if (!calculation)
        return 0;
    Rows calc;
    const bool same = MeasureCase(*calculation, runs, all, calc);
    std::printf("quiet: whole print %.2f x faster at %d threads, its calculation %.2f x; outside "
                "the calculation the print takes %.3f s at one thread, %.3f s at %d\n",
                print.quietOne.time.wall / print.quietAll.time.wall, all,
                calc.quietOne.time.wall / calc.quietAll.time.wall,
                print.quietOne.time.wall - calc.quietOne.time.wall,
                print.quietAll.time.wall - calc.quietAll.time.wall, all);
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool print = argc > 1 && std::string(argv[1]) == "print";
    Cases cases;
    if (print)
        return WholePrint(argc, argv, cases);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string letters = argc > 2 ? argv[2] : "ghor";
    const int all = UsableCores();

    std::printf("%d cores usable, %d busy processes under contention, median of %d runs\n", all,
                all, runs);
    std::printf("  %-26s %10s %11s\n", "", "wall", "processor");
    bool allSame = true;
    for (const Case& c : cases.list) {
        if (letters.find(c.letter) == std::string::npos)
            continue;
        Rows rows;
        allSame = MeasureCase(c, runs, all, rows) && allSame;
    }
    return allSame ? 0 : 1;
}
