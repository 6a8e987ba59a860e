// Luminaires mounted on a room surface compute wherever they are: a room
// block or a line generated at the ceiling at every room height in
// centimetre steps, and a panel turned onto each wall at every mounting
// height, with the room's inter-reflection, the working plane and a grid in
// the luminaires' own plane, for luminous areas of every kind with light
// above the horizon. The figures follow the height smoothly, and the four
// walls of a square room give the same.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

constexpr int kCeiling = 1;

// A diffuser that also lights the ceiling: a Lambertian part downwards and
// an even glow all round, measured over the whole sphere.
std::unique_ptr<CLumType> DiffuserType(const CLumShape& shape) {
    CLumDat* d = RotationalDataSet(
        [](double g) { return (g < kPi / 2 ? 250.0 * std::cos(g) : 0.0) + 40.0; }, 3400.0f, 1, 5.0);
    d->SetOpticalShape(shape);
    return TypeOf(d);
}

const CLumShape kLine{kShapeBox, {1.16f, 0.05f, 0.0f}};
const CLumShape kDisc{kShapeCylinder, {0.2f, 0.0f, 0.0f}};
const CLumShape kPanel{kShapeBox, {0.6f, 0.6f, 0.0f}};

// Reflectances as the new project's room has them: floor, ceiling, walls.
void Furnish(CRoom& room, const CVector3D& position, float width, float length, float height) {
    room.SetPosition(position);
    room.SetWidth(width);
    room.SetLength(length);
    room.SetHeight(height);
    room.SetWorkingPlaneHeight(0.8f);
    const float rho[kRoomSurfaces] = {0.2f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int s = 0; s < kRoomSurfaces; ++s)
        room.SetReflectance(s, rho[s]);
}

enum class Facing { Up, Down };

// A horizontal grid over x0..x1 × y0..y1 at z with n × m points, facing up
// (a working plane) or down (the ceiling's side).
void LayGrid(CGrid& grid, Facing facing, float x0, float x1, float y0, float y1, float z, int16_t n,
             int16_t m) {
    grid.SetPointA(CVector3D(x0, y0, z));
    grid.SetPointB(CVector3D(x0, y1, z));
    grid.SetPointC(CVector3D(x1, y0, z));
    grid.SetPointsAB(m);
    grid.SetPointsAC(n);
    grid.SetOtherSide(facing == Facing::Up ? 1 : 0);
}

// What one height gives: every step's code, and the figures.
struct Outcome {
    uint32_t roomCode = 99, planeCode = 99, ownPlaneCode = 99;
    float workingPlane = 0.0f; // average, direct and indirect
    float ownPlane = 0.0f;     // average of the grid at the luminaires' height
    float ceiling = 0.0f;      // mean illuminance of the ceiling
    bool Computed() const {
        return roomCode == kCalcErrorNone && planeCode == kCalcErrorNone &&
               ownPlaneCode == kCalcErrorNone;
    }
};

// A room with its luminaires, a switching mode over them, the working
// plane and a second grid; computes as the calculation run does.
struct LitRoom {
    ~LitRoom() { mode.SetRoom(nullptr); }

    void Add(CArr& arr) {
        CListLum list;
        ASSERT_TRUE(arr.GenerateLums(list));
        for (int16_t i = 0; i < list.GetCount(); ++i) {
            lums.emplace_back(list.GetAt(i));
            mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        }
    }
    Outcome Compute() {
        Outcome o;
        mode.SetRoom(&room);
        const int16_t subSources = 1;
        room.SolveInterReflection(mode, subSources, 1.0f, {}, o.roomCode);
        const auto run = [&](CGrid& grid, uint32_t& code, float& average) {
            CCalcDef def(&grid, &mode);
            def.SetKind(CalcKind::IlluminanceOnFace);
            def.SetResultType(static_cast<int16_t>(ResultType::DirectAndIndirect));
            CCalc calc(def);
            if (calc.Calculate(subSources, 1, 1.0f, obstacles, {}, {}, code))
                average = calc.GetAverage();
        };
        if (o.roomCode == kCalcErrorNone) {
            o.ceiling = mode.GetRoomResults()->GetIlluminance(kCeiling);
            run(workingPlane, o.planeCode, o.workingPlane);
            run(ownPlane, o.ownPlaneCode, o.ownPlane);
        }
        return o;
    }

    std::unique_ptr<CLumType> type;
    CRoom room;
    CSwiMod mode;
    std::vector<std::unique_ptr<CLum>> lums;
    CGrid workingPlane, ownPlane;
    CListObstacle obstacles;
};

