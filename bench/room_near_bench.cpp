// The room step (patch matrix, direct light of the patches, solve) of a
// 15 × 10 × 3 m room with its luminaires close to a surface, against the
// same room with them half a metre further off: a block of 7 × 7 at the
// ceiling, `gap` below it, and a block of 7 × 3 turned onto the left wall
// with their backs to it, `gap` off it. Luminaire types: three shipped
// interior types (no light above their horizon) and a 0.6 m panel with a
// fifth of its light above it. Sub-sources on, the default accuracy, one
// worker thread unless ORV_THREADS says otherwise.
//
// Every case and its twin run in turns, `repeats` times each (first
// argument, default 5) after one untimed turn, so that both see the same
// load; each line gives both medians and their ratio. A second argument keeps the cases whose
// name contains it. "list" names the cases; "once <case> near|twin" runs
// one room step of one case, for an instruction count
// (bench/room_near_counts.sh).
#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_recordset.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "room_step_bench.h"

namespace {

using room_step_bench::kHeight;
using room_step_bench::kLength;
using room_step_bench::kWidth;
// The twin stands this much further from the surface.
constexpr float kTwinOffset = 0.5f;
constexpr float kGaps[] = {0.001f, 0.003f, 0.01f, 0.03f, 0.05f, 0.1f, 0.2f, 0.5f};
// The ratios the room step may take against its twin: a type that sends
// light towards the near surface, and one that sends none.
constexpr double kLitRatio = 2.0;
constexpr double kDarkRatio = 1.25;

std::unique_ptr<CLumType> Shipped(const std::string& housing, const std::string& optic,
                                  const std::string& lamp) {
    COrvDatabase db;
    if (!db.Open(std::string(ORV_DATA_DIR) + "/luminaires/orvalite.db", true)) {
        std::fprintf(stderr, "the shipped luminaire database cannot be opened\n");
        std::exit(1);
    }
    CRecSetProduct product(&db, "UK", "", "ORV", "HF", "840", housing, lamp, 1, optic, 0);
    product.Open();
    std::unique_ptr<CLumType> type(product.IsAtEnd() ? nullptr : product.CreateLumType());
    product.Close();
    db.Close();
    if (!type) {
        std::fprintf(stderr, "no product %s %s %s\n", housing.c_str(), optic.c_str(), lamp.c_str());
        std::exit(1);
    }
    return type;
}

// A 0.6 m square panel of 3400 lm: Lambertian below, a fifth of that
// above; 25 planes × 37 cones, the last plane the first turned once.
std::unique_ptr<CLumType> PanelUpDown() {
    auto* d = new CLumDat;
    constexpr int planes = 25, cones = 37;
    d->SetMeasurementSystem(kSystemCGamma, 0);
    d->SetSymmetryCodePlanes(kSymNone, 0);
    d->SetSymmetryCodeCones(kSymNone, 0);
    d->SetLumenBasis(1000.0f, 0);
    d->SetLampFlux(3400.0f);
    d->SetNrOfLamps(1);
    d->AllocateTable(cones, planes);
    for (int j = 0; j < planes; ++j)
        d->GetPlaneAngles()[j] = j * 2 * kPi / (planes - 1);
    for (int i = 0; i < cones; ++i) {
        const double g = kPi * i / (cones - 1);
        d->GetConeAngles()[i] = g;
        for (int j = 0; j < planes; ++j)
            d->GetRow(static_cast<int16_t>(i))[j] =
                static_cast<float>(g < kPi / 2 ? 300.0 * std::cos(g) : -0.2 * 300.0 * std::cos(g));
    }
    d->UpdateTableFlags();
    d->SetOpticalShape(CLumShape{kShapeBox, {0.6f, 0.6f, 0.05f}});
    return std::make_unique<CLumType>(d);
}

struct Kind {
    const char* name;
    bool lightsNear; // sends light towards the surface it is close to
    std::unique_ptr<CLumType> type;
};

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    kinds.push_back({"disc150", false, Shipped("Disc 150", "Opal", "LED 2000")});
    kinds.push_back({"line1200", false, Shipped("Line 1200", "Opal", "LED 3400")});
    kinds.push_back({"batten", false, Shipped("Batten 1500", "Batwing", "LED 3400")});
    kinds.push_back({"panel20up", true, PanelUpDown()});
    return kinds;
}

