// The direct light of a luminaire close to a room surface reaches the
// patches whole: in a closed room the patches receive the luminaire's flux,
// and the surface it is close to the half it sends that way, from half a
// metre to a millimetre below the ceiling or off a wall (its back light),
// as a point and as a luminous area with sub-sources, and through the band
// where sampling and integration blend under a patch's centre, edge and
// corner at every accuracy, mirror walls alike. A luminaire on the surface
// still gives it nothing, a type dark towards the surface gives it nothing
// either, and a block of uplights a centimetre below the ceiling gives the
// room what it gives a few centimetres lower. The band of a type's
// intensities bounds every lookup in it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "calc/tests/closed_room_fixture.h"
#include "model/intensity_band.h"
#include "model/light_source.h"
#include "model/luminaire.h"
#include "photometry/tests/lum_type_fixture.h"
#include "photometry/tests/table_builder.h"

using namespace closed_room;

namespace {

// The flux the patches receive, as a share of the luminaire's.
constexpr double kFluxShare = 0.01;
// A block of uplights a centimetre or less below the ceiling against the
// same block 5 cm lower: the share of the figures they may differ by (the
// light they send the ceiling differs by about 4.5 %).
constexpr float kBlockShare = 0.05f;
// From one step of a sweep to the next, the share of the flux the
// patches' shortfall may change by.
constexpr double kStepShare = 0.003;
// Steps of a sweep through the blend band.
constexpr size_t kSweepSteps = 28;
// The share of the flux two mirror walls' may differ by.
constexpr double kMirrorShare = 0.001;

const CLumShape kPoint{kShapeNone, {0.0f, 0.0f, 0.0f}};
const CLumShape kPanel{kShapeBox, {0.6f, 0.6f, 0.0f}};
const CLumShape kLine{kShapeBox, {1.16f, 0.05f, 0.0f}};
const CLumShape kDisc{kShapeCylinder, {0.2f, 0.0f, 0.0f}};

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
// (a little more: less of the light reaches the walls). The uplights'
// table is isotropic from the horizon up, its ramp from nothing below it:
// what reaches the ceiling is then its intensity times the solid angle,
// even at a grazing millimetre.
TEST(UplightBlock, GivesTheCeilingWhatCanArrive) {
    const auto type = TypeOf(RotationalDataSet(
        [](double g) { return g >= kPi / 2 - 1e-9 ? kIsotropicPerKlm : 0.0; }, 1000.0f, 1));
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

// --- the band of a type's intensities ----------------------------------------------------

struct BandCase {
    const char* name;
    int16_t system, planeCode, coneCode;
    TableFunction f;
    bool darkAbove;    // no light above the horizon
    bool open = false; // the planes stop at 345°: no closing plane at 360°
};

// Deterministic directions over the sphere.
class Directions {
public:
    double Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }
    CVector3D Unit() {
        const double z = 2.0 * Next() - 1.0, a = 2.0 * kPi * Next();
        const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
        return CVector3D(r * std::cos(a), r * std::sin(a), z);
    }

private:
    uint64_t m_state = 12345;
};

// Tables of every kind the band knows: dark above, with a step at the
// horizon, folded about it, B-beta, and a full turn without its closing
// plane.
std::vector<BandCase> BandCases() {
    return {
        {"dark above, varying by plane", kSystemCGamma, kSymNone, kSymNone,
         [](double c, double g) {
             return g < kPi / 2 ? 100.0 * (1.5 + std::cos(c)) * std::cos(g) : 0.0;
         },
         true},
        {"up and down with a step at the horizon", kSystemCGamma, kSymNone, kSymNone,
         [](double c, double g) {
             return g < kPi / 2 ? 300.0 * std::cos(g)
                                : 20.0 + 60.0 * (1.0 + std::sin(c)) * -std::cos(g);
         },
         false},
        {"upper half folded onto the lower", kSystemCGamma, kSymC0C180, kSymBoth,
         [](double c, double g) { return 100.0 * std::cos(g) + 10.0 * std::cos(c) + 10.0; }, false},
        {"B-beta", kSystemBBeta, kSymNone, kSymNone,
         [](double b, double beta) { return 50.0 + 40.0 * std::cos(b) * std::cos(beta); }, false},
        {"a full turn without its closing plane", kSystemCGamma, kSymNone, kSymNone,
         [](double c, double g) {
             return g < kPi / 2 ? 100.0 * (1.2 - std::cos(c)) * std::cos(g) : 0.0;
         },
         true, true},
    };
}

// A hard-edged 20° cone: a kink of the grid a whole beam high.
BandCase HardEdgedCone() {
    return {"hard-edged cone",
            kSystemCGamma,
            kSymRotational,
            kSymNone,
            [](double, double g) { return g <= 10.0 * kDeg ? 20000.0 : 0.0; },
            true};
}

// Mirrored about C0-C180, broad below the horizon and changing round the
// turn; above it `up` cd along the axis, falling as −cos g to `power`
// (a high power: a narrow upward beam).
BandCase UpAndDown(const char* name, double up, double power) {
    return {name,
            kSystemCGamma,
            kSymC0C180,
            kSymNone,
            [up, power](double c, double g) {
                return g < kPi / 2 ? 300.0 * std::cos(g) * (1.0 + 0.5 * std::sin(c))
                                   : up * std::pow(-std::cos(g), power);
            },
            false};
}

// The table of a case: planes every 15°, cones every 5°.
CLumDat* BandTable(const BandCase& c) {
    CLumDat* d = new CLumDat;
    std::vector<double> planes = Cover(PlaneRange(c.system, c.planeCode), 15.0);
    if (c.open)
        planes.pop_back();
    FillTable(*d, c.system, c.planeCode, c.coneCode, planes,
              Cover(ConeRange(c.system, c.coneCode), 5.0), c.f);
    return d;
}

// The most a band says a type gives towards the directions off its axis by
// angles in it is at least what the lookup gives towards each of them; a
// type dark above its horizon is dark there by its band as well.
TEST(IntensityBand, BoundsEveryLookupInItsBand) {
    for (const BandCase& c : BandCases()) {
        CLumDat* d = BandTable(c);
        const auto type = TypeOf(d);
        double scale = 0.0;
        ASSERT_TRUE(type->GetCandelaScale(scale)) << c.name;
        const CIntensityBand band(*d);
        Directions random;
        for (int k = 0; k < 3000; ++k) {
            const CVector3D v = random.Unit();
            CVector3D e;
            ASSERT_TRUE(type->IntensityTowards(v, kInterpolateBilinear, scale, e)) << c.name;
            const double gamma = std::acos(std::clamp(-double(v.z) / v.Length(), -1.0, 1.0));
            const double from = std::max(0.0, gamma - 0.3 * random.Next() - 1e-5);
            const double to = std::min(kPi, gamma + 0.3 * random.Next() + 1e-5);
            EXPECT_LE(e.Length() / v.Length() / v.Length(), scale * band.Highest(from, to) + 1e-9)
                << c.name << ": gamma " << gamma << " in " << from << " .. " << to;
        }
        EXPECT_GT(band.Highest(1.0, 1.2), 0.0) << c.name;
        if (c.darkAbove) {
            EXPECT_EQ(band.Highest(kPi / 2 + 1e-4, kPi), 0.0) << c.name;
        } else {
            EXPECT_GT(band.Highest(kPi / 2 + 1e-4, kPi), 0.0) << c.name;
        }
    }
}

// A table the same round the turn of every cone, however it is stored, is
// known as such (the round proof of a patch then takes the most over its
// cones for its own); one node off, or a B-beta table, is not.
TEST(IntensityBand, KnowsATableTheSameRoundTheTurn) {
    const auto round = [](double, double g) { return 200.0 * std::cos(g) + 250.0; };
    const BandCase cases[] = {
        {"rotational", kSystemCGamma, kSymRotational, kSymNone, round, false},
        {"the same values on every plane", kSystemCGamma, kSymNone, kSymNone, round, false},
        {"one node off", kSystemCGamma, kSymNone, kSymNone,
         [&](double c, double g) {
             const bool node =
                 std::fabs(c - 30.0 * kDeg) < 1e-6 && std::fabs(g - 40.0 * kDeg) < 1e-6;
             return round(c, g) + (node ? 1.0 : 0.0);
         },
         false},
        {"varying by plane", kSystemCGamma, kSymC0C180, kSymNone,
         [](double c, double g) { return 100.0 + 50.0 * std::cos(c) * std::sin(g); }, false},
        {"B-beta", kSystemBBeta, kSymNone, kSymNone, round, false},
    };
    const bool expected[] = {true, true, false, false, false};
    for (size_t k = 0; k < std::size(cases); ++k) {
        CLumDat* d = BandTable(cases[k]);
        const auto type = TypeOf(d);
        const CIntensityBand band(*d);
        EXPECT_EQ(band.IsResolved(), cases[k].system == kSystemCGamma) << cases[k].name;
        EXPECT_EQ(band.IsSameRound(), expected[k]) << cases[k].name;
    }
}

// A direction in doubles: the bounds are checked closer than floats turn.
struct Unit {
    double x, y, z;
    Unit operator+(const Unit& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Unit operator*(double f) const { return {f * x, f * y, f * z}; }
    double Dot(const Unit& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The mean of lookup(c, g) over a square of directions on the tangent plane
// at `middle`, its sides along u and w and its corners `radius` off it (a
// sample cell): an even grid of n × n, as a small cell's solid angle
// spreads.
template <class Lookup>
double CellMean(const Unit& middle, const Unit& u, const Unit& w, double radius, int n,
                const Lookup& lookup) {
    const double half = std::tan(radius) / std::sqrt(2.0);
    double mean = 0.0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double x = half * (2.0 * (a + 0.5) / n - 1.0),
                         y = half * (2.0 * (b + 0.5) / n - 1.0);
            const Unit v = middle + u * x + w * y;
            const double length = std::sqrt(v.Dot(v));
            mean += lookup(std::atan2(-v.x, v.y) + kPi,
                           std::acos(std::clamp(-v.z / length, -1.0, 1.0)));
        }
    return mean / (n * n);
}

// Over a box of directions the band's least and most hold every lookup in
// it, within a radius of a point the lookup strays from the linear function
// touching it there by no more than the band's deviation, and its mean over
// a cell of that radius from its middle value by no more than the mean
// bound: the bounds the integration of narrow beams and the choice of the
// samples rest on. Tables of every
// symmetry, with a hard-edged cone (a kink of the grid) and the step at
// the horizon of a type without upward light; boxes round a pole are
// bounded for tables the same round the turn.
TEST(IntensityBand, BoundsTheLookupAndItsLinearFitOverABox) {
    std::vector<BandCase> cases = BandCases();
    cases.push_back(HardEdgedCone());
    cases.push_back(UpAndDown("up and down, C0-C180", 40.0, 3.0));
    cases.push_back(
        {"quarter", kSystemCGamma, kSymBoth, kSymNone,
         [](double c, double g) { return 100.0 + 50.0 * std::cos(2.0 * c) * std::sin(g); }, false});
    // The same round the turn: a cone at each pole, steep at both.
    cases.push_back({"round, dipping at the nadir", kSystemCGamma, kSymRotational, kSymNone,
                     [](double, double g) {
                         return 100.0 + 900.0 * std::pow(std::sin(2.0 * g), 2.0) +
                                400.0 * std::sin(0.5 * g);
                     },
                     false});
    cases.push_back(
        {"the same on every plane, peaked", kSystemCGamma, kSymNone, kSymNone,
         [](double, double g) { return 50.0 + 1000.0 * std::pow(std::cos(0.5 * g), 16.0); },
         false});
    for (const BandCase& c : cases) {
        CLumDat* d = BandTable(c);
        const auto type = TypeOf(d);
        const CIntensityBand band(*d);
        // A B-beta table has no grid of the lookup: it keeps the older rule.
        if (c.system == kSystemBBeta) {
            EXPECT_FALSE(band.IsResolved()) << c.name;
            continue;
        }
        ASSERT_TRUE(band.IsResolved()) << c.name;
        const bool upward = d->GetUpwardLightFlag() != 0;
        const auto lookup = [&](double cc, double g) {
            return !upward && g > kPi / 2 ? 0.0 : d->GetIntensity(cc, g, kInterpolateBilinear);
        };
        const auto direction = [](double cc, double g) {
            return Unit{std::sin(g) * std::sin(cc), -std::sin(g) * std::cos(cc), -std::cos(g)};
        };
        Directions random;
        int fitted = 0;
        for (int k = 0; k < 2000; ++k) {
            const double g = kPi * random.Next(), cc = kTwoPi * random.Next();
            const double radius = 0.25 * random.Next() * random.Next();
            DirectionBox box{0.0, kTwoPi, std::max(0.0, g - radius), std::min(kPi, g + radius)};
            const double sinLeast = std::min(std::sin(box.g0), std::sin(box.g1));
            if (box.g0 > 0.0 && box.g1 < kPi && radius < kHalfPi * sinLeast) {
                box.c0 = cc - kHalfPi * radius / sinLeast;
                box.c1 = cc + kHalfPi * radius / sinLeast;
            }
            double least = 0.0, most = 0.0;
            band.Range(box, least, most);
            const IntensitySlope at = band.At(cc, g);
            const Unit alongG{std::cos(g) * std::sin(cc), -std::cos(g) * std::cos(cc), std::sin(g)};
            const Unit alongC{std::cos(cc), std::sin(cc), 0.0};
            const Unit slope =
                alongG * at.perG + alongC * (std::sin(g) > 0.0 ? at.perC / std::sin(g) : 0.0);
            const double deviation = band.Deviation(box, radius, std::sqrt(slope.Dot(slope)));
            fitted += deviation < HUGE_VAL;
            const Unit middle = direction(cc, g);
            // Directions within the radius: turned off the middle towards
            // a random side.
            for (int q = 0; q < 8; ++q) {
                const double off = radius * std::sqrt(random.Next()), side = kTwoPi * random.Next();
                const Unit v = middle * std::cos(off) +
                               (alongG * std::cos(side) + alongC * std::sin(side)) * std::sin(off);
                const double vg = std::acos(std::clamp(-v.z, -1.0, 1.0));
                const double vc = std::atan2(-v.x, v.y) + kPi;
                const double i = lookup(vc, vg);
                const double slack = 1e-6 * (1.0 + most);
                EXPECT_GE(i, least - slack) << c.name << " at c " << vc << " g " << vg;
                EXPECT_LE(i, most + slack) << c.name << " at c " << vc << " g " << vg;
                const double linear = at.value + slope.Dot(v + middle * -1.0);
                EXPECT_LE(std::fabs(i - linear), deviation + slack)
                    << c.name << " from c " << cc << " g " << g << " radius " << radius;
            }
            // A square of directions turned at random, its corners at the
            // radius (a sample cell): the mean of the lookup over it lies
            // within the mean bound of the value at its middle.
            const double turn = kTwoPi * random.Next();
            const Unit u = alongG * std::cos(turn) + alongC * std::sin(turn),
                       w = alongG * -std::sin(turn) + alongC * std::cos(turn);
            const double mean = CellMean(middle, u, w, radius, 12, lookup);
            const double bound = band.MeanDeviation(box, radius);
            EXPECT_LE(std::fabs(mean - at.value), bound + 1e-6 * (1.0 + most))
                << c.name << " over the cell at c " << cc << " g " << g << " radius " << radius;
            // Given up early or not, the test of a tolerance says what the
            // bound says.
            if (bound < HUGE_VAL) {
                const double tolerance = bound * (0.5 + random.Next());
                EXPECT_EQ(band.MeanWithin(box, radius, tolerance), bound <= tolerance)
                    << c.name << " at c " << cc << " g " << g << " radius " << radius;
            } else {
                EXPECT_FALSE(band.MeanWithin(box, radius, 1e30)) << c.name;
            }
            // The samples' proof: the range's spread or the mean bound within
            // a share of the box's most (or least) and a floor; where it
            // holds, the cell's mean lies that near its middle's value.
            const double share = 0.1 * random.Next(), floor = 0.05 * most * random.Next();
            for (const bool byLeast : {false, true}) {
                const double tolerance = share * ((byLeast ? least : most) + floor);
                const bool within = band.SamplesWithin(box, radius, share, floor, byLeast);
                EXPECT_EQ(within,
                          most - least <= tolerance || band.MeanWithin(box, radius, tolerance))
                    << c.name << " at c " << cc << " g " << g << " radius " << radius;
                if (within) {
                    EXPECT_LE(std::fabs(mean - at.value), tolerance + 1e-6 * (1.0 + most))
                        << c.name << " over the cell at c " << cc << " g " << g << " radius "
                        << radius;
                }
            }
        }
        // Most boxes hold no step or pole: the bound is not vacuous.
        EXPECT_GT(fitted, 1000) << c.name;
        // A box that cannot be placed on the grid (a patch seen from within
        // its own plane gives none) proves nothing, however wide the
        // tolerance.
        EXPECT_FALSE(band.SamplesWithin({0.0, kTwoPi, NAN, NAN}, 0.01, 1.0, 1e30, false)) << c.name;
    }
}

// A dip a degree wide under a cell's middle: the sample there lies at the
// foot of the range, the cell's mean near its top. Its spread is within
// twice the tolerance but the sample is not: the proof refuses it.
TEST(IntensityBand, ASampleInANarrowDipIsNotProved) {
    std::vector<double> cones;
    for (const double g : {0.0, 5.0, 10.0, 14.0, 15.0, 16.0, 20.0, 25.0, 30.0})
        cones.push_back(g * kDeg);
    for (double g = 40.0; g <= 180.0; g += 10.0)
        cones.push_back(g * kDeg);
    auto* d = new CLumDat;
    FillTable(*d, kSystemCGamma, kSymRotational, kSymNone, {0.0}, cones,
              [](double, double g) { return std::fabs(g - 15.0 * kDeg) < 1e-9 ? 80.0 : 100.0; });
    const auto type = TypeOf(d);
    const CIntensityBand band(*d);
    ASSERT_TRUE(band.IsResolved());
    const double g = 15.0 * kDeg, radius = 5.0 * kDeg, c = 0.5;
    const DirectionBox box{c - 0.4, c + 0.4, g - radius, g + radius};
    const Unit middle{std::sin(g) * std::sin(c), -std::sin(g) * std::cos(c), -std::cos(g)};
    const Unit alongG{std::cos(g) * std::sin(c), -std::cos(g) * std::cos(c), std::sin(g)};
    const Unit alongC{std::cos(c), std::sin(c), 0.0};
    const double mean = CellMean(middle, alongG, alongC, radius, 40, [&](double cc, double gg) {
        return d->GetIntensity(cc, gg, kInterpolateBilinear);
    });
    const double share = 0.105, atMiddle = d->GetIntensity(c, g, kInterpolateBilinear);
    ASSERT_GT(std::fabs(mean - atMiddle), share * 100.0);
    EXPECT_FALSE(band.SamplesWithin(box, radius, share, 0.0, false));
}

// The lookup integrated over the directions towards a rectangle: the six
// faces of a cube round the luminaire, each cut into pieces at random and
// through its middle (for the faces across the axis, sides through a pole
// and corners on it), the cube turned at random or not at all, sum to the
// lookup's integral over the sphere, and each piece of two faces to a fine
// sum over it: the integral the direct light of a room's patches rests on,
// with every kind of table, a hard-edged cone and a narrow upward beam.
TEST(IntensityBand, IntegratesTheLookupOverAnyRectangle) {
    std::vector<BandCase> cases = BandCases();
    cases.push_back(HardEdgedCone());
    cases.push_back(UpAndDown("narrow up, broad down", 4000.0, 60.0));
    // The integral's tolerance, and what the fine sums may miss besides.
    constexpr double kShare = 1e-3, kFineShare = 2e-3;
    for (const BandCase& c : cases) {
        CLumDat* d = BandTable(c);
        const auto type = TypeOf(d);
        const CIntensityBand band(*d);
        if (!band.IsResolved())
            continue;
        const bool upward = d->GetUpwardLightFlag() != 0;
        const auto lookup = [&](const Unit& v) {
            const double n = std::sqrt(v.Dot(v));
            const double g = std::acos(std::clamp(-v.z / n, -1.0, 1.0));
            return !upward && g > kPi / 2
                       ? 0.0
                       : d->GetIntensity(std::atan2(-v.x, v.y) + kPi, g, kInterpolateBilinear);
        };
        // Over the sphere: the midpoints of a fine grid in c and g.
        constexpr int kSteps = 720;
        double total = 0.0;
        for (int a = 0; a < kSteps; ++a)
            for (int b = 0; b < kSteps; ++b) {
                const double cc = kTwoPi * (a + 0.5) / kSteps, g = kPi * (b + 0.5) / kSteps;
                total += d->GetIntensity(cc, g, kInterpolateBilinear) *
                         (!upward && g > kPi / 2 ? 0.0 : std::sin(g));
            }
        total *= kTwoPi / kSteps * kPi / kSteps;
        ASSERT_GT(total, 0.0) << c.name;
        Directions random;
        for (int turn = 0; turn < 3; ++turn) {
            // The cube's frame: as the luminaire's, or turned at random.
            Unit axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            if (turn > 0) {
                const CVector3D u = random.Unit();
                const Unit x{u.x, u.y, u.z};
                Unit y = std::fabs(x.z) < 0.9 ? Unit{-x.y, x.x, 0.0} : Unit{0.0, -x.z, x.y};
                y = y * (1.0 / std::sqrt(y.Dot(y)));
                axes[0] = x;
                axes[1] = y;
                axes[2] = {x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
            }
            double sum = 0.0;
            for (int face = 0; face < 6; ++face) {
                const int n = face / 2, a1 = (n + 1) % 3, a2 = (n + 2) % 3;
                const double side = face % 2 ? 1.0 : -1.0;
                const auto point = [&](double x, double y) {
                    return axes[n] * side + axes[a1] * x + axes[a2] * y;
                };
                const double cuts[5] = {-1.0, -random.Next(), 0.0, random.Next(), 1.0};
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) {
                        const double x0 = cuts[i], x1 = cuts[i + 1], y0 = cuts[j], y1 = cuts[j + 1];
                        const Unit p[4] = {point(x0, y0), point(x1, y0), point(x1, y1),
                                           point(x0, y1)};
                        double corners[4][3];
                        for (int k = 0; k < 4; ++k) {
                            corners[k][0] = p[k].x;
                            corners[k][1] = p[k].y;
                            corners[k][2] = p[k].z;
                        }
                        const double integral = band.Integral(corners, kShare, 1e-9 * total);
                        sum += integral;
                        if (face != 0 && face != 5)
                            continue;
                        // The fine sum: the lookup at the middles of a
                        // grid of cells, each by its solid angle.
                        constexpr int kFine = 120;
                        double fine = 0.0;
                        for (int u = 0; u < kFine; ++u)
                            for (int v = 0; v < kFine; ++v) {
                                const double ua = x0 + (x1 - x0) * u / kFine,
                                             ub = x0 + (x1 - x0) * (u + 1) / kFine,
                                             va = y0 + (y1 - y0) * v / kFine,
                                             vb = y0 + (y1 - y0) * (v + 1) / kFine;
                                // The cell's solid angle from the face a unit away.
                                const auto corner = [](double x, double y) {
                                    return std::atan(x * y / std::sqrt(1.0 + x * x + y * y));
                                };
                                const double omega = corner(ub, vb) - corner(ua, vb) -
                                                     corner(ub, va) + corner(ua, va);
                                fine += omega * lookup(point(0.5 * (ua + ub), 0.5 * (va + vb)));
                            }
                        EXPECT_NEAR(integral, fine, kFineShare * fine + 1e-6 * total)
                            << c.name << ", turn " << turn << ", face " << face << ", piece " << i
                            << " " << j;
                    }
            }
            EXPECT_NEAR(sum, total, (kShare + 1e-4) * total)
                << c.name << ", turn " << turn << ": the sphere";
        }
    }
}

// --- dark towards the surface -------------------------------------------------------------

// A downlight without light above its horizon, at any gap below the
// ceiling: the ceiling receives nothing and the room the whole downward
// flux (94.25 % of the lamps' by the table).
TEST(NearSurface, ATypeDarkTowardsTheCeilingGivesItNothing) {
    // Strictly nothing above the horizon (a cosine at 90° is not 0).
    const auto type = TypeOf(RotationalDataSet(
        [](double g) { return g < kPi / 2 ? kPeakPerKlm * std::cos(g) : 0.0; }, 1000.0f, 1));
    for (const float gap : kGaps) {
        ClosedRoom r;
        r.Add(CVector3D(2.37f, 1.61f, 3.0f - gap), type.get());
        double flux[kRoomSurfaces];
        ASSERT_TRUE(r.DirectFlux(0, flux)) << r.code;
        EXPECT_EQ(flux[kCeiling], 0.0) << gap;
        double total = 0.0;
        for (const double f : flux)
            total += f;
        EXPECT_NEAR(total, kPi * kPeakPerKlm, kFluxShare * 1000.0) << gap;
    }
}

// --- through the band where sampling and integration blend --------------------------------

// Isotropic and up and down (Lambertian below, a fifth of it above,
// rotationally symmetric, with a kink at the horizon).
std::unique_ptr<CLumType> UpDownType() {
    return TypeOf(RotationalDataSet(
        [](double g) { return g < kPi / 2 ? 300.0 * std::cos(g) : -60.0 * std::cos(g); }, 1000.0f,
        1));
}

// The flux the type sends over the whole sphere (lm), from its table.
double TypeFlux(const CLumType& type) {
    double scale = 0.0;
    type.GetCandelaScale(scale);
    double flux = 0.0;
    constexpr int kSteps = 20000;
    for (int k = 0; k < kSteps; ++k) {
        const double g = kPi * (k + 0.5) / kSteps;
        CVector3D e;
        const CVector3D v(static_cast<float>(std::sin(g)), 0.0f, static_cast<float>(-std::cos(g)));
        type.IntensityTowards(v, kInterpolateBilinear, scale, e);
        flux += e.Length() * 2.0 * kPi * std::sin(g) * kPi / kSteps;
    }
    return flux;
}

// A point source moving up towards the ceiling from 1.7 to 0.3 sample
// cells below it, in steps of a twentieth of a cell, and on to a
// millimetre, under the centre, the middle of an edge and the corner of a
// ceiling patch, at every automatic accuracy: the room receives its flux
// within 1 % at every step, the ceiling the isotropic source's intensity
// times the ceiling's solid angle, and from step to step of the sweep the
// shortfall changes by no more than a few tenths of a per cent: no jump
// where the samples give way to the integral.
TEST(NearSurface, SweepThroughTheBlendUnderAPatch) {
    const auto isotropic = IsotropicType(kPoint);
    const auto upDown = UpDownType();
    const double upDownFlux = TypeFlux(*upDown);
    for (const int16_t accuracy : {kRoomAccuracyNormal, kRoomAccuracyMedium, kRoomAccuracyHigh}) {
        ClosedRoom r(accuracy);
        uint32_t code = 0;
        ASSERT_TRUE(r.room.BuildPatchMatrix({}, code));
        const double dx = 6.0 / r.room.GetDivisionsX(), dy = 4.0 / r.room.GetDivisionsY();
        const double cell = std::max(dx / RoomSampleCells(6.0f, r.room.GetDivisionsX()),
                                     dy / RoomSampleCells(4.0f, r.room.GetDivisionsY()));
        // A patch near the middle of the ceiling.
        const double i = std::floor(3.0 / dx), j = std::floor(2.0 / dy);
        const struct {
            const char* name;
            double x, y;
        } places[] = {{"centre", (i + 0.5) * dx, (j + 0.5) * dy},
                      {"edge", (i + 0.5) * dx, j * dy},
                      {"corner", i * dx, j * dy}};
        for (CLumType* type : {isotropic.get(), upDown.get()}) {
            const bool iso = type == isotropic.get();
            const double whole = iso ? 1000.0 : upDownFlux;
            // The sweep, then on up to a millimetre below the ceiling.
            std::vector<double> gaps;
            for (size_t step = 0; step <= kSweepSteps; ++step)
                gaps.push_back((1.7 - 0.05 * step) * cell);
            for (const double gap : {0.05, 0.02, 0.01, 0.003, 0.001})
                if (gap < gaps.back())
                    gaps.push_back(gap);
            for (const auto& place : places) {
                double lastShort = 0.0;
                for (size_t step = 0; step < gaps.size(); ++step) {
                    const double gap = gaps[step];
                    r.mode.GetLums().RemoveAll();
                    r.lums.clear();
                    CLum& lum =
                        r.Add(CVector3D(static_cast<float>(place.x), static_cast<float>(place.y),
                                        static_cast<float>(3.0 - gap)),
                              type);
                    double flux[kRoomSurfaces];
                    ASSERT_TRUE(r.DirectFlux(0, flux)) << r.code;
                    double total = 0.0;
                    for (const double f : flux)
                        total += f;
                    const std::string at =
                        std::string(place.name) + " accuracy " + std::to_string(accuracy) +
                        (iso ? " isotropic" : " up-down") + " gap " + std::to_string(gap);
                    EXPECT_NEAR(total, whole, kFluxShare * whole) << at;
                    if (iso) {
                        const double reaching =
                            kIsotropicCd * SurfaceSolidAngle(r.room, kCeiling, lum.GetPosition(0));
                        EXPECT_NEAR(flux[kCeiling], reaching, kFluxShare * 1000.0) << at;
                    }
                    const double shortfall = (whole - total) / whole;
                    if (step > 0 && step <= kSweepSteps) {
                        EXPECT_NEAR(shortfall, lastShort, kStepShare) << at;
                    }
                    lastShort = shortfall;
                }
            }
        }
    }
}

// A square room, the luminaire as far off the left wall as off the front
// one and moving towards the corner through the blend band of both walls:
// the two walls, mirror images across the room's diagonal, receive the same
// light at every step, and the room the whole flux.
TEST(NearSurface, MirrorWallsAlike) {
    const auto isotropic = IsotropicType(kPoint);
    const auto upDown = UpDownType();
    const auto panel = [] {
        CLumDat* d = RotationalDataSet(
            [](double g) { return g < kPi / 2 ? 300.0 * std::cos(g) : -60.0 * std::cos(g); },
            1000.0f, 1);
        d->SetOpticalShape(kPanel);
        return TypeOf(d);
    }();
    constexpr int kLeft = 2, kRight = 3, kFront = 4, kBack = 5;
    for (const int16_t accuracy : {kRoomAccuracyNormal, kRoomAccuracyMedium}) {
        ClosedRoom r(accuracy);
        r.room.SetLength(6);
        for (CLumType* type : {isotropic.get(), upDown.get(), panel.get()}) {
            const int16_t subSources = type == panel.get() ? 1 : 0;
            for (const float off :
                 {0.6f, 0.45f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.01f}) {
                r.mode.GetLums().RemoveAll();
                r.lums.clear();
                r.Add(CVector3D(off, off, 1.7f), type);
                double flux[kRoomSurfaces];
                ASSERT_TRUE(r.DirectFlux(subSources, flux)) << r.code;
                double total = 0.0;
                for (const double f : flux)
                    total += f;
                const std::string at =
                    "accuracy " + std::to_string(accuracy) + " type " +
                    std::to_string(type == panel.get() ? 2 : type == upDown.get()) + " off " +
                    std::to_string(off);
                EXPECT_NEAR(flux[kLeft], flux[kFront], kMirrorShare * total) << at;
                EXPECT_NEAR(flux[kRight], flux[kBack], kMirrorShare * total) << at;
                EXPECT_GT(flux[kLeft], 0.0) << at;
            }
        }
    }
}

} // namespace
