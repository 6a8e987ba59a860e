// The direct light of a luminaire close to a room surface reaches the
// patches whole: in a closed room the patches receive the luminaire's flux,
// and the surface it is close to the half it sends that way, from half a
// metre to a millimetre below the ceiling or off a wall (its back light),
// as a point and as a luminous area with sub-sources. A luminaire on the
// surface still gives it nothing, and a block of uplights a centimetre
// below the ceiling gives the room what it gives a few centimetres lower.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"

namespace {

constexpr int kCeiling = 1;
constexpr int kLeftWall = 2;
// The flux the patches receive, as a share of the luminaire's.
constexpr double kFluxShare = 0.01;
// A block of uplights a centimetre or less below the ceiling against the
// same block 5 cm lower: the share of the figures they may differ by (the
// light they send the ceiling differs by about 4.5 %).
constexpr float kBlockShare = 0.05f;

const CLumShape kPoint{kShapeNone, {0.0f, 0.0f, 0.0f}};
const CLumShape kPanel{kShapeBox, {0.6f, 0.6f, 0.0f}};
const CLumShape kLine{kShapeBox, {1.16f, 0.05f, 0.0f}};
const CLumShape kDisc{kShapeCylinder, {0.2f, 0.0f, 0.0f}};

// A closed 6 × 4 × 3 m room of reflectance 0.5, away from the origin.
struct ClosedRoom {
    explicit ClosedRoom(int16_t accuracy = kRoomAccuracyMedium) {
        room.SetAccuracy(accuracy);
        room.SetPosition(origin);
        room.SetWidth(6);
        room.SetLength(4);
        room.SetHeight(3);
        room.SetWorkingPlaneHeight(0.8f);
        for (int s = 0; s < kRoomSurfaces; ++s)
            room.SetReflectance(s, 0.5f);
        mode.SetRoom(&room);
    }
    ~ClosedRoom() { mode.SetRoom(nullptr); }

    CLum& Add(const CVector3D& at, CLumType* type) {
        lums.push_back(std::make_unique<CLum>(origin + at, type));
        mode.GetLums().Add(lums.back().get(), 1.0f, 0);
        return *lums.back();
    }

    // The direct flux (lm) on every surface; false when the pass fails.
    bool DirectFlux(int16_t subSources, double (&flux)[kRoomSurfaces]) {
        if (!room.BuildPatchMatrix({}, code))
            return false;
        const size_t n = static_cast<size_t>(room.GetPatchCount());
        std::vector<float> direct(n), areas(n);
        room.FillPatchAreas(areas.data());
        if (!room.CalcDirectPatchIlluminance(direct.data(), mode, subSources, 1.0f, {}, code))
            return false;
        const auto start = room.GetSurfacePatchStart();
        for (int s = 0; s < kRoomSurfaces; ++s) {
            flux[s] = 0.0;
            for (int32_t p = start[static_cast<size_t>(s)]; p < start[static_cast<size_t>(s) + 1];
                 ++p)
                flux[s] += double(direct[static_cast<size_t>(p)]) * areas[static_cast<size_t>(p)];
        }
        return true;
    }