enum class Place { Ceiling, Wall };

// The room with its block `off` the surface, ready for one room step.
struct Room : room_step_bench::BenchRoom {
    Room(CLumType* type, Place place, float off) {
        if (place == Place::Ceiling) {
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 7; ++j)
                    Add(CVector3D(kWidth * (i + 0.5f) / 7, kLength * (j + 0.5f) / 7, kHeight - off),
                        type);
        } else {
            for (int j = 0; j < 7; ++j)
                for (int k = 0; k < 3; ++k) {
                    Add(CVector3D(off, kLength * (j + 0.5f) / 7, kHeight * (k + 0.5f) / 3), type)
                        .SetAngles(0.0, 0.5 * kPi, 0.0, 0.0);
                }
        }
    }
    // One room step from nothing; its seconds.
    double Step() {
        room.FreePatches();
        mode.GetRoomResults()->Invalidate();
        uint32_t code = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!room.SolveInterReflection(mode, 1, 0.8f, {}, code)) {
            std::fprintf(stderr, "the room step failed with code %u\n", code);
            std::exit(1);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct Case {
    std::string name;
    const Kind* kind;
    Place place;
    float gap;
};

std::vector<Case> Cases(const std::vector<Kind>& kinds) {
    std::vector<Case> cases;
    for (const Place place : {Place::Ceiling, Place::Wall})
        for (const Kind& kind : kinds)
            for (const float gap : kGaps) {
                char name[64];
                std::snprintf(name, sizeof name, "%s/%s/%gmm", kind.name,
                              place == Place::Ceiling ? "ceiling" : "wall", gap * 1000.0f);
                cases.push_back({name, &kind, place, gap});
            }
    return cases;
}

using room_step_bench::Median;

} // namespace

int main(int argc, char** argv) {
    room_step_bench::OneWorkerThreadUnlessSet();
    const std::vector<Kind> kinds = Kinds();
    const std::vector<Case> cases = Cases(kinds);
    int code = 0;
    const auto once = [&](const Case& c) {
        const bool twin = std::strcmp(argv[3], "twin") == 0;
        Room room(c.kind->type.get(), c.place, c.gap + (twin ? kTwinOffset : 0.0f));
        room.Step();
    };
    if (room_step_bench::Command(argc, argv, cases, 4, once, code))
        return code;
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* filter = argc > 2 ? argv[2] : "";
    std::printf("room %g x %g x %g m, %d worker thread(s), %d turns; median ms\n", kWidth, kLength,
                kHeight, WorkerThreadCount(), repeats);
    std::printf("%-28s %10s %10s %7s %6s\n", "case", "near", "twin", "ratio", "limit");
    int over = 0;
    for (const Case& c : cases) {
        if (c.name.find(filter) == std::string::npos)
            continue;
        Room near(c.kind->type.get(), c.place, c.gap);
        Room twin(c.kind->type.get(), c.place, c.gap + kTwinOffset);
        // A turn of each first, untimed: the caches and the clock settle.
        near.Step();
        twin.Step();
        std::vector<double> a, b;
        for (int r = 0; r < repeats; ++r) {
            a.push_back(near.Step());
            b.push_back(twin.Step());
        }
        const double ratio = Median(a) / Median(b);
        const double limit = c.kind->lightsNear ? kLitRatio : kDarkRatio;
        over += ratio > limit;
        std::printf("%-28s %10.2f %10.2f %7.2f %6.2f%s\n", c.name.c_str(), 1000.0 * Median(a),
                    1000.0 * Median(b), ratio, limit, ratio > limit ? "  over" : "");
        std::fflush(stdout);
    }
    std::printf("%d case(s) over the limit\n", over);
    return 0;
}
