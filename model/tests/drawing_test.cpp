// User drawings: the box test of each kind, copies, and the drawing record
// with its older versions, including the conversion of the oldest.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_checks.h"
#include "model/drawing.h"
#include "model/tests/raw_placement.h"

namespace {

// Points taken through a turned frame and back.
constexpr float kPointToleranceM = 1e-5f;

// Plain values from which MakeDrawing builds a drawing, so the table of box cases can be written
// down before any CDrawing exists. Sizes that a kind does not use stay zero.
struct DrawingSetup {
    DrawingKind kind = DrawingKind::Rectangle;
    float width = 0, height = 0, radius = 0, angle = 0;
    std::vector<CVector3D> points;
    CPlacement placement;
};

DrawingSetup OfKind(DrawingKind kind, float width = 0, float height = 0) {
    DrawingSetup s;
    s.kind = kind, s.width = width, s.height = height;
    return s;
}

CDrawing MakeDrawing(const DrawingSetup& s) {
    CDrawing d;
    d.SetKind(s.kind);
    d.SetWidth(s.width);
    d.SetHeight(s.height);
    d.SetRadius(s.radius);
    d.SetAngle(s.angle);
    // The outer call gives the drawing's point list and the inner one the array inside it. Points
    // are relative to the drawing's placement.
    for (const CVector3D& p : s.points)
        d.GetPoints().GetPoints().Add(p);
    // The placement is set by writing through the returned reference.
    d.GetPlacement() = s.placement;
    return d;
}

// An arc starts on the local x axis and sweeps towards local y. Radius 2 and angle π/4 run from
// (2, 0) to about (1.41, 1.41), while 1.5π also passes (-2, 0). A tilt0 of -π/2 stands the arc
// upright.
DrawingSetup ArcAt(CVector3D centre, float radius, double angle, double tilt0 = 0.0) {
    DrawingSetup s = OfKind(DrawingKind::Arc);
    s.radius = radius;
    s.angle = static_cast<float>(angle);
    s.placement = CPlacement(centre, 0, 0, tilt0, 0);
    return s;
}

struct BoxCase {
    const char* name;
    DrawingSetup drawing;
    CVector3D lower, upper;
    bool inside;
    // GoogleTest finds this function by the type of its argument and prints the case's name in
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<BoxCase>& BoxCases() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<BoxCase> cases = [] {
        // 4 × 2 from (1, 1) turned a quarter: corners (1,1), (1,5), (−1,1), (−1,5).
        DrawingSetup rect = OfKind(DrawingKind::Rectangle, 4, 2);
        rect.placement = CPlacement(CVector3D(1, 1, 0), kPi / 2, 0, 0, 0);
        DrawingSetup line = OfKind(DrawingKind::Line);
        line.points = {{0, 0, 0}, {1, 2, 0}};
        // The end point (1, 2) is relative to the frame at (1, 1), so the line ends at (2, 3).
        // That is exactly the upper corner of the first box, while the second stops at y = 2.9.
        line.placement = CPlacement(CVector3D(1, 1, 0));
        DrawingSetup text = OfKind(DrawingKind::Text);
        // The text stands on the upper corner of its first box, and a point on the border counts
        // as inside.
        text.placement = CPlacement(CVector3D(3, 3, 0));
        // A kind with no box test of its own passes, even with its frame at (100, 100, 100) and a
        // box that ends at 1.
        DrawingSetup other = OfKind(static_cast<DrawingKind>(9));
        other.placement = CPlacement(CVector3D(100, 100, 100));
        // clang-format off
        return std::vector<BoxCase>{
            {"rect_turned_in", rect, {-2, 0, -1}, {2, 6, 1}, true},
            {"rect_turned_out", rect, {0, 0, -1}, {6, 6, 1}, false},
            // Only the quarter from +x to +y matters, not the full circle.
            {"quarter_arc_in", ArcAt({0, 0, 0}, 1, kPi / 2), {-0.5f, -0.5f, -1}, {2, 2, 1}, true},
            {"full_arc_out", ArcAt({5, 5, 0}, 1, 2 * kPi), {0, 0, -1}, {5.5f, 10, 1}, false},
            // Both ends are in, the half circle leaves through y = 0.5.
            {"half_arc_crosses_side", ArcAt({0, 0, 0}, 1, kPi), {-1, -0.5f, -1}, {1, 0.5f, 1},
             false},
            // Centre outside, an eighth of a circle inside.
            {"arc_centre_outside", ArcAt({0, 0, 0}, 2, kPi / 4), {0.5f, -0.1f, -1},
             {2.1f, 2.1f, 1}, true},
            {"arc_centre_outside_over_half", ArcAt({0, 0, 0}, 2, 1.5 * kPi), {0.5f, -0.1f, -1},
             {2.1f, 2.1f, 1}, false},
            // Stood up in the x-z plane (local y turned onto world +z): the
            // half circle rises to z = 3.
            {"vertical_half_arc_crosses_top", ArcAt({0, 0, 2}, 1, kPi, -kPi / 2), {-1, -1, 1},
             {1, 1, 2.5f}, false},
            {"vertical_half_arc_in", ArcAt({0, 0, 2}, 1, kPi, -kPi / 2), {-1, -1, 1.5f},
             {1, 1, 3}, true},
            {"line_in", line, {0, 0, -1}, {2, 3, 1}, true},
            {"line_end_out", line, {0, 0, -1}, {2, 2.9f, 1}, false},
            {"text_in", text, {0, 0, 0}, {3, 3, 0}, true},
            {"text_out", text, {0, 0, 0}, {2.9f, 3, 0}, false},
            {"other_kind", other, {0, 0, 0}, {1, 1, 1}, true},
        };
        // clang-format on
    }();
    return cases;
}

class DrawingInBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DrawingInBox, ByKind) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(MakeDrawing(c.drawing).IsInsideBox(c.lower, c.upper), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Drawing, DrawingInBox, ::testing::ValuesIn(BoxCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drawing, CopyOwnsItsPoints) {
    DrawingSetup setup = OfKind(DrawingKind::Line);
    setup.points = {{0, 0, 0}, {1, 2, 0}};
    CDrawing source = MakeDrawing(setup);
    source.SetName("Fence");
    source.SetText(std::string(30, 'T'));
    // The text is cut to 24 characters when it is set.
    EXPECT_EQ(source.GetText(), std::string(24, 'T'));
    CDrawing copy(source);
    // Different addresses with equal contents: each drawing has a point list of its own.
    EXPECT_NE(&copy.GetPoints(), &source.GetPoints());
    EXPECT_TRUE(copy.GetPoints().IsEqual(source.GetPoints()));
    copy.GetPoints().GetPoints().Add({5, 5, 0});
    // The copy now has three points. A shared list would show the third one here as well.
    EXPECT_EQ(source.GetPoints().GetCount(), 2);
    CDrawing assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetName(), "Fence");
    EXPECT_EQ(assigned.GetPoints().GetCount(), 2);
    assigned = std::as_const(assigned); // assigned to itself
    // An assignment that emptied its own list before copying would leave no points here.
    EXPECT_EQ(assigned.GetPoints().GetCount(), 2);
}

