// Application fields: the markings' geometry at the numbers the field
// types define (end points of bends and fences, carriageway sides), a road
// drawn where its luminance calculation takes it, the guards for sizes a
// project file may hold, the pens, and a picture of every field type to be
// looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/switching_mode.h"
#include "drawing/draw_field.h"
#include "drawing/tests/recording_dc.h"
#include "drawing/view_projection.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/observer.h"
#include "model/obstacle.h"
#include "photometry/lum_dat.h"
#include "platform/testing/reference_picture.h"

namespace {

// A parallel top view with the given logical units per metre about the
// logical point (50, 50); logical y grows with world y. Projected points
// are rounded to whole units (truncating toward zero after adding 0.5).
struct Scene {
    explicit Scene(float unitsPerMetre = 10.0f, int w = 400, int h = 300) : dc(w, h) {
        proj.SetKind(kProjParallel);
        proj.SetViewType(kViewTop);
        proj.SetDeviceRect(&dc, CRect(0, 0, w, h));
        proj.SetZoom(unitsPerMetre / proj.GetScaleX());
    }
    // The world x and y of a logical point.
    double X(CPoint p) const { return (p.x - 50) / double(proj.GetScaleX()); }
    double Y(CPoint p) const { return (p.y - 50) / double(proj.GetScaleY()); }
    // Whether some drawn end point lies within tol metres of (x, y).
    bool HasEndNear(double x, double y, double tol) const {
        for (const CPoint& p : dc.EndPoints())
            if (std::fabs(X(p) - x) <= tol && std::fabs(Y(p) - y) <= tol)
                return true;
        return false;
    }
    CRecordingDC dc;
    CViewProjection proj;
};

CField MakeField(FieldType type, float w, float l) {
    CField f;
    f.SetType(type);
    f.SetWidth(w);
    f.SetLength(l);
    return f;
}

CField Athletics(float trackWidth) {
    CField f;
    f.SetType(FieldType::AthleticTrack);
    f.SetSideWidth(trackWidth);
    return f;
}

CField Baseball(float radius, float square) {
    CField f;
    f.SetType(FieldType::Baseball);
    f.SetSquareWidth(square);
    f.SetRadius(radius);
    return f;
}

// The outer left bend ends where the first of its two limits is reached:
// on the inner home straight's line (y = -36.5) for an 8 m track, on the
// start cross line (x = -70.5) for a 10 m one.
TEST(DrawField, AthleticsOuterBendEndsOnTheNearerLimit) {
    struct {
        float trackWidth;
        double endX, endY;
    } const cases[] = {{8.0f, -67.96, -36.5}, {10.0f, -70.5, -37.13}};
    for (const auto& c : cases) {
        Scene s(100.0f);
        CField field = Athletics(c.trackWidth);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        EXPECT_TRUE(s.HasEndNear(c.endX, c.endY, 0.025)) << "track width " << c.trackWidth;
        // Nothing of the bend enters the start area beyond both limits.
        const double r = c.trackWidth + 36.5;
        for (const CPoint& p : s.dc.EndPoints()) {
            const double x = s.X(p), y = s.Y(p);
            if (std::fabs(std::hypot(x + 42.5, y) - r) < 0.02 && y < 0 && x < -43) {
                EXPECT_TRUE(x <= -70.5 + 0.025 || y >= -36.5 - 0.025) << x << "," << y;
            }
        }
    }
}

TEST(DrawField, BaseballFenceRunsFiveMetresBeyondEachFoulLine) {
    Scene s(10.0f);
    CField field = Baseball(107.5f, 23.0f);
    CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
    const double d = 5.0 / 107.5;
    EXPECT_TRUE(s.HasEndNear(107.5 * std::cos(d), -107.5 * std::sin(d), 0.1));
    EXPECT_TRUE(s.HasEndNear(-107.5 * std::sin(d), 107.5 * std::cos(d), 0.1));
}

// A radius below the backstop's 18 m (or a square beyond 54 m) has no
// inverse cosine or sine: the field draws without those parts and never
// sends a point that is not a number to the device.
TEST(DrawField, BaseballWithoutRoomForTheBackstopDrawsTheRest) {
    struct {
        float radius, square;
    } const cases[] = {{10.0f, 23.0f}, {0.5f, 23.0f}, {107.5f, 60.0f}};
    for (const auto& c : cases) {
        Scene s(4.0f);
        CField field = Baseball(c.radius, c.square);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        ASSERT_FALSE(s.dc.lines.empty());
        for (const CPoint& p : s.dc.EndPoints()) {
            EXPECT_LE(std::fabs(s.X(p)), 130.0) << c.radius << " " << c.square;
            EXPECT_LE(std::fabs(s.Y(p)), 130.0) << c.radius << " " << c.square;
        }
        // The backstop lies 18 m from the home plate behind it.
        EXPECT_EQ(s.HasEndNear(-18.0 / std::sqrt(2.0), -18.0 / std::sqrt(2.0), 0.3),
                  c.radius >= 18.0f);
    }
}

TEST(DrawField, DualCarriagewayLiesOnTheDrivingSide) {
    for (int side : {0, 1}) {
        Scene s(10.0f);
        CField field = MakeField(FieldType::DualCarriageway, 7.5f, 40.0f);
        field.SetCentralReserve(1.0f);
        field.SetDrivingSide(static_cast<int16_t>(side));
        // Placed 20 m to the right, so both sides lie in the view.
        field.GetPlacement().SetPosition(CVector3D(20, 0, 0), kAimTilt90);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        double lo = 1e9, hi = -1e9;
        for (const CPoint& p : s.dc.EndPoints()) {
            lo = std::min(lo, s.X(p) - 20);
            hi = std::max(hi, s.X(p) - 20);
        }
        // Edges at -3.75 and 3.75, and the second carriageway's at -12.25
        // and -4.75 (side 0) or 4.75 and 12.25.
        if (side == 0) {
            EXPECT_NEAR(lo, -12.25, 0.1);
            EXPECT_NEAR(hi, 3.75, 0.1);
        } else {
            EXPECT_NEAR(lo, -3.75, 0.1);
            EXPECT_NEAR(hi, 12.25, 0.1);
        }
    }
}

// Lane lines are dashes: none for one lane, one dashed line for two.
TEST(DrawField, CarriagewayLaneLinesByLaneCount) {
    for (int lanes : {1, 2, 3}) {
        Scene s(10.0f);
        CField field = MakeField(FieldType::SingleCarriageway, 7.5f, 20.0f);
        field.SetLanes(static_cast<int16_t>(lanes));
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        int dashes = 0;
        for (const RecordedLine& l : s.dc.lines) {
            const double len = std::fabs(s.Y(l.to) - s.Y(l.from));
            if (l.from.x == l.to.x && std::fabs(s.X(l.from)) < 3.7 && len > 0.5 && len < 4.0)
                ++dashes;
        }
        // Dashes 6 m apart in the 30 m of road the 300-unit view shows.
        EXPECT_EQ(dashes > 0, lanes > 1) << lanes;
        if (lanes == 3) {
            EXPECT_GE(dashes, 8);
        }
    }
}

TEST(DrawField, TypesWithoutMarkingsDrawOnlyTheRectangle) {
    for (int type : {0, 19, 20, 300, -1}) {
        Scene s(5.0f);
        CField field = MakeField(FieldType::General, 20.0f, 30.0f);
        field.SetType(static_cast<int16_t>(type));
        field.GetPlacement().SetPosition(CVector3D(0, 10, 0), kAimTilt90);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        // Corners (-W/2, -L/2), (-W/2, L/2), (W/2, L/2), (W/2, -L/2).
        const std::vector<RecordedLine> expected = {{{0, 25}, {0, 175}},
                                                    {{0, 175}, {100, 175}},
                                                    {{100, 175}, {100, 25}},
                                                    {{100, 25}, {0, 25}}};
        EXPECT_EQ(s.dc.lines, expected) << type;
    }
    // No width or no length: nothing at all.
    for (float w : {0.0f, -5.0f}) {
        Scene s(5.0f);
        CField field = MakeField(FieldType::Football, w, 105.0f);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        EXPECT_TRUE(s.dc.lines.empty());
    }
}

// At 2 units per metre the 0.9 m corner arcs are under two units across,
// yet each is a polyline of at least 8 segments (whose rounded logical
// points lie within 2 m of the corner).
TEST(DrawField, SmallCornerArcsKeepTheirPoints) {
    Scene s(2.0f);
    CField field = MakeField(FieldType::Football, 68.0f, 105.0f);
    CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
    for (double cx : {-34.0, 34.0})
        for (double cy : {-52.5, 52.5}) {
            int segments = 0;
            for (const RecordedLine& l : s.dc.lines)
                if (std::hypot(s.X(l.from) - cx, s.Y(l.from) - cy) < 2.0 &&
                    std::hypot(s.X(l.to) - cx, s.Y(l.to) - cy) < 2.0)
                    ++segments;
            EXPECT_GE(segments, 8) << cx << "," << cy;
        }
}

// Straight markings and arcs take the pen the caller left selected; the
// dashed markings are drawn in the field's own colour.
TEST(DrawField, PensOfTheCallerAndOfTheField) {
    Scene s(10.0f, 400, 400);
    CField tennis = MakeField(FieldType::Tennis, 10.97f, 23.77f);
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* old = s.dc.SelectObject(&red);
    CDrawFieldObj(&tennis, 1, RGB(0, 0, 255)).Draw(&s.dc, &s.proj);
    // The net line y = 0 at logical y 50, x from -5.5 m.
    EXPECT_EQ(s.dc.GetPixel(30, 50), RGB(255, 0, 0));

    Scene b(10.0f, 400, 400);
    b.dc.SelectObject(&red);
    CField hockey = MakeField(FieldType::Hockey, 55.0f, 91.0f);
    CDrawFieldObj(&hockey, 1, RGB(0, 0, 255)).Draw(&b.dc, &b.proj);
    // The dashed 23 m line at y = -22.5 m lies above the view; the one at
    // +22.5 m (logical 275) is blue where a dash is drawn, and the pen
    // selected afterwards is the caller's again.
    int blue = 0;
    for (int x = 0; x < 320; ++x)
        blue += b.dc.GetPixel(x, 275) == RGB(0, 0, 255);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(b.dc.SelectObject(old), &red);
    s.dc.SelectObject(old);
}

// The penalty arcs end on the penalty areas' lines (9.15 m from the spot,
// 5.5 m beyond it); turned with the field, they stay there.
TEST(DrawField, ArcsTurnWithTheField) {
    for (bool turned : {false, true}) {
        Scene s(10.0f);
        CField field = MakeField(FieldType::Football, 68.0f, 30.0f);
        if (turned)
            field.GetPlacement().SetAngles(kHalfPi, 0, 0, 0);
        CDrawFieldObj(&field, 1, 0).Draw(&s.dc, &s.proj);
        // The lower arc's ends in the field: (+-7.31, -(15 - 16.5)) = (+-7.31, 1.5).
        const double ex = 9.15 * std::cos(37 * kRadPerDeg), ey = 1.5;
        for (double sx : {-1.0, 1.0}) {
            const double x = turned ? -ey : sx * ex, y = turned ? sx * ex : ey;
            EXPECT_TRUE(s.HasEndNear(x, y, 0.15)) << turned << " " << sx;
        }
    }
}

TEST(DrawField, ExtentsCoverTheRectangleFromTheReferencePoint) {
    CViewProjection proj;
    proj.SetKind(kProjParallel);
    proj.SetViewType(kViewTop);
    CField field = Baseball(100.0f, 23.0f);
    field.GetPlacement().SetPosition(CVector3D(5, 7, 0), kAimTilt90);
    CVector3D first(1e9f, -1e9f, -1e9f), second(-1e9f, 1e9f, 1e9f);
    CDrawFieldObj(&field, 1, 0).GetExtent3D(first, second, &proj);
    // The home plate 18 m in from the lower left corner of a 118 m square.
    EXPECT_FLOAT_EQ(first.x, 5 - 18);
    EXPECT_FLOAT_EQ(second.x, 5 + 100);
    EXPECT_FLOAT_EQ(second.y, 7 - 18);
    EXPECT_FLOAT_EQ(first.y, 7 + 100);
}

namespace {

// Drawn lines in the frame of a road calculation: the frame's x of the lines
// that run along the road, and the frame's y of those that run across it.
struct RoadLines {
    std::vector<double> along, across;
    double acrossFrom = 1e9, acrossTo = -1e9; // the span of the cross lines
};

// The road views of these tests: 20 logical units per metre.
constexpr float kRoadUnitsPerMetre = 20.0f;
// Drawn positions against the calculation's, metres: each end of a drawn
// line is rounded to a logical unit, 0.05 m, in both directions of the view.
constexpr double kRoadDrawnM = 0.05;
// A drawn line runs along (across) the road when its ends lie this close
// across (along) it; drawn lines within this of each other are one line.
constexpr double kSameLineM = 0.25;

// The distinct values, sorted: values closer than kSameLineM count once.
std::vector<double> Distinct(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v)
        if (out.empty() || x - out.back() > kSameLineM)
            out.push_back(x);
    return out;
}

RoadLines LinesInFrame(const Scene& s, const CPlacement& frame) {
    RoadLines r;
    const auto local = [&](CPoint p) { return frame.ToLocal(CVector3D(s.X(p), s.Y(p), 0.0)); };
    for (const RecordedLine& l : s.dc.lines) {
        const CVector3D a = local(l.from), b = local(l.to);
        if (std::fabs(a.x - b.x) < kSameLineM && std::fabs(a.y - b.y) > 0.5)
            r.along.push_back((a.x + b.x) / 2);
        else if (std::fabs(a.y - b.y) < kSameLineM && std::fabs(a.x - b.x) > 0.5) {
            r.across.push_back((a.y + b.y) / 2);
            r.acrossFrom = std::min({r.acrossFrom, double(a.x), double(b.x)});
            r.acrossTo = std::max({r.acrossTo, double(a.x), double(b.x)});
        }
    }
    r.along = Distinct(r.along);
    r.across = Distinct(r.across);
    return r;
}

} // namespace

