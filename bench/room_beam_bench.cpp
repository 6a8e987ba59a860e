// The room step (patch matrix, direct light of the patches, solve) of rooms
// whose luminaires send narrow beams as well as broad ones, for comparing
// two builds by their instruction counts (bench/room_beam_counts.sh):
//   office              the shipped office sample's room
//   family/<F>/<n>      a 15 × 10 × 3 m room with n = 20, 40 or 60
//                       luminaires of the shipped family F (its first
//                       product) 0.2 m below the ceiling, aimed down
//   walls/<type>/<gap>  the same room with 20 luminaires `gap` off its
//                       four walls at 1.5 m, aimed at them: the spot
//                       Accent 80 Spot 12 against the broad Disc 150 Opal
// Sub-sources on, the default accuracy, one worker thread unless
// ORV_THREADS says otherwise. "list" names the cases; "once <case>" runs
// one room step of one case; "<case filter> [turns]" times the cases
// whose name contains the filter (median of the turns, default 3).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/worker_threads.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "luminaire_products/tests/shipped_products.h"
#include "model/luminaire.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "project/sample_project.h"
#include "room_step_bench.h"

namespace {

using room_step_bench::kHeight;
using room_step_bench::kLength;
using room_step_bench::kWidth;
constexpr int kCounts[] = {20, 40, 60};
constexpr float kWallGaps[] = {0.3f, 0.6f, 1.0f};

using Product = ShippedProduct;

std::unique_ptr<CLumType> TypeOf(const Product& p) {
    std::unique_ptr<CLumType> type = ShippedType(p);
    if (!type) {
        std::fprintf(stderr, "no product %s %s %s in the shipped database\n", p.housing.c_str(),
                     p.optic.c_str(), p.lamp.c_str());
        std::exit(1);
    }
    return type;
}

// The first product of every family (housing) of the shipped database.
std::vector<Product> FirstOfEachFamily() {
    std::vector<Product> products;
    for (const Product& p : ShippedProducts())
        if (std::none_of(products.begin(), products.end(),
                         [&](const Product& q) { return q.housing == p.housing; }))
            products.push_back(p);
    return products;
}

using Room = room_step_bench::BenchRoom;

// n luminaires in a grid of 5 × 4, 8 × 5 or 10 × 6 below the ceiling.
void Ceiling(Room& r, CLumType* type, int n) {
    const int across = n == 20 ? 5 : n == 40 ? 8 : 10, along = n / across;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j)
            r.Add(CVector3D(kWidth * (i + 0.5f) / across, kLength * (j + 0.5f) / along,
                            kHeight - 0.2f),
                  type);
}

// 20 luminaires `gap` off the walls at 1.5 m, each aimed at the point of
// the wall in front of it: 6 along each long wall, 4 along each short one.
void Walls(Room& r, CLumType* type, float gap) {
    const float z = 1.5f;
    for (int i = 0; i < 6; ++i) {
        const float x = kWidth * (i + 0.5f) / 6;
        r.Add(CVector3D(x, gap, z), type).SetAimPoint(CVector3D(x, 0.0f, z), 0.0, 0);
        r.Add(CVector3D(x, kLength - gap, z), type).SetAimPoint(CVector3D(x, kLength, z), 0.0, 0);
    }
    for (int j = 0; j < 4; ++j) {
        const float y = kLength * (j + 0.5f) / 4;
        r.Add(CVector3D(gap, y, z), type).SetAimPoint(CVector3D(0.0f, y, z), 0.0, 0);
        r.Add(CVector3D(kWidth - gap, y, z), type).SetAimPoint(CVector3D(kWidth, y, z), 0.0, 0);
    }
}

// One case: a room step from nothing.
class Case {
public:
    virtual ~Case() = default;
    virtual void Step() = 0;
};

