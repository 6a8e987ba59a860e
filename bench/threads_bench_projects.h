//-----------------------------------------------------------------------------
// The projects of the worker-thread benchmarks, their luminaires from the
// shipped luminaire database:
//   hall    a 100 × 100 × 10 m hall, 2 500 high-bay luminaires 8 m up, the
//           working plane's illuminance with the room's inter-reflection;
//   grid    a 1 000 × 1 000 point grid under ten floodlights, direct light;
//   office  an 80 × 100 × 3 m open office, 7 900 downlights, the working
//           plane's illuminance with the room's inter-reflection.
// Each Run() computes anew: the room's patch matrix, the direct light onto
// its patches, the solve and the grid. The includer defines ORV_DATA_DIR.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_recordset.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_type.h"

namespace threads_bench {

// A product of the shipped database as a luminaire type.
inline std::unique_ptr<CLumType> ShippedType(const std::string& housing, const std::string& optic,
                                             const std::string& lamp) {
    COrvDatabase db;
    if (!db.Open(std::string(ORV_DATA_DIR) + "/luminaires/orvalite.db", true))
        throw std::runtime_error("the shipped luminaire database cannot be opened");
    CRecSetProduct product(&db, "UK", "", "ORV", "HF", "840", housing, lamp, 1, optic, 0);
    product.Open();
    if (product.IsAtEnd())
        throw std::runtime_error("no product " + housing + " " + optic + " " + lamp);
    std::unique_ptr<CLumType> type(product.CreateLumType());
    product.Close();
    db.Close();
    if (!type)
        throw std::runtime_error("product " + housing + " cannot be read");
    return type;
}

struct Project {
    std::unique_ptr<CLumType> type;
    std::vector<std::unique_ptr<CLum>> lums;
    CGrid grid;
    CSwiMod mode;
    std::unique_ptr<CRoom> room;
    CListObstacle obstacles;
    std::unique_ptr<CCalc> calc;
    int16_t subSources = 1;

    ~Project() { mode.SetRoom(nullptr); }

    // columns × rows luminaires at the height, evenly over width × length.
    void Luminaires(int columns, int rows, float width, float length, float height) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                lums.push_back(std::make_unique<CLum>(
                    CVector3D(width * (c + 0.5f) / columns, length * (r + 0.5f) / rows, height),
                    type.get()));
                mode.GetLums().Add(lums.back().get(), 1.0f, 0);
            }
    }
    void Grid(float width, float length, float height, int nx, int ny) {
        // Half a spacing in from the walls, as a working plane lies.
        const float sx = width / nx, sy = length / ny;
        grid.SetPointA(CVector3D(sx / 2, sy / 2, height));
        grid.SetPointB(CVector3D(width - sx / 2, sy / 2, height));
        grid.SetPointC(CVector3D(sx / 2, length - sy / 2, height));
        grid.SetPointsAB(static_cast<int16_t>(nx));
        grid.SetPointsAC(static_cast<int16_t>(ny));
    }
    void Room(float width, float length, float height) {
        room = std::make_unique<CRoom>();
        room->SetWidth(width);
        room->SetLength(length);
        room->SetHeight(height);
        room->SetWorkingPlaneHeight(0.8f);
        const float reflectances[kRoomSurfaces] = {0.2f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f};
        for (int s = 0; s < kRoomSurfaces; ++s)
            room->SetReflectance(s, reflectances[s]);
        mode.SetRoom(room.get());
    }
    void Define(ResultType result) {
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::IlluminanceOnFace);
        def.SetResultType(static_cast<int16_t>(result));
        calc = std::make_unique<CCalc>(def);
    }
    // One run from nothing: no patch matrix, no room results, no values.
    double Run() {
        if (room) {
            room->FreePatches();
            mode.GetRoomResults()->Invalidate();
        }
        calc->Invalidate(1);
        uint32_t code = 0;
        if (!calc->Calculate(subSources, 1, 0.8f, obstacles, {}, {}, code))
            throw std::runtime_error("calculation failed with code " + std::to_string(code));
        return calc->GetAverage();
    }
};

inline std::unique_ptr<Project> Hall() {
    auto p = std::make_unique<Project>();
    p->type = ShippedType("Bay 400", "Wide", "LED 13000");
    p->Room(100.0f, 100.0f, 10.0f);
    p->Luminaires(50, 50, 100.0f, 100.0f, 8.0f);
    p->Grid(100.0f, 100.0f, 0.8f, 100, 100);
    p->Define(ResultType::DirectAndIndirect);
    return p;
}

inline std::unique_ptr<Project> FineGrid() {
    auto p = std::make_unique<Project>();
    p->type = ShippedType("Bay 400", "Medium", "LED 20000");
    p->Luminaires(5, 2, 100.0f, 100.0f, 12.0f);
    p->Grid(100.0f, 100.0f, 0.0f, 1000, 1000);
    p->Define(ResultType::Direct);
    return p;
}

inline std::unique_ptr<Project> Office() {
    auto p = std::make_unique<Project>();
    p->type = ShippedType("Disc 150", "Opal", "LED 2000");
    p->Room(80.0f, 100.0f, 3.0f);
    p->Luminaires(79, 100, 80.0f, 100.0f, 2.95f);
    p->Grid(80.0f, 100.0f, 0.8f, 80, 100);
    p->Define(ResultType::DirectAndIndirect);
    return p;
}

// The project of a case: 0 hall, 1 grid, 2 office.
inline std::unique_ptr<Project> ProjectOfCase(int which) {
    return which == 0 ? Hall() : which == 1 ? FineGrid() : Office();
}

} // namespace threads_bench