    const CVector3D origin{10.0f, 20.0f, 0.0f};
    CRoom room;
    CSwiMod mode;
    std::vector<std::unique_ptr<CLum>> lums;
    uint32_t code = 99;
};

std::unique_ptr<CLumType> IsotropicType(const CLumShape& shape) {
    CLumDat* d = IsotropicDataSet(1000.0f);
    d->SetOpticalShape(shape);
    return TypeOf(d);
}

// The solid angle of the triangle a, b, c seen from the origin (Van
// Oosterom and Strackee).
double TriangleSolidAngle(const CVector3D& a, const CVector3D& b, const CVector3D& c) {
    const double la = a.Length(), lb = b.Length(), lc = c.Length();
    const double triple =
        a.Dot(CVector3D(b.y * c.z - b.z * c.y, b.z * c.x - b.x * c.z, b.x * c.y - b.y * c.x));
    const double below = la * lb * lc + a.Dot(b) * lc + a.Dot(c) * lb + b.Dot(c) * la;
    return 2.0 * std::atan2(std::fabs(triple), below);
}

// The solid angle of the room's surface `s` (its four corners in order)
// seen from p: the flux an isotropic source at p sends onto it is its
// intensity times this.
double SurfaceSolidAngle(const CRoom& room, int s, const CVector3D& p) {
    const CVector3D o = room.GetPosition() - p;
    const float w = room.GetWidth(), l = room.GetLength(), h = room.GetHeight();
    CVector3D c[4];
    if (s == kCeiling)
        c[0] = CVector3D(0, 0, h), c[1] = CVector3D(w, 0, h), c[2] = CVector3D(w, l, h),
        c[3] = CVector3D(0, l, h);
    else // the left wall
        c[0] = CVector3D(0, 0, 0), c[1] = CVector3D(0, l, 0), c[2] = CVector3D(0, l, h),
        c[3] = CVector3D(0, 0, h);
    for (CVector3D& v : c)
        v += o;
    return TriangleSolidAngle(c[0], c[1], c[2]) + TriangleSolidAngle(c[0], c[2], c[3]);
}

// cd of the isotropic 1000 lm.
constexpr double kIsotropicCd = 1000.0 / (4.0 * kPi);

enum class Near { Ceiling, Wall };

struct NearCase {
    const char* name;
    CLumShape shape;
    int16_t subSources;
    Near where;
};

// The gaps between the luminaire's centre and the surface, metres.
constexpr float kGaps[] = {0.5f, 0.2f, 0.1f, 0.03f, 0.01f, 0.003f, 0.001f};

class NearSurface : public ::testing::TestWithParam<NearCase> {};

// An isotropic luminaire of 1000 lm: the room receives the whole 1000 lm,
// and the surface it is close to its intensity times the solid angle the
// surface subtends (nearly 500 lm close to it), at every gap; the luminaire
// away from the patches' corners and centres.
TEST_P(NearSurface, TheRoomReceivesTheWholeFlux) {
    const NearCase& c = GetParam();
    const auto type = IsotropicType(c.shape);
    for (const float gap : kGaps) {
        ClosedRoom r;
        int surface = kCeiling;
        CLum* lum = nullptr;
        if (c.where == Near::Ceiling) {
            lum = &r.Add(CVector3D(2.37f, 1.61f, 3.0f - gap), type.get());
        } else {
            // Turned onto the left wall: its back light falls on the wall.
            lum = &r.Add(CVector3D(gap, 1.61f, 1.73f), type.get());
            lum->SetAngles(0.0, 0.5 * kPi, 0.0, 0.0);
            surface = kLeftWall;
        }
        const double reaching =
            kIsotropicCd * SurfaceSolidAngle(r.room, surface, lum->GetPosition(0));
        double flux[kRoomSurfaces];
        ASSERT_TRUE(r.DirectFlux(c.subSources, flux)) << gap << ": code " << r.code;
        double total = 0.0;
        for (const double f : flux)
            total += f;
        EXPECT_NEAR(total, 1000.0, kFluxShare * 1000.0) << "gap " << gap;
        EXPECT_NEAR(flux[surface], reaching, kFluxShare * 1000.0) << "gap " << gap;
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, NearSurface,
                         ::testing::Values(NearCase{"PointBelowCeiling", kPoint, 0, Near::Ceiling},
                                           NearCase{"PanelBelowCeiling", kPanel, 1, Near::Ceiling},
                                           NearCase{"LineBelowCeiling", kLine, 1, Near::Ceiling},
                                           NearCase{"DiscBelowCeiling", kDisc, 1, Near::Ceiling},
                                           NearCase{"PanelAsPointBelowCeiling", kPanel, 0,
                                                    Near::Ceiling},
                                           NearCase{"PointOffWall", kPoint, 0, Near::Wall},
                                           NearCase{"PanelOffWall", kPanel, 1, Near::Wall},
                                           NearCase{"LineOffWall", kLine, 1, Near::Wall}),
                         [](const auto& info) { return std::string(info.param.name); });

// A luminaire on the ceiling lights the room below it and not the ceiling,
// as before: its upward half goes nowhere.
TEST(NearSurface, ALuminaireOnTheCeilingGivesItNothing) {
    for (const CLumShape& shape : {kPoint, kPanel}) {
        const auto type = IsotropicType(shape);
        ClosedRoom r;
        r.Add(CVector3D(2.37f, 1.61f, 3.0f), type.get());
        double flux[kRoomSurfaces];
        ASSERT_TRUE(r.DirectFlux(shape.kind == kShapeNone ? 0 : 1, flux)) << r.code;
        EXPECT_EQ(flux[kCeiling], 0.0);
        double total = 0.0;
        for (const double f : flux)
            total += f;
        EXPECT_NEAR(total, 500.0, kFluxShare * 1000.0);
    }
}

// The light of a luminaire near a surface is where the luminaire is: the
// patch above it takes the most, and no patch more than the upward flux
// over its area.
TEST(NearSurface, TheLightLandsAboveTheLuminaire) {
    const auto type = IsotropicType(kPoint);
    ClosedRoom r;
    r.Add(CVector3D(2.37f, 1.61f, 2.999f), type.get());
    double flux[kRoomSurfaces];
    ASSERT_TRUE(r.DirectFlux(0, flux)) << r.code;
    const size_t n = static_cast<size_t>(r.room.GetPatchCount());
    std::vector<float> direct(n), areas(n);
    r.room.FillPatchAreas(areas.data());
    ASSERT_EQ(r.room.CalcDirectPatchIlluminance(direct.data(), r.mode, 0, 1.0f, {}, r.code), 1);
    const auto start = r.room.GetSurfacePatchStart();
    const int32_t nx = r.room.GetDivisionsX();
    const double dx = 6.0 / nx, dy = 4.0 / r.room.GetDivisionsY();
    const int32_t above =
        start[kCeiling] + static_cast<int32_t>(1.61 / dy) * nx + static_cast<int32_t>(2.37 / dx);
    const size_t a = static_cast<size_t>(above);
    // Nearly the whole upward half: the patch reaches at least 0.3 m
    // around the luminaire, which sees it within about 84° of the vertical.
    EXPECT_GT(double(direct[a]) * areas[a], 450.0);
    EXPECT_LE(double(direct[a]) * areas[a], 500.0 * (1.0 + kFluxShare));
}

// --- a block of uplights ------------------------------------------------------------------

// 7 × 7 uplights `below` the ceiling of the closed room, solved: the
// ceiling's mean and the indirect light at the working plane's centre.
struct BlockFigures {
    float ceiling = 0.0f, directCeiling = 0.0f, workingPlane = 0.0f;
    float reaching = 0.0f; // what reaches the ceiling directly, mean
};

BlockFigures UplightBlock(float below, CLumType* type) {
    ClosedRoom r;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            r.Add(CVector3D(6.0f * (i + 0.5f) / 7, 4.0f * (j + 0.5f) / 7, 3.0f - below), type);
    BlockFigures f;
    double reaching = 0.0;
    for (const auto& lum : r.lums)
        reaching += kIsotropicCd * SurfaceSolidAngle(r.room, kCeiling, lum->GetPosition(0));
    f.reaching = static_cast<float>(reaching / (6.0 * 4.0));
    double flux[kRoomSurfaces];
    EXPECT_TRUE(r.DirectFlux(0, flux)) << r.code;
    f.directCeiling = static_cast<float>(flux[kCeiling] / (6.0 * 4.0));
    EXPECT_EQ(r.room.SolveInterReflection(r.mode, 0, 1.0f, {}, r.code), 1) << r.code;
    f.ceiling = r.mode.GetRoomResults()->GetIlluminance(kCeiling);
    const CVector3D centre = r.origin + CVector3D(3.0f, 2.0f, 0.8f);
    f.workingPlane = r.room.GetIndirectIlluminance(r.mode, centre, CVector3D(0, 0, 1));
    return f;
}

// The ceiling receives directly what the uplights send it, which is less
// than all their upward 500 lm each over its area; a centimetre or a
// millimetre below the ceiling gives the room nearly what 5 cm lower does
// (a little more: less of the light reaches the walls).
TEST(UplightBlock, GivesTheCeilingWhatCanArrive) {
    const auto type = TypeOf(UpwardDataSet(1000.0f));
    const float canArrive = 49.0f * 500.0f / (6.0f * 4.0f);
    for (const float below : {0.01f, 0.001f}) {
        const BlockFigures near = UplightBlock(below, type.get());
        const BlockFigures lower = UplightBlock(below + 0.05f, type.get());
        for (const BlockFigures& f : {near, lower})
            EXPECT_NEAR(f.directCeiling, f.reaching, kFluxShare * f.reaching) << below;
        EXPECT_LE(near.directCeiling, canArrive) << below;
        EXPECT_NEAR(near.ceiling, lower.ceiling, kBlockShare * lower.ceiling) << below;
        EXPECT_NEAR(near.workingPlane, lower.workingPlane, kBlockShare * lower.workingPlane)
            << below;
    }
}

} // namespace