// --- the record ---------------------------------------------------------------------

// Ids as the writer gives them: drawing 1, point list 2, its array 3,
// placement 4 (2 without a point list).
Bytes RawDrawing(int16_t tag, int16_t kind, const std::vector<CVector3D>& points,
                 bool withList = true, const std::string& text = "Gate") {
    RawImage raw;
    // Only the newest version has the 25-byte name, so older images are 12 bytes shorter at this
    // place.
    raw.Long(1).Record(1, tag).Text("Plan", tag == 5704 ? 25 : 13).Short(kind);
    raw.Float(4).Float(2).Float(1.5f).Float(0.5f).Long(withList ? 2 : 0);
    // A referenced record follows directly after the reference, before the rest of the drawing:
    // first the list, then the array that the list names.
    if (withList) {
        raw.Record(2, CPointList::kArchiveTag).Short(0).Long(3);
        raw.Record(3, CListD3::kArchiveTag)
            .Long(static_cast<int32_t>(points.size()))
            .Long(static_cast<int32_t>(points.size()))
            .Long(points.empty() ? 0 : 1);
        for (const CVector3D& p : points)
            raw.Vector(p.x, p.y, p.z);
    }
    if (tag >= 5703)
        raw.Text(text, 25);
    // Ids are given out in writing order. Without a point list 2 and 3 are not used up, so the
    // placement takes 2.
    RawPlacement(raw, withList ? 4 : 2, 1, 1, 0);
    return raw.Get();
}

