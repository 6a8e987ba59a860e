//-----------------------------------------------------------------------------
// What the room-step benches share: their 15 × 10 × 3 m room, one worker
// thread unless the caller says otherwise, "list" naming their cases,
// "once <case> ..." running one case for an instruction count
// (bench/room_*_counts.sh), and the median of the times of a case's turns.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/worker_threads.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"

namespace room_step_bench {

constexpr float kWidth = 15.0f, kLength = 10.0f, kHeight = 3.0f;

// The room, its working plane at 0.8 m, and one switching mode with the
// luminaires added to it.
struct BenchRoom {
    BenchRoom() {
        room.SetWidth(kWidth);
        room.SetLength(kLength);
        room.SetHeight(kHeight);
        room.SetWorkingPlaneHeight(0.8f);
        const float reflectances[kRoomSurfaces] = {0.2f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f};
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, reflectances[s]);
        mode.SetRoom(&room);
    }
    ~BenchRoom() { mode.SetRoom(nullptr); }
    BenchRoom(const BenchRoom&) = delete;
    BenchRoom& operator=(const BenchRoom&) = delete;
    CLum& Add(const CVector3D& at, CLumType* type) {
        lums.push_back(std::make_unique<CLum>(at, type));
        mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        return *lums.back();
    }
    CRoom room;
    CSwiMod mode;
    std::vector<std::unique_ptr<CLum>> lums;
};

inline void OneWorkerThreadUnlessSet() {
    setenv(kWorkerThreadsVariable, "1", 0);
}

// "list" (the cases' names, one a line) and "once <case> ..." with `onceArgs`
// arguments in all (the named case run by run(case)): true when the
// arguments are one of them, with the program's exit code in `code`.
template <class Cases, class Run>
bool Command(int argc, char** argv, const Cases& cases, int onceArgs, const Run& run, int& code) {
    code = 0;
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const auto& c : cases)
            std::printf("%s\n", c.name.c_str());
        return true;
    }
    if (argc != onceArgs || std::strcmp(argv[1], "once") != 0)
        return false;
    for (const auto& c : cases)
        if (c.name == argv[2]) {
            run(c);
            return true;
        }
    std::fprintf(stderr, "no case %s\n", argv[2]);
    code = 1;
    return true;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace room_step_bench
