//-----------------------------------------------------------------------------
// Writes the projects of the whole-print figures: make_print_projects
// <folder> writes hall.OVI (the hall of threads_bench_projects.h: 2 500
// high-bay luminaires in a 100 × 100 × 10 m hall, a 100 × 100 grid on the
// working plane, direct and indirect light) and grid.OVI (500 × 500 points
// under ten floodlights, direct light: as a grid holds at most 101 points a
// side, 5 × 5 grids of 100 × 100 points), each calculation shown as iso
// lines and filled areas, the results not stored: printing computes them;
// and large_hall.OVI, the hall with 88 × 88 = 7 744 luminaires, whose room
// takes long enough at one thread to try Cancel in each stage.
// Exit code 0 when all are written.
//-----------------------------------------------------------------------------
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "project/proj_data.h"
#include "project/project_file.h"
#include "road/pres_forms.h"
#include "threads_bench_projects.h"

namespace {

struct PrintProject {
    const char* file;
    const char* housing;
    const char* optic;
    const char* lamp;
    int columns, rows;
    float lumHeight;
    float roomHeight;
    int tiles;
    int points;
    float gridHeight;
    ResultType result;
};

std::unique_ptr<CProjData> Build(const PrintProject& s) {
    auto p = std::make_unique<CProjData>();
    CRoom room;
    room.SetWidth(100.0f);
    room.SetLength(100.0f);
    room.SetHeight(s.roomHeight);
    room.SetWorkingPlaneHeight(0.8f);
    const float reflectances[kRoomSurfaces] = {0.2f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < kRoomSurfaces; ++k)
        room.SetReflectance(k, reflectances[k]);
    p->ChangeRoom(room);
    p->GetSwiMods().Add(new CSwiMod(p->GetRoom(), "*", 4000.0f, 0));
    CLumType* type = threads_bench::ShippedType(s.housing, s.optic, s.lamp).release();
    p->AddLumType(type);
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c)
            p->AddLum(new CLum(CVector3D(100.0f * (c + 0.5f) / s.columns,
                                         100.0f * (r + 0.5f) / s.rows, s.lumHeight),
                               type),
                      0, 1.0f);
    // A grid holds at most kMaxGridSidePoints a side: the points are laid
    // out as tiles × tiles grids of `points` a side, each with its
    // calculation.
    const float tile = 100.0f / s.tiles;
    const float step = tile / s.points;
    for (int ty = 0; ty < s.tiles; ++ty)
        for (int tx = 0; tx < s.tiles; ++tx) {
            const float x0 = tx * tile, y0 = ty * tile;
            auto* grid = new CGrid;
            const std::string name = "Working plane " + std::to_string(ty * s.tiles + tx + 1);
            grid->SetName(name);
            grid->SetPointA(CVector3D(x0 + step / 2, y0 + step / 2, s.gridHeight));
            grid->SetPointB(CVector3D(x0 + tile - step / 2, y0 + step / 2, s.gridHeight));
            grid->SetPointC(CVector3D(x0 + step / 2, y0 + tile - step / 2, s.gridHeight));
            grid->SetPointsAB(static_cast<int16_t>(s.points));
            grid->SetPointsAC(static_cast<int16_t>(s.points));
            grid->SetCoupling(GridCoupling::None);
            p->GetGrids().Add(grid);
            CCalcDef def(grid, p->GetSwiMods().GetAt(0));
            def.SetName(name + " E");
            def.SetKind(CalcKind::Illuminance);
            def.SetResultType(static_cast<int16_t>(s.result));
            auto* calc = new CCalc(def);
            calc->GetScreenForms().SetIncluded(1);
            calc->GetScreenForms().SetIsoContours(1);
            calc->GetScreenForms().SetFilledIsoContours(1);
            p->GetCalcs().Add(calc);
        }
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_print_projects <folder>\n");
        return 1;
    }
    const PrintProject projects[] = {
        {"hall.OVI", "Bay 400", "Wide", "LED 13000", 50, 50, 8.0f, 10.0f, 1, 100, 0.8f,
         ResultType::DirectAndIndirect},
        {"grid.OVI", "Bay 400", "Medium", "LED 20000", 5, 2, 12.0f, 15.0f, 5, 100, 0.0f,
         ResultType::Direct},
        {"large_hall.OVI", "Bay 400", "Wide", "LED 13000", 88, 88, 8.0f, 10.0f, 1, 100, 0.8f,
         ResultType::DirectAndIndirect},
    };
    for (const PrintProject& s : projects) {
        const std::string path = std::string(argv[1]) + "/" + s.file;
        std::vector<uint8_t> image;
        std::unique_ptr<CProjData> project;
        try {
            project = Build(s);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_print_projects: %s\n", e.what());
            return 1;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!WriteProjectImage(*project, kFileKindIndoor, image) ||
            !out.write(reinterpret_cast<const char*>(image.data()),
                       static_cast<std::streamsize>(image.size()))) {
            std::fprintf(stderr, "make_print_projects: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