// The oldest layout has just two sizes, whose meaning depends on the kind, and no point list. The
// placement therefore gets id 2.
Bytes RawOldest(int16_t kind, float p, float q, double rot = 0.0) {
    RawImage raw;
    raw.Long(1).Record(1, 5701).Text("Plan", 13).Short(kind).Float(p).Float(q);
    RawPlacement(raw, 2, 1, 1, 0, rot);
    return raw.Get();
}

TEST(DrawingRecord, RoundTripsByteForByte) {
    // The first point is already the origin. Reading makes points relative to the first one, so
    // any other start would be written back with different bytes.
    const Bytes image = RawDrawing(5704, 2, {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}});
    std::unique_ptr<CDrawing> d = ReadOwned<CDrawing>(image);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetName(), "Plan");
    EXPECT_EQ(d->GetText(), "Gate");
    EXPECT_EQ(d->GetRadius(), 1.5f);
    EXPECT_EQ(d->GetPoints().GetCount(), 3);
    EXPECT_TRUE(SameBytes(WriteOwned(*d), image));
    RoundTrip(*d);
    ExpectTruncationsFail<CDrawing>(image);
}

TEST(DrawingRecord, OlderVersionsReadAndWriteAsNewest) {
    const std::vector<CVector3D> line = {{0, 0, 0}, {1, 2, 0}};
    // 5702 has no text; 5702 and 5703 a 13-byte name.
    ExpectReadsAsNewest<CDrawing>(RawDrawing(5702, 2, line), RawDrawing(5704, 2, line, true, ""));
    ExpectReadsAsNewest<CDrawing>(RawDrawing(5703, 2, line), RawDrawing(5704, 2, line));
}

TEST(DrawingRecord, PointsAreMadeRelativeToTheFirst) {
    // Taking the first point (2, 2) off both leaves (0, 0) and (3 - 2, 4 - 2) = (1, 2).
    std::unique_ptr<CDrawing> d = ReadOwned<CDrawing>(RawDrawing(5704, 2, {{2, 2, 0}, {3, 4, 0}}));
    ASSERT_NE(d, nullptr);
    const CListD3& points = d->GetPoints().GetPoints();
    EXPECT_EQ(points.GetAt(0), CVector3D(0, 0, 0));
    EXPECT_EQ(points.GetAt(1), CVector3D(1, 2, 0));
}

TEST(DrawingRecord, NoStoredPointListLeavesAnEmptyOne) {
    std::unique_ptr<CDrawing> d = ReadOwned<CDrawing>(RawDrawing(5704, 2, {}, false));
    ASSERT_NE(d, nullptr);
    // A missing list is read as an empty one, so callers can use the points without asking whether
    // a list was stored.
    EXPECT_EQ(d->GetPoints().GetCount(), 0);
    // The box test must cope with a line that has no points. The frame at (1, 1, 0) lies within
    // this box.
    EXPECT_TRUE(d->IsInsideBox({0, 0, 0}, {2, 2, 0}));
    std::unique_ptr<CDrawing> again = RoundTrip(*d);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPoints().GetCount(), 0);
    // A stored empty array reads the same way.
    ASSERT_NE(ReadOwned<CDrawing>(RawDrawing(5704, 2, {})), nullptr);
}