// --- at the ceiling -----------------------------------------------------------------------

struct CeilingCase {
    const char* name;
    CLumShape shape;
    bool line;           // a line along the room; else a room block
    CVector3D position;  // of the room
    float width, length; // of the room
};

void PrintTo(const CeilingCase& c, std::ostream* os) {
    *os << c.name;
}

// The room of the case at the height, its arrangement at the ceiling as the
// room block page proposes it (centred, Z at the ceiling), the working
// plane, and a grid at the ceiling whose points include every luminaire's
// centre.
void Build(LitRoom& r, const CeilingCase& c, float height) {
    r.type = DiffuserType(c.shape);
    Furnish(r.room, c.position, c.width, c.length, height);
    const CVector3D& p = c.position;
    const float ceiling = p.z + height;
    const int16_t nx = 3, ny = c.line ? 1 : 2;
    const float sx = c.width / nx, sy = c.length / ny;
    CArr arr;
    arr.SetLumType(r.type.get());
    if (c.line)
        arr.SetLine(nx, sx);
    else
        arr.SetRoomBlock(nx, sx, ny, sy);
    arr.SetPlacement(CPlacement(CVector3D(p.x + sx / 2, p.y + sy / 2, ceiling), 0, 0, 0, 0));
    r.Add(arr);
    LayGrid(r.workingPlane, Facing::Up, p.x + 0.25f, p.x + c.width - 0.25f, p.y + 0.25f,
            p.y + c.length - 0.25f, p.z + 0.8f, 7, 5);
    // Half a spacing between points: the luminaires' centres and the
    // points half-way between them.
    const float x0 = p.x + sx / 2, y0 = p.y + sy / 2;
    const float y1 = ny > 1 ? y0 + sy * (ny - 1) : y0 + sy / 4;
    LayGrid(r.ownPlane, Facing::Down, x0, x0 + sx * (nx - 1), ny > 1 ? y0 : y0 - sy / 4, y1,
            ceiling, static_cast<int16_t>(2 * nx - 1),
            static_cast<int16_t>(ny > 1 ? 2 * ny - 1 : 3));
}

// Neighbours a centimetre apart differ by less than this share of their
// figure: the light changes with the height by under a per cent per
// centimetre, the room's patches and samples changing their counts
// included.
constexpr double kNeighbourShare = 0.02;

class CeilingSweep : public testing::TestWithParam<CeilingCase> {};

