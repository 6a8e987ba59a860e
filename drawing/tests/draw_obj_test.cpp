// The drawing object base: circle polygons, sphere outline, colour rules,
// level colours, extents and the selection contract.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "base/numbers.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "platform/surface_dc.h"

namespace {

// Points of a polygon lie on their circle within float rounding, metres.
constexpr float kOnCircleM = 1e-5f;

// A parallel top view with the given logical units per metre.
void SetParallelScale(CViewProjection& proj, float unitsPerMetre) {
    proj.SetKind(kProjParallel);
    proj.SetZoom(unitsPerMetre / proj.GetScaleX());
}

struct ArcCase {
    const char* name;
    int kind;
    float radiusM;
    double sweep;
    float frameDepthM; // the frame's origin at (0, 0, -depth)
    int points;        // hand count: 4 trunc(sqrt(scale d) |sweep| / (6 pi) + 0.5) + 9, at most 181
};

// Scale 100 units per metre throughout.
const ArcCase kArcCases[] = {
    // n = trunc(sqrt(50) 2 pi / (6 pi) + 0.5) = trunc(2.857) = 2: 16 segments.
    {"half_metre_circle", kProjParallel, 0.5f, 2 * kPi, 0.0f, 17},
    // Radius 0: n = 0, the fewest segments.
    {"point_circle", kProjParallel, 0.0f, 2 * kPi, 0.0f, 9},
    // n = trunc(sqrt(5000) / 3 + 0.5) = 24: 104 segments.
    {"fifty_metre_circle", kProjParallel, 50.0f, 2 * kPi, 0.0f, 105},
    // n = trunc(sqrt(50) pi / 2 / (6 pi) + 0.5) = trunc(1.089) = 1: 12 segments.
    {"quarter_arc", kProjParallel, 0.5f, kPi / 2, 0.0f, 13},
    // Stops at 180 segments however large.
    {"huge_circle", kProjParallel, 1e6f, 2 * kPi, 0.0f, 181},
    {"astronomic_circle", kProjParallel, 1e30f, 2 * kPi, 0.0f, 181},
    // Perspective, 10 m away: d = 0.05, n = trunc(sqrt(5) / 3 + 0.5) = 1.
    {"perspective_10m_away", kProjPerspective, 0.5f, 2 * kPi, 10.0f, 13},
    // Perspective, at the eye: m = max(0, 0.5) = 0.5, d = 1,
    // n = trunc(sqrt(100) / 3 + 0.5) = 3.
    {"perspective_at_eye", kProjPerspective, 0.5f, 2 * kPi, 0.0f, 21},
};

class ArcPolygonTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcPolygonTest, SegmentCountAndPointsOnTheCircle) {
    const ArcCase& c = GetParam();
    CViewProjection proj;
    SetParallelScale(proj, 100.0f);
    proj.SetKind(c.kind);
    const CPlacement frame(CVector3D(0, 0, -c.frameDepthM));
    CListD3 points;
    ArcPolygon(points, frame, c.radiusM, 0.0, c.sweep, proj);
    ASSERT_EQ(points.GetCount(), c.points);
    if (c.radiusM > 1e3f)
        return;
    for (int i = 0; i < points.GetCount(); ++i) {
        const CVector3D p = points.GetAt(i) - frame.GetPosition();
        EXPECT_NEAR(std::hypot(p.x, p.y), c.radiusM, kOnCircleM) << i;
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    // The first point at angle 0, the last at the sweep.
    EXPECT_FLOAT_EQ(points.GetAt(0).x, c.radiusM);
    const CVector3D last = points.GetAt(points.GetCount() - 1);
    EXPECT_NEAR(last.x, c.radiusM * std::cos(c.sweep), kOnCircleM);
    EXPECT_NEAR(last.y, c.radiusM * std::sin(c.sweep), kOnCircleM);
}

INSTANTIATE_TEST_SUITE_P(Drawing, ArcPolygonTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcPolygon, FullCircleClosesExactlyInATurnedFrame) {
    CViewProjection proj;
    SetParallelScale(proj, 100.0f);
    // A turned and tilted frame away from the origin: sine and cosine of
    // 2 pi do not round back to the first point by themselves.
    const CPlacement frame(CVector3D(3.3, -7.1, 2.9), 0.7, 0.3, -1.1, 0.0);
    CListD3 points;
    ArcPolygon(points, frame, 0.5f, 0.4, 2 * kPi, proj);
    ASSERT_EQ(points.GetCount(), 17);
    const CVector3D first = points.GetAt(0), last = points.GetAt(16);
    EXPECT_EQ(first.x, last.x);
    EXPECT_EQ(first.y, last.y);
    EXPECT_EQ(first.z, last.z);
    // All points in the frame's x-y plane.
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(frame.ToLocal(points.GetAt(i)).z, 0.0f, kOnCircleM);
}

TEST(SphereOutline, SeenFromOutsideIsTheTangentCircle) {
    CViewProjection proj;
    SetParallelScale(proj, 100.0f);
    CListD3 points;
    // Eye at the origin, sphere of 1 m radius 10 m below: the outline
    // circle lies 1/100 of the way towards the eye, radius sqrt(1 - 0.01).
    SphereOutline(points, CVector3D(0, 0, -10), 1.0f, proj);
    ASSERT_GE(points.GetCount(), 9);
    const float radius = std::sqrt(0.99f);
    for (int i = 0; i < points.GetCount(); ++i) {
        const CVector3D p = points.GetAt(i);
        EXPECT_NEAR(p.z, -9.9f, kOnCircleM) << i;
        EXPECT_NEAR(std::hypot(p.x, p.y), radius, kOnCircleM) << i;
    }
    EXPECT_EQ(points.GetAt(0).x, points.GetAt(points.GetCount() - 1).x);
}

TEST(SphereOutline, SeenFromInsideOrOnItsSurfaceIsEmpty) {
    CViewProjection proj;
    proj.SetKind(kProjPerspective);
    CListD3 points;
    points.Add(CVector3D(1, 2, 3)); // must be emptied
    SphereOutline(points, CVector3D(0.5, 0, 0), 2.0f, proj);
    EXPECT_EQ(points.GetCount(), 0);
    points.Add(CVector3D(1, 2, 3));
    SphereOutline(points, CVector3D(0, 0, -2), 2.0f, proj);
    EXPECT_EQ(points.GetCount(), 0);
}

TEST(LevelColor, RampAndGreysAtHandValues) {
    struct {
        float f;
        int colour;
        COLORREF expected;
    } const cases[] = {
        {0.0f, 1, RGB(1, 0, 192)},  {0.5f, 1, RGB(128, 127, 0)},   {1.0f, 1, RGB(255, 255, 191)},
        {0.0f, 0, RGB(64, 64, 64)}, {0.5f, 0, RGB(147, 147, 147)}, {1.0f, 0, RGB(230, 230, 230)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelColor(c.f, c.colour), c.expected) << c.f << " colour " << c.colour;
}

// Colours below and above of each line after AssignLevelColors.
std::vector<std::pair<COLORREF, COLORREF>> AssignedColours(std::initializer_list<float> levels) {
    CIsoContourTracer tracer;
    for (float level : levels)
        tracer.AddLine().SetLevel(level);
    CDrawObj::AssignLevelColors(tracer, 1);
    std::vector<std::pair<COLORREF, COLORREF>> result;
    for (std::size_t i = 0; i < tracer.GetLineCount(); ++i)
        result.emplace_back(static_cast<COLORREF>(tracer.GetLine(i).GetDrawValue(0)),
                            static_cast<COLORREF>(tracer.GetLine(i).GetDrawValue(1)));
    return result;
}

TEST(AssignLevelColors, LinesOfOneLevelShareItsBand) {
    auto lc = [](float f) { return LevelColor(f, 1); };
    const auto colours = AssignedColours({10, 20, 20, 30, 40});
    const std::vector<std::pair<COLORREF, COLORREF>> expected = {{lc(0), lc(0.25f)},
                                                                 {lc(0.25f), lc(0.5f)},
                                                                 {lc(0.25f), lc(0.5f)},
                                                                 {lc(0.5f), lc(0.75f)},
                                                                 {lc(0.75f), lc(1)}};
    EXPECT_EQ(colours, expected);
}

TEST(AssignLevelColors, NoChangeOfLevelGivesOneDefinedColour) {
    // Every level -1: no line counts as a change, so there is no step to
    // divide by; every line gets the ramp's first colour on both sides.
    const COLORREF first = LevelColor(0.0f, 1);
    const auto colours = AssignedColours({-1, -1, -1});
    for (const auto& [below, above] : colours) {
        EXPECT_EQ(below, first);
        EXPECT_EQ(above, first);
    }
    // Leading lines at -1 before real levels get the first colour below too.
    const auto mixed = AssignedColours({-1, 5, 7});
    EXPECT_EQ(mixed[0], std::make_pair(first, first));
    EXPECT_EQ(mixed[1], std::make_pair(first, LevelColor(0.5f, 1)));
    EXPECT_TRUE(AssignedColours({}).empty());
}

TEST(DrawObjColours, MonochromeDevicesGetBlackAndTypeColoursRepeatEverySix) {
    CImageDC colour(10, 10, 96, false), mono(10, 10, 96, true);
    const CVector3D corners[8];
    const CDrawBlockObj red(corners, 0, RGB(255, 0, 0));
    EXPECT_EQ(red.GetColor(&colour), RGB(255, 0, 0));
    EXPECT_EQ(red.GetColor(&mono), RGB(0, 0, 0));

    const COLORREF six[] = {RGB(255, 0, 0),     RGB(0, 0, 255), RGB(255, 0, 255),
                            RGB(128, 128, 128), RGB(128, 0, 0), RGB(0, 128, 128)};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(LumTypeColor(i), six[i % 6]) << i;
}

TEST(DrawObj, AnObjectThatCannotBePickedReturnsTheLargestFloat) {
    const CVector3D corners[8];
    CDrawBlockObj block(corners, 0, 0);
    CViewProjection proj;
    const float miss = block.HitTest({0, 0}, &proj);
    EXPECT_EQ(miss, 3.4028235e38f);
    EXPECT_EQ(miss, std::numeric_limits<float>::max());
}

TEST(Extents, BoxKeepsItsCornerConventionAndRectGrowsOnly) {
    CVector3D first(1000, -1000, -1000), second(-1000, 1000, 1000);
    GrowBox3D(first, second, CVector3D(1, 2, 3));
    GrowBox3DAround(first, second, CVector3D(-1, 0, 0), 0.5f);
    // First corner: smallest x, largest y and z; second: the opposites.
    EXPECT_EQ(first.x, -1.5f);
    EXPECT_EQ(first.y, 2.0f);
    EXPECT_EQ(first.z, 3.0f);
    EXPECT_EQ(second.x, 1.0f);
    EXPECT_EQ(second.y, -0.5f);
    EXPECT_EQ(second.z, -0.5f);

    CRect extent = kEmptyExtent2D;
    GrowRect2D(extent, {5, -7});
    EXPECT_EQ(extent, CRect(5, -7, 5, -7));
    GrowRect2D(extent, {-3, 9});
    GrowRect2D(extent, {0, 0});
    EXPECT_EQ(extent, CRect(-3, 9, 5, -7)); // top is the largest y
}

TEST(Extents, PointsBehindTheEyeAreLeftOut) {
    CViewProjection proj;
    proj.SetKind(kProjPerspective);
    CListD3 points;
    points.Add(CVector3D(1, 1, -1));     // projects to (1, 1) x 10 + 50
    points.Add(CVector3D(5, 5, 1));      // behind the eye
    points.Add(CVector3D(0, 0, -0.001)); // before the near plane
    CRect extent = kEmptyExtent2D;
    EXPECT_EQ(GrowRect2DByPoints(extent, points, proj), 3);
    EXPECT_EQ(extent, CRect(60, 60, 60, 60));
}

// Counts selection changes; a selected object carries two handles.
class CSelectableObj : public CDrawBlockObj {
public:
    CSelectableObj() : CDrawBlockObj(nullptr, 0, 0) {}
    void OnSelectionChanged(CDC*, CViewProjection*) override {
        ++changes;
        if (GetSelected()) {
            auto* first = new CDrawHandleObj(this);
            first->SetHandles(new CDrawHandleObj(this));
            SetHandles(first);
        } else {
            SetHandles(nullptr);
        }
    }
    int changes = 0;
};

TEST(DrawObj, SelectionChangesOnlyWhenTheStateDiffers) {
    CSelectableObj obj;
    CViewProjection proj;
    CImageDC dc(10, 10);
    obj.SetSelected(1, &dc, &proj);
    obj.SetSelected(1, &dc, &proj);
    EXPECT_EQ(obj.changes, 1);
    ASSERT_NE(obj.GetHandles(), nullptr);
    EXPECT_NE(obj.GetHandles()->GetNext(), nullptr);
    obj.SetSelected(0, &dc, &proj);
    EXPECT_EQ(obj.changes, 2);
    EXPECT_EQ(obj.GetHandles(), nullptr);
    // Selected again when destroyed: the destructor frees the chain (the
    // sanitizer build reports a leak otherwise).
    obj.SetSelected(2, &dc, &proj);
}

} // namespace