TEST(DrawingRecord, OldestSizesBecomeTodaysKinds) {
    // For the old kind 2 the first size is a diameter: 3 gives radius 1.5, and the angle becomes a
    // full turn.
    std::unique_ptr<CDrawing> circle = ReadOwned<CDrawing>(RawOldest(2, 3, 0));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetKind(), static_cast<int16_t>(DrawingKind::Arc));
    EXPECT_EQ(circle->GetRadius(), 1.5f);
    EXPECT_EQ(circle->GetAngle(), static_cast<float>(2 * kPi));

    // For the old kind 1 the first size is the height and the second the width, so 2 and 5 come
    // out as width 5 and height 2.
    std::unique_ptr<CDrawing> rect = ReadOwned<CDrawing>(RawOldest(1, 2, 5));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetKind(), static_cast<int16_t>(DrawingKind::Rectangle));
    EXPECT_EQ(rect->GetWidth(), 5.0f);
    EXPECT_EQ(rect->GetHeight(), 2.0f);

    // A line 4 m along the local x axis of a frame at (1, 1) turned a
    // quarter: the frame loses its turn, the end point goes to (0, 4).
    std::unique_ptr<CDrawing> line = ReadOwned<CDrawing>(RawOldest(0, 4, 0, kPi / 2));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetKind(), static_cast<int16_t>(DrawingKind::Line));
    EXPECT_EQ(line->GetPlacement().GetRot(), 0.0);
    ASSERT_EQ(line->GetPoints().GetCount(), 2);
    const CVector3D end = line->GetPoints().GetPoints().GetAt(1);
    // The end point is turned by cosine and sine of π/2, and the cosine is not exactly zero in
    // floating point, hence the tolerance.
    EXPECT_NEAR(end.x, 0.0f, kPointToleranceM);
    EXPECT_NEAR(end.y, 4.0f, kPointToleranceM);
    // The box has no extent in x. The line fits only if it runs straight from (1, 1) to (1, 5), so
    // the turn must have gone into the points and not been lost.
    EXPECT_TRUE(line->IsInsideBox({1, 1, 0}, {1, 5, 0}));

    // The old kind 3 is a text. Its stored sizes 7 and 8 do not reach the width, which stays 0.
    std::unique_ptr<CDrawing> text = ReadOwned<CDrawing>(RawOldest(3, 7, 8));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetKind(), static_cast<int16_t>(DrawingKind::Text));
    EXPECT_EQ(text->GetWidth(), 0.0f);
}

// A line that names point list 2, whose record does not follow.
Bytes LineWithoutItsPointList() {
    RawImage raw;
    raw.Long(1).Record(1, 5704).Text("x", 25).Short(2);
    // The reference 2 promises a record at this place, but the text comes next and the image ends
    // after it.
    return raw.Float(0).Float(0).Float(0).Float(0).Long(2).Text("", 25).Get();
}

class BadDrawingImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadDrawingImage, FailsToRead) {
    // The tags 5700 and 5705 lie just outside the versions 5701 to 5704. Their images have a
    // complete layout, so the tag is what must be refused.
    EXPECT_EQ(ReadOwned<CDrawing>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DrawingRecord, BadDrawingImage,
                         ::testing::Values(ImageCase{"tag_5700", RawDrawing(5700, 0, {})},
                                           ImageCase{"tag_5705", RawDrawing(5705, 0, {})},
                                           ImageCase{"point_list_missing",
                                                     LineWithoutItsPointList()}),
                         CaseName);

TEST(DrawingList, FindsByTwentyFourCharacters) {
    CDrawing a, b;
    a.SetName(std::string(24, 'D'));
    b.SetName("North arrow");
    CListDrawing list;
    list.Add(&a);
    list.Add(&b);
    // A stored name holds at most 24 characters, so the search compares no more than that. A
    // wanted name of 25 letters still finds the drawing whose 24 letters match.
    EXPECT_EQ(list.FindByName(std::string(25, 'D')), &a);
    EXPECT_EQ(list.FindByName("North arrow"), &b);
    // An empty name finds nothing and does not match the first drawing in the list.
    EXPECT_EQ(list.FindByName(""), nullptr);
}

} // namespace