TEST_P(CeilingSweep, ComputesAtEveryHeightAndFollowsItSmoothly) {
    const CeilingCase& c = GetParam();
    Outcome previous;
    float previousHeight = 0.0f;
    for (int cm = 240; cm <= 600; ++cm) {
        const float height = static_cast<float>(cm / 100.0);
        LitRoom r;
        Build(r, c, height);
        const Outcome o = r.Compute();
        ASSERT_TRUE(o.Computed()) << "room height " << height << ": room " << o.roomCode
                                  << ", working plane " << o.planeCode << ", ceiling grid "
                                  << o.ownPlaneCode;
        // The luminaires lie on the ceiling: at it where the room stands on
        // 0, within a float step of the sum of its two co-ordinates else.
        const float ceiling = c.position.z + height;
        for (const auto& lum : r.lums) {
            if (c.position.z == 0.0f)
                ASSERT_EQ(lum->GetPosition(0).z, ceiling) << height;
            else
                ASSERT_LE(std::fabs(lum->GetPosition(0).z - ceiling),
                          ceiling - std::nextafter(ceiling, 0.0f))
                    << height;
        }
        ASSERT_GT(o.workingPlane, 0.0f) << height;
        ASSERT_GT(o.ownPlane, 0.0f) << height;
        ASSERT_GT(o.ceiling, 0.0f) << height;
        if (cm > 240) {
            const auto near = [&](float a, float b, const char* what) {
                EXPECT_LT(std::fabs(a - b), kNeighbourShare * b)
                    << what << " from " << previousHeight << " to " << height << " m: " << b
                    << " then " << a;
            };
            near(o.workingPlane, previous.workingPlane, "working plane");
            near(o.ownPlane, previous.ownPlane, "grid at the ceiling");
            near(o.ceiling, previous.ceiling, "ceiling");
        }
        previous = o;
        previousHeight = height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, CeilingSweep,
    testing::Values(CeilingCase{"block_of_lines", kLine, false, CVector3D(0, 0, 0), 6.0f, 4.0f},
                    CeilingCase{"block_of_discs", kDisc, false, CVector3D(0, 0, 0), 6.0f, 4.0f},
                    CeilingCase{"block_of_panels", kPanel, false, CVector3D(0, 0, 0), 6.0f, 4.0f},
                    CeilingCase{"line_of_lines", kLine, true, CVector3D(0, 0, 0), 6.0f, 4.0f},
                    // The ceiling a sum of two co-ordinates, away from the origin.
                    CeilingCase{"block_in_a_raised_room", kLine, false,
                                CVector3D(12.3f, 7.1f, 0.35f), 6.0f, 4.0f}),
    [](const testing::TestParamInfo<CeilingCase>& info) { return std::string(info.param.name); });

// --- on the walls -------------------------------------------------------------------------

// A wall of the room: the way into the room, and Rot with Tilt90 90° that
// turn a luminaire's light that way, as the luminaire page takes them.
struct Wall {
    const char* name;
    CVector3D inward;
    float rotDeg;
};

const Wall kWalls[] = {{"left", CVector3D(1, 0, 0), 0.0f},
                       {"front", CVector3D(0, 1, 0), 90.0f},
                       {"right", CVector3D(-1, 0, 0), 180.0f},
                       {"back", CVector3D(0, -1, 0), 270.0f}};

// A square room away from the origin; one panel on the wall at its middle,
// `z` up, its position typed to the centimetre; a grid on that wall facing
// into the room, 2 m × 1 m with points every 0.5 m, one at the panel's
// centre; the working plane.
void BuildWall(LitRoom& r, const Wall& w, float z) {
    const CVector3D p(12.3f, 7.1f, 0.0f);
    const float side = 5.0f;
    r.type = DiffuserType(kPanel);
    Furnish(r.room, p, side, side, 3.2f);
    // The wall's middle at the height: half the room back from the centre.
    const CVector3D centre = p + CVector3D(side / 2, side / 2, z);
    const CVector3D onWall = centre - (side / 2) * w.inward;
    CVector3D typed = onWall;
    typed.Round();
    const float toRad = static_cast<float>(kRadPerDeg);
    r.lums.push_back(std::make_unique<CLum>(typed, r.type.get()));
    r.lums.back()->SetAngles(w.rotDeg * toRad, 90.0f * toRad, 0.0f, 0.0f);
    r.mode.GetLums().Add(r.lums.back().get(), 1.0f, 0);
    // Along the wall so that AB × AC faces into the room.
    const CVector3D along(-w.inward.y, w.inward.x, 0.0f);
    r.ownPlane.SetPointA(onWall - along + CVector3D(0, 0, -0.5f));
    r.ownPlane.SetPointB(onWall + along + CVector3D(0, 0, -0.5f));
    r.ownPlane.SetPointC(onWall - along + CVector3D(0, 0, 0.5f));
    r.ownPlane.SetPointsAB(5);
    r.ownPlane.SetPointsAC(3);
    LayGrid(r.workingPlane, Facing::Up, p.x + 0.25f, p.x + side - 0.25f, p.y + 0.25f,
            p.y + side - 0.25f, p.z + 0.8f, 7, 7);
}

// Agreement of the four walls, which the square room makes alike.
constexpr double kWallsShare = 1e-4;

TEST(WallMounted, ComputesAtEveryHeightAndAlikeOnEveryWall) {
    for (int cm = 100; cm <= 260; ++cm) {
        const float z = static_cast<float>(cm / 100.0);
        Outcome first;
        for (const Wall& w : kWalls) {
            LitRoom r;
            BuildWall(r, w, z);
            // The light leaves the wall into the room.
            const CVector3D out = r.lums[0]->GetPlacement(0).VectorToWorld(CVector3D(0, 0, -1));
            ASSERT_GT(out.Dot(w.inward), 0.999f) << w.name;
            const Outcome o = r.Compute();
            ASSERT_TRUE(o.Computed())
                << w.name << " wall, " << z << " m up: room " << o.roomCode << ", working plane "
                << o.planeCode << ", wall grid " << o.ownPlaneCode;
            ASSERT_GT(o.ownPlane, 0.0f) << w.name << " " << z;
            if (&w == &kWalls[0]) {
                first = o;
                continue;
            }
            EXPECT_NEAR(o.workingPlane, first.workingPlane, kWallsShare * first.workingPlane)
                << w.name << " " << z;
            EXPECT_NEAR(o.ownPlane, first.ownPlane, kWallsShare * first.ownPlane)
                << w.name << " " << z;
        }
    }
}

} // namespace