// A road as the road design lays it out, turned by 30°: a 10.5 m single or
// dual carriageway of three lanes and 36 m calculated, a luminance grid of
// 15 × 10 points coupled to it and a driver 60 m before it. The view draws
// the carriageway's sides and lane lines where the calculation's road frame
// has them, the ends of the calculated stretch where its frame ends, and
// each lane's observer down the middle of the drawn lane; every drawn lane
// holds five of the grid's fifteen points across.
TEST(DrawField, TheCarriagewayIsDrawnWhereTheRoadCalculationTakesIt) {
    constexpr float kWidth = 10.5f, kLength = 36.0f;
    constexpr int16_t kLanes = 3, kAcross = 15, kAlong = 10;
    for (FieldType type : {FieldType::SingleCarriageway, FieldType::DualCarriageway}) {
        CField road = MakeField(type, kWidth, kLength);
        road.SetLanes(kLanes);
        road.SetCentralReserve(2.0f);
        road.SetPlacement(CPlacement(CVector3D(24, 22, 0), 30 * kRadPerDeg, 0, 0, 0));
        // The grid of the road design's standard rule: points in the middle
        // of cells across, rows from the start along.
        CGrid grid;
        const float half = kWidth / (2 * kAcross);
        grid.SetPointA(road.RectangleToWorld(half, 0));
        grid.SetPointB(road.RectangleToWorld(kWidth - half, 0));
        grid.SetPointC(road.RectangleToWorld(half, kLength - kLength / kAlong));
        grid.SetPointsAB(kAcross);
        grid.SetPointsAC(kAlong);
        grid.SetCoupling(GridCoupling::Field);
        grid.SetField(&road);
        grid.GetRule().SetMethod(PointRuleMethod::NoRule);
        CSwiMod mode;
        CObserver driver("Driver",
                         road.RectangleToWorld(3 * kWidth / 4, -60) + CVector3D(0, 0, 1.5), 1);
        CCalcDef def(&grid, &mode);
        def.SetKind(CalcKind::RoadLuminance);
        def.SetObserver(&driver);
        def.SetLanes(kLanes);
        def.SetObserverMethod(kObserverPerLane);
        CCalc calc(def);
        CPlacement frame;
        float lx = 0, ly = 0;
        calc.GetRoadFrame(frame, lx, ly);
        ASSERT_FLOAT_EQ(lx, kWidth);
        ASSERT_FLOAT_EQ(ly, kLength);
        CListObstacle obstacles;
        calc.CalcObserverLuminances(0, kInterpolateBilinear, lx, frame, obstacles);

        // The whole stretch in view: x and y from -2.5 to 47.5 m.
        Scene s(kRoadUnitsPerMetre, 1000, 1000);
        CDrawFieldObj(&road, 1, 0).Draw(&s.dc, &s.proj);
        const RoadLines lines = LinesInFrame(s, frame);
        // The first carriageway: its sides and lane lines; a dual road's
        // other one lies beyond the reserve, wholly outside the frame.
        std::vector<double> own;
        for (double x : lines.along)
            if (x > -kRoadDrawnM && x < lx + kRoadDrawnM)
                own.push_back(x);
        ASSERT_EQ(own.size(), size_t(kLanes + 1));
        for (int i = 0; i <= kLanes; ++i)
            EXPECT_NEAR(own[size_t(i)], i * lx / kLanes, kRoadDrawnM) << i;
        if (type == FieldType::DualCarriageway) {
            EXPECT_EQ(lines.along.size(), size_t(2 * (kLanes + 1)));
            EXPECT_NEAR(lines.along.front(), -2.0 - kWidth, kRoadDrawnM);
        } else {
            EXPECT_EQ(lines.along.size(), own.size());
        }
        // The calculated stretch: from 0 to Ly along, across the carriageway.
        ASSERT_EQ(lines.across.size(), 2u);
        EXPECT_NEAR(lines.across[0], 0.0, kRoadDrawnM);
        EXPECT_NEAR(lines.across[1], ly, kRoadDrawnM);
        EXPECT_NEAR(lines.acrossFrom, 0.0, kRoadDrawnM);
        EXPECT_NEAR(lines.acrossTo, lx, kRoadDrawnM);
        // Each lane's observer down the middle of its drawn lane, and the
        // same share of the grid's points in every drawn lane.
        for (int i = 0; i < kLanes; ++i) {
            const double from = own[size_t(i)], to = own[size_t(i) + 1];
            EXPECT_NEAR(frame.ToLocal(calc.GetObserverPosition(i)).x, (from + to) / 2, kRoadDrawnM)
                << "lane " << i;
            int points = 0;
            for (int k = 0; k < kAcross; ++k) {
                const double x = frame.ToLocal(grid.GetPoint(k, 0)).x;
                points += x > from && x < to;
            }
            EXPECT_EQ(points, kAcross / kLanes) << "lane " << i;
        }
    }
}

