//-----------------------------------------------------------------------------
// What the room-step benches share: one worker thread unless the caller says
// otherwise, "list" naming their cases, "once <case> ..." running one case
// for an instruction count (bench/room_*_counts.sh), and the median of the
// times of a case's turns.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/worker_threads.h"

namespace room_step_bench {

inline void OneWorkerThreadUnlessSet() {
    setenv(kWorkerThreadsVariable, "1", 0);
}

// With "list": prints the case names and is true.
inline bool Listed(int argc, char** argv, const std::vector<std::string>& names) {
    if (argc != 2 || std::strcmp(argv[1], "list") != 0)
        return false;
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return true;
}

// With "once <case> ...": runs the named case by run(index) and gives the
// program's exit code in `code`; false for other arguments.
template <class Run>
bool RanOnce(int argc, char** argv, const std::vector<std::string>& names, const Run& run,
             int& code) {
    if (argc < 3 || std::strcmp(argv[1], "once") != 0)
        return false;
    const auto at = std::find(names.begin(), names.end(), argv[2]);
    if (at == names.end()) {
        std::fprintf(stderr, "no case %s\n", argv[2]);
        code = 1;
        return true;
    }
    run(static_cast<size_t>(at - names.begin()));
    code = 0;
    return true;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace room_step_bench