class RoomCase : public Case {
public:
    RoomCase(std::shared_ptr<CLumType> type, int count, float wallGap) : m_type(std::move(type)) {
        if (count > 0)
            Ceiling(m_room, m_type.get(), count);
        else
            Walls(m_room, m_type.get(), wallGap);
    }
    void Step() override {
        m_room.room.FreePatches();
        m_room.mode.GetRoomResults()->Invalidate();
        uint32_t code = 0;
        if (!m_room.room.BuildPatchMatrix({}, code) ||
            !m_room.room.SolveInterReflection(m_room.mode, 1, 0.8f, {}, code)) {
            std::fprintf(stderr, "the room step failed with code %u\n", code);
            std::exit(1);
        }
    }

private:
    std::shared_ptr<CLumType> m_type;
    Room m_room;
};

class OfficeCase : public Case {
public:
    OfficeCase() : m_project(BuildOfficeSample()) {
        if (!m_project) {
            std::fprintf(stderr, "the office sample cannot be built\n");
            std::exit(1);
        }
    }
    void Step() override {
        CRoom& room = *m_project->GetRoom();
        CSwiMod& mode = *m_project->GetSwiMods().GetAt(0);
        room.FreePatches();
        mode.GetRoomResults()->Invalidate();
        uint32_t code = 0;
        if (!room.BuildPatchMatrix({}, code) ||
            !room.SolveInterReflection(mode, m_project->GetProjOpt().lumSplitUp,
                                       m_project->GetMaintenanceFactor(), {}, code)) {
            std::fprintf(stderr, "the office's room step failed with code %u\n", code);
            std::exit(1);
        }
    }

private:
    std::unique_ptr<CProjData> m_project;
};

std::string Slug(const std::string& s) {
    std::string out = s;
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

struct Named {
    std::string name;
    // Makes the case: the types are read only for the cases run.
    std::unique_ptr<Case> (*make)(const Product&, int, float);
    Product product;
    int count = 0;
    float gap = 0.0f;
};

std::vector<Named> Cases() {
    std::vector<Named> cases;
    cases.push_back({"office",
                     [](const Product&, int, float) -> std::unique_ptr<Case> {
                         return std::make_unique<OfficeCase>();
                     },
                     {}});
    const auto room = [](const Product& p, int count, float gap) -> std::unique_ptr<Case> {
        return std::make_unique<RoomCase>(std::shared_ptr<CLumType>(TypeOf(p)), count, gap);
    };
    for (const Product& p : FirstOfEachFamily())
        for (const int n : kCounts)
            cases.push_back({"family/" + Slug(p.housing) + "/" + std::to_string(n), room, p, n});
    const Product spot{"Accent 80", "Spot 12", "LED 1200"};
    const Product opal{"Disc 150", "Opal", "LED 2000"};
    for (const Product& p : {spot, opal})
        for (const float gap : kWallGaps) {
            char name[64];
            std::snprintf(name, sizeof name, "walls/%s/%gm", p.optic == "Opal" ? "opal" : "spot",
                          gap);
            cases.push_back({name, room, p, 0, gap});
        }
    return cases;
}

} // namespace

int main(int argc, char** argv) {
    room_step_bench::OneWorkerThreadUnlessSet();
    const std::vector<Named> cases = Cases();
    int code = 0;
    const auto once = [](const Named& c) { c.make(c.product, c.count, c.gap)->Step(); };
    if (room_step_bench::Command(argc, argv, cases, 3, once, code))
        return code;
    const char* filter = argc > 1 ? argv[1] : "";
    const int turns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::printf("%d worker thread(s), median of %d turns\n", WorkerThreadCount(), turns);
    for (const Named& c : cases) {
        if (c.name.find(filter) == std::string::npos)
            continue;
        const auto run = c.make(c.product, c.count, c.gap);
        std::vector<double> ms;
        for (int t = 0; t < turns; ++t) {
            const auto start = std::chrono::steady_clock::now();
            run->Step();
            ms.push_back(
                1000.0 *
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("%-28s %10.2f ms\n", c.name.c_str(), room_step_bench::Median(ms));
        std::fflush(stdout);
    }
    return 0;
}