// Every field type at its usual size, fitted into its own picture, and a
// sheet of all nineteen: to be looked at against the real courts.
TEST(DrawField, PicturesOfEveryType) {
    struct Def {
        FieldType type;
        const char* name;
        float w, l;
    };
    static const Def kDefs[] = {
        {FieldType::General, "general", 20, 30},
        {FieldType::Football, "football", 68, 105},
        {FieldType::Tennis, "tennis", 10.97f, 23.77f},
        {FieldType::Basketball, "basketball", 15, 28},
        {FieldType::Volleyball, "volleyball", 9, 18},
        {FieldType::Hockey, "hockey", 55, 91},
        {FieldType::SingleCarriageway, "single_carriageway", 7.5f, 40},
        {FieldType::DualCarriageway, "dual_carriageway", 7.5f, 40},
        {FieldType::TableTennis, "table_tennis", 1.525f, 2.74f},
        {FieldType::Handball, "handball", 20, 40},
        {FieldType::Korfball, "korfball", 20, 40},
        {FieldType::Squash, "squash", 6.4f, 9.75f},
        {FieldType::Badminton, "badminton", 6.1f, 13.4f},
        {FieldType::IndoorHockey, "indoor_hockey", 20, 40},
        {FieldType::IceHockey, "ice_hockey", 30, 60},
        {FieldType::FiveASideFootball, "five_a_side", 28, 36},
        {FieldType::Softball, "softball", 0, 0},
        {FieldType::Baseball, "baseball", 0, 0},
        {FieldType::AthleticTrack, "athletics", 0, 0},
    };
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    constexpr int kW = 360, kH = 480;
    CImageDC sheet(5 * kW / 2, 4 * kH / 2);
    int index = 0;
    for (const Def& d : kDefs) {
        CField field = MakeField(d.type, d.w, d.l);
        field.SetLanes(d.type == FieldType::DualCarriageway ? 2 : 3);
        field.SetCentralReserve(2.0f);
        if (d.type == FieldType::Softball) {
            field.SetSideWidth(6.5f);
            field.SetSquareWidth(17.0f);
            field.SetRadius(62.5f);
        } else if (d.type == FieldType::Baseball) {
            field.SetSquareWidth(23.0f);
            field.SetRadius(107.5f);
        } else if (d.type == FieldType::AthleticTrack) {
            field.SetSideWidth(8.0f);
        }
        const bool wide = d.type == FieldType::AthleticTrack;
        CImageDC image(wide ? kH : kW, wide ? kW : kH);
        CDrawFieldObj obj(&field, 1, RGB(200, 0, 0));
        for (CDC* dc : {static_cast<CDC*>(&image), static_cast<CDC*>(&sheet)}) {
            const int col = index % 5, row = index / 5;
            const CRect area = dc == &image ? CRect(0, 0, wide ? kH : kW, wide ? kW : kH)
                                            : CRect(col * kW / 2, row * kH / 2, (col + 1) * kW / 2,
                                                    (row + 1) * kH / 2);
            CViewProjection proj;
            proj.SetKind(kProjParallel);
            proj.SetViewType(kViewTop);
            proj.SetDeviceRect(
                dc, CRect(area.left + 8, area.top + 22, area.right - 8, area.bottom - 8));
            proj.FitToScene(dc, {&obj}, 0, {}, {});
            proj.DrawObjectList(dc, {&obj});
            dc->TextOut(area.left + 4, area.top + 3, d.name, -1);
            CBrush frame(RGB(160, 160, 160));
            dc->FrameRect(area, &frame);
        }
        char file[64];
        std::snprintf(file, sizeof file, "field_%02d_%s.png", static_cast<int>(d.type), d.name);
        ASSERT_TRUE(image.SavePng((folder / file).string().c_str()));
        ++index;
    }
    ASSERT_TRUE(sheet.SavePng((folder / "field_all_types.png").string().c_str()));
    EXPECT_MATCHES_REFERENCE((folder / "field_all_types.png").string());
}

} // namespace
