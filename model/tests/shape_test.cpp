// Grid shapes: which points each kind covers (edges, rotation, outbound,
// mirror images), comparison, copies, and the shape record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/testing/record_checks.h"
#include "model/shape.h"

namespace {

// One step of single precision at 0.5: 2^-24. The edge slack is 2^-23.
constexpr float kHalfUlp = 5.9604645e-8f;

// Lifts plane points into the three-dimensional list with z = 0. An empty vector gives an empty
// list.
CPointList PointsOf(const std::vector<CVector2D>& points) {
    CPointList list;
    for (const CVector2D& p : points)
        list.GetPoints().Add({p.x, p.y, 0.0});
    return list;
}

// The values a test shape is built from. The builders below fill in what their kind needs and
// leave the rest at these defaults, so an unmentioned member is 0, not mirrored and not outbound.
struct ShapeSetup {
    ShapeKind kind = ShapeKind::Rectangle;
    CVector2D origin;
    double rotation = 0.0;
    float width = 0, length = 0, radius = 0;
    double angle = 0.0;
    int16_t outbound = 0;
    std::vector<CVector2D> points;
    int16_t symmetry = 0;
    CVector2D symmetryOrigin;
};

// Passes each setup value through its setter. Name, active flag, proportional flag, generated flag
// and generated id are not part of the setup and keep their constructor values.
CShape MakeShape(const ShapeSetup& s) {
    CShape shape;
    shape.SetKind(s.kind);
    shape.SetOrigin(s.origin);
    shape.SetRotation(s.rotation);
    shape.SetWidth(s.width);
    shape.SetLength(s.length);
    shape.SetRadius(s.radius);
    shape.SetAngle(s.angle);
    shape.SetOutbound(s.outbound);
    shape.SetPoints(PointsOf(s.points));
    shape.SetSymmetry(s.symmetry);
    shape.SetSymmetryOrigin(s.symmetryOrigin);
    return shape;
}

// The origin is the corner from which width runs along x and length along y, and the rotation
// turns about that corner. With origin (1, 1) and a quarter turn, (0, 2) lies at (-1, 1) from the
// corner, turns back to (1, 1) and is inside 2 by 3.
ShapeSetup Rect(CVector2D origin, float w, float l, double rotation = 0.0) {
    ShapeSetup s;
    s.origin = origin, s.width = w, s.length = l, s.rotation = rotation;
    return s;
}

// The sector is centred on (0, 0) and opens counterclockwise from the x axis up to the angle.
// Outbound covers the same sector beyond the radius, not the area beside it.
ShapeSetup Arc(float radius, double angle, int16_t outbound) {
    ShapeSetup s;
    s.kind = ShapeKind::Arc, s.radius = radius, s.angle = angle, s.outbound = outbound;
    return s;
}

// The origin stays (0, 0), so a rotation turns the vertices about that point rather than about the
// polygon's own centre.
ShapeSetup Poly(std::vector<CVector2D> points, int16_t outbound = 0, double rotation = 0.0) {
    ShapeSetup s;
    s.kind = ShapeKind::Polygon, s.points = std::move(points), s.outbound = outbound;
    s.rotation = rotation;
    return s;
}

ShapeSetup SinglePoints(std::vector<CVector2D> points, CVector2D origin = {}, double rot = 0.0) {
    ShapeSetup s;
    s.kind = ShapeKind::Points, s.points = std::move(points), s.origin = origin;
    s.rotation = rot;
    return s;
}

// Takes the setup by value, so the caller's one is unchanged. Symmetry 1 mirrors across the
// vertical line through the origin, 2 across the horizontal one, and 3 across both, which adds the
// opposite corner. With origin (5, 5), x = 9.5 maps back to 2 * 5 - 9.5 = 0.5, inside the unit
// rectangle.
ShapeSetup Mirrored(ShapeSetup s, int16_t symmetry, CVector2D origin) {
    s.symmetry = symmetry, s.symmetryOrigin = origin;
    return s;
}

// The size is that of a rectangle that would cover (5, 5), so it is the kind alone that makes the
// shape cover nothing.
ShapeSetup OtherKind() {
    ShapeSetup s = Rect({0, 0}, 10, 10);
    s.kind = static_cast<ShapeKind>(7);
    return s;
}

struct CoverCase {
    const char* name;
    ShapeSetup shape;
    CVector2D point;
    bool covered;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

// Built on the first call and then kept. The edge slack itself still counts: 0.5 + 2 * kHalfUlp is
// exactly 2^-23 past the edge and covered, while four steps are 2^-22 past it and not. For single
// points the centimetre holds for x and y separately: (2.01, 1.99) is about 1.41 cm from (2, 2) in
// a straight line and still covered. Two points make no polygon area, so inbound covers neither
// their line nor anything else, and outbound covers both points tried.
const std::vector<CoverCase>& CoverCases() {
    static const std::vector<CoverCase> cases = {
        {"rect_far_corner", Rect({1, 1}, 2, 3), {3, 4}, true},
        {"rect_origin_corner", Rect({1, 1}, 2, 3), {1, 1}, true},
        {"rect_1mm_left", Rect({1, 1}, 2, 3), {1 - 0.001f, 2}, false},
        {"rect_turned_inside", Rect({1, 1}, 2, 3, kPi / 2), {0, 2}, true},
        {"rect_turned_outside", Rect({1, 1}, 2, 3, kPi / 2), {2, 2}, false},
        // Edges count within 2^-23 on both sides of the rectangle.
        {"rect_left_edge_within_eps", Rect({0, 0}, 0.5f, 0.5f), {-1.0e-7f, 0.25f}, true},
        {"rect_left_edge_beyond_eps", Rect({0, 0}, 0.5f, 0.5f), {-2.0e-7f, 0.25f}, false},
        {"rect_right_edge_within_eps",
         Rect({0, 0}, 0.5f, 0.5f),
         {0.5f + 2 * kHalfUlp, 0.25f},
         true},
        {"rect_right_edge_beyond_eps",
         Rect({0, 0}, 0.5f, 0.5f),
         {0.5f + 4 * kHalfUlp, 0.25f},
         false},
        {"rect_top_edge_within_eps", Rect({0, 0}, 0.5f, 0.5f), {0.25f, 0.5f + 2 * kHalfUlp}, true},
        {"arc_inside", Arc(5, kPi / 2, 0), {3, 3}, true},
        {"arc_outside_sector", Arc(5, kPi / 2, 0), {-1, 1}, false},
        {"arc_on_radius", Arc(5, kPi / 2, 0), {5, 0}, true},
        {"arc_on_end_ray", Arc(5, kPi / 2, 0), {0, 4}, true},
        {"arc_centre", Arc(5, kPi / 2, 0), {0, 0}, true},
        {"arc_below_start_ray", Arc(5, kPi / 2, 0), {3, -0.001f}, false},
        // Within 2^-23 m of a ray, on either side of it.
        {"arc_start_ray_within_eps", Arc(5, kPi / 2, 0), {3, -1.0e-7f}, true},
        {"arc_start_ray_beyond_eps", Arc(5, kPi / 2, 0), {3, -3.0e-7f}, false},
        {"arc_end_ray_within_eps", Arc(5, kPi / 2, 0), {-1.0e-7f, 4}, true},
        {"arc_end_ray_beyond_eps", Arc(5, kPi / 2, 0), {-3.0e-7f, 4}, false},
        {"arc_outbound_on_start_ray", Arc(5, kPi / 2, 1), {7, -1.0e-7f}, true},
        {"arc_narrow_above_end_ray", Arc(5, kPi / 6, 0), {1, 1.5f}, false},
        {"arc_narrow_below_start_ray", Arc(5, kPi / 6, 0), {1, -0.5f}, false},
        {"arc_narrow_inside", Arc(5, kPi / 6, 0), {2, 0.5f}, true},
        {"arc_outbound_beyond_radius", Arc(5, kPi / 2, 1), {4, 4}, true},
        {"arc_outbound_within_radius", Arc(5, kPi / 2, 1), {3, 3}, false},
        {"arc_outbound_outside_sector", Arc(5, kPi / 2, 1), {-4, 4}, false},
        {"points_within_1cm", SinglePoints({{2, 2}}), {2.01f, 1.99f}, true},
        {"points_beyond_1cm", SinglePoints({{2, 2}}), {2.02f, 2}, false},
        // Single points ignore the origin and the rotation.
        {"points_moved_and_turned", SinglePoints({{2, 2}}, {5, 5}, 1.0), {2, 2}, true},
        {"polygon_two_points", Poly({{0, 0}, {4, 4}}), {2, 2}, false},
        {"polygon_two_points_outbound", Poly({{0, 0}, {4, 4}}, 1), {2, 2}, true},
        {"polygon_two_points_outbound_far", Poly({{0, 0}, {4, 4}}, 1), {-50, 80}, true},
        {"polygon_inside", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), {2, 2}, true},
        // The outline is covered on every side, inbound and outbound alike,
        // within 2^-23.
        {"polygon_on_left_edge", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), {1, 2}, true},
        {"polygon_on_first_vertex", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), {1, 1}, true},
        {"polygon_left_edge_within_eps",
         Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}),
         {1 - 1.0e-7f, 2},
         true},
        {"polygon_left_edge_beyond_eps",
         Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}),
         {1 - 3.0e-7f, 2},
         false},
        {"polygon_on_diagonal_edge", Poly({{0, 0}, {4, 0}, {0, 4}}), {1.5f, 2.5f}, true},
        {"polygon_outbound_on_edge", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1), {2, 3}, true},
        {"polygon_outbound_on_left_edge", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1), {1, 2}, true},
        {"polygon_outbound_inside", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1), {2, 2}, false},
        {"polygon_outbound_outside", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1), {0, 0}, true},
        // Turned a quarter about the origin: (−2, 2) turns back onto (2, 2).
        {"polygon_turned", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 0, kPi / 2), {-2, 2}, true},
        {"polygon_turned_away", Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 0, kPi / 2), {2, 2}, false},
        {"mirror_xy_right", Mirrored(Rect({0, 0}, 1, 1), 3, {5, 5}), {9.5f, 0.5f}, true},
        {"mirror_xy_top", Mirrored(Rect({0, 0}, 1, 1), 3, {5, 5}), {0.5f, 9.5f}, true},
        {"mirror_xy_opposite", Mirrored(Rect({0, 0}, 1, 1), 3, {5, 5}), {9.5f, 9.5f}, true},
        {"mirror_xy_between", Mirrored(Rect({0, 0}, 1, 1), 3, {5, 5}), {5, 5}, false},
        {"mirror_x_right", Mirrored(Rect({0, 0}, 1, 1), 1, {5, 5}), {9.5f, 0.5f}, true},
        {"mirror_x_not_top", Mirrored(Rect({0, 0}, 1, 1), 1, {5, 5}), {0.5f, 9.5f}, false},
        {"mirror_x_not_opposite", Mirrored(Rect({0, 0}, 1, 1), 1, {5, 5}), {9.5f, 9.5f}, false},
        {"mirror_y_top", Mirrored(Rect({0, 0}, 1, 1), 2, {5, 5}), {0.5f, 9.5f}, true},
        {"mirror_y_not_right", Mirrored(Rect({0, 0}, 1, 1), 2, {5, 5}), {9.5f, 0.5f}, false},
        {"other_kind", OtherKind(), {5, 5}, false},
    };
    return cases;
}

class ShapeCovers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ShapeCovers, Point) {
    const CoverCase& c = GetParam();
    // Contains returns a number, so the flag is turned into exactly 1 or 0 for the comparison.
    EXPECT_EQ(MakeShape(c.shape).Contains(c.point), c.covered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Shape, ShapeCovers, ::testing::ValuesIn(CoverCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// MakeShape does not touch the active, proportional and generated flags, so the values checked
// here also hold for the shapes it builds.
TEST(Shape, ConstructorValues) {
    const CShape shape;
    EXPECT_EQ(shape.GetKind(), static_cast<int16_t>(ShapeKind::Rectangle));
    EXPECT_EQ(shape.GetActive(), 1);
    EXPECT_EQ(shape.GetChangeProportionally(), 1);
    EXPECT_EQ(shape.GetGenerated(), 0);
    EXPECT_EQ(shape.GetPoints().GetCount(), 0);
}

TEST(Shape, ClearingTheGeneratedFlagClearsTheId) {
    CShape shape;
    shape.SetGenerated(1);
    shape.SetGeneratedId(17);
    // Setting the flag again must keep the id; it is the change to 0 that clears it.
    shape.SetGenerated(1);
    EXPECT_EQ(shape.GetGeneratedId(), 17);
    shape.SetGenerated(0);
    EXPECT_EQ(shape.GetGeneratedId(), 0);
}

TEST(Shape, CopyOwnsItsPoints) {
    const CShape source = MakeShape(Poly({{1, 1}, {3, 1}, {3, 3}}));
    CShape copy(source);
    EXPECT_NE(&copy.GetPoints(), &source.GetPoints());
    EXPECT_TRUE(copy.IsEqual(source));
    // The new list has x = 9 at index 1, so the 3 still found in the source proves that the two
    // shapes do not share their points.
    copy.SetPoints(PointsOf({{0, 0}, {9, 0}, {9, 9}}));
    EXPECT_EQ(source.GetPoints().GetPoints().GetAt(1).x, 3.0f);
    EXPECT_FALSE(copy.IsEqual(source));
    CShape assigned;
    assigned = source;
    EXPECT_TRUE(assigned.IsEqual(source));
    // std::as_const keeps compilers from warning about a plain self-assignment. An assignment that
    // dropped its own points before copying would fail the next check.
    assigned = std::as_const(assigned); // assigned to itself
    EXPECT_TRUE(assigned.IsEqual(source));
}

// Members compared by every kind, and those only some kinds compare.
TEST(Shape, EqualityDependsOnTheKind) {
    // Builds two equal shapes from one setup, changes one of them and returns whether the
    // comparison notices. A false result means that this kind ignores the member.
    const auto differs = [](ShapeSetup setup, auto change) {
        const CShape a = MakeShape(setup);
        CShape b = MakeShape(setup);
        change(b);
        return !b.IsEqual(a);
    };
    const ShapeSetup rect = Rect({1, 1}, 2, 3);
    const ShapeSetup arc = Arc(5, 1, 0);
    const ShapeSetup poly = Poly({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_TRUE(differs(rect, [](CShape& s) { s.SetName("x"); }));
    EXPECT_TRUE(differs(rect, [](CShape& s) { s.SetActive(0); }));
    // The mirror origin counts even with symmetry 0, and a difference of a millionth is enough, so
    // it is not compared with the edge slack in mind.
    EXPECT_TRUE(differs(rect, [](CShape& s) { s.SetSymmetryOrigin({0, 1e-6f}); }));
    EXPECT_TRUE(differs(rect, [](CShape& s) { s.SetWidth(2.0001f); }));
    // A rectangle has no use for a radius or for the outbound flag, so leftovers from another kind
    // do not make two rectangles differ.
    EXPECT_FALSE(differs(rect, [](CShape& s) { s.SetRadius(4); }));
    EXPECT_FALSE(differs(rect, [](CShape& s) { s.SetOutbound(1); }));
    EXPECT_TRUE(differs(arc, [](CShape& s) { s.SetRadius(4); }));
    EXPECT_TRUE(differs(arc, [](CShape& s) { s.SetOutbound(1); }));
    EXPECT_FALSE(differs(arc, [](CShape& s) { s.SetWidth(4); }));
    EXPECT_TRUE(differs(poly, [](CShape& s) { s.SetPoints(PointsOf({{0, 0}, {1, 0}})); }));
    EXPECT_TRUE(differs(poly, [](CShape& s) { s.SetRotation(0.1); }));
    EXPECT_FALSE(differs(poly, [](CShape& s) { s.SetLength(4); }));
    // An unknown kind equals nothing, not even itself. Code that compares shapes must not assume
    // that a shape is equal to itself.
    const CShape other = MakeShape(OtherKind());
    EXPECT_FALSE(other.IsEqual(other));
}

TEST(ShapeList, FindsByIdAndName) {
    CShape a, b, c;
    a.SetName("Corner");
    b.SetGeneratedId(4);
    c.SetGeneratedId(4);
    // This name has 24 letters, yet the search with 26 finds it below: letters after the 24th in
    // the sought name do not count.
    c.SetName("ABCDEFGHIJKLMNOPQRSTUVWX");
    // The shapes are locals declared before the list. They outlive it, and the list must not
    // delete them.
    CListShape list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // Two shapes have id 4, and the one added first is returned.
    EXPECT_EQ(list.FindById(4), &b);
    // 0 is searched like other ids and finds the first shape whose id was never set.
    EXPECT_EQ(list.FindById(0), &a);
    EXPECT_EQ(list.FindById(5), nullptr);
    EXPECT_EQ(list.FindByName("Corner"), &a);
    EXPECT_EQ(list.FindByName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), &c);
    // An empty name finds nothing, although b was never given a name.
    EXPECT_EQ(list.FindByName(""), nullptr);
}

// --- the record ---------------------------------------------------------------

TEST(ShapeRecord, RoundTripsByteForByte) {
    // Rotation, outbound, symmetry and its origin all differ from the setup defaults, so a member
    // lost in the record would not be hidden by a default.
    CShape shape = MakeShape(Mirrored(Poly({{1, 1}, {3, 1}, {2, 4}}, 1, 0.25), 3, {5, 6}));
    shape.SetName("Goal area");
    shape.SetGenerated(1);
    shape.SetGeneratedId(12);
    // The constructor sets 1, so 0 has to come from the record.
    shape.SetChangeProportionally(0);
    std::unique_ptr<CShape> copy = RoundTrip(shape);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(shape));
    EXPECT_EQ(copy->GetPoints().GetCount(), 3);
    ExpectTruncationsFail<CShape>(WriteOwned(shape));

    // The arc brings the nonzero radius and angle that the polygon left at 0.
    const CShape arc = MakeShape(Arc(7.5f, kPi / 2, 1));
    std::unique_ptr<CShape> arcCopy = RoundTrip(arc);
    ASSERT_NE(arcCopy, nullptr);
    EXPECT_TRUE(arcCopy->IsEqual(arc));
}

// A raw shape record: a rectangle at (1, 2), or the given kind, with the
// point-list id and, when listed, a point list of one point (3, 4).
Bytes RawShape(int16_t tag, int16_t kind, int32_t pointsId, bool withList,
               const std::string& name = "S") {
    RawImage raw;
    // The leading 1 is the shape's object id, repeated in the record header before the tag. The
    // name fills 25 bytes whatever its length, so the fields after it have fixed offsets.
    raw.Long(1).Record(1, tag).Text(name, 25).Short(kind).Float(1).Float(2).Double(0.5).Short(1);
    // The generated id came with the version after 11501. Other tags, the unknown ones included,
    // get the field with 9.
    if (tag != 11501)
        raw.Short(9);
    raw.Short(1).Short(0).Float(2).Float(3).Float(0).Double(0).Short(0).Short(0).Float(0).Float(0);
    // The id is written even when no list follows, which lets a caller build a reference to
    // nothing.
    raw.Long(pointsId);
    if (withList) {
        // The point list is itself a reference: its record names an inner list with the next id,
        // and that one holds the point.
        raw.Record(pointsId, CPointList::kArchiveTag).Short(0).Long(pointsId + 1);
        raw.Record(pointsId + 1, CListD3::kArchiveTag).Long(1).Long(1).Long(1).Vector(3, 4, 0);
    }
    return raw.Get();
}

TEST(ShapeRecord, OlderVersionReadsWithoutId) {
    std::unique_ptr<CShape> old = ReadOwned<CShape>(RawShape(11501, 1, 2, true));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetGenerated(), 1);
    EXPECT_EQ(old->GetGeneratedId(), 0);
    EXPECT_EQ(old->GetActive(), 1);
    EXPECT_EQ(old->GetWidth(), 2.0f);
    // Written back as the newest record: two bytes longer, id 0.
    Bytes newest = RawShape(11502, 1, 2, true);
    // The offset adds up to 55: object id 4, record header 6, name 25, kind 2, origin 8, rotation
    // 8 and generated flag 2. The generated id starts there with its low byte, and since 9 fits in
    // that byte, clearing it makes the whole id 0.
    newest[4 + 6 + 25 + 2 + 8 + 8 + 2] = 0;
    EXPECT_EQ(WriteOwned(*old).size(), RawShape(11501, 1, 2, true).size() + 2);
    EXPECT_EQ(WriteOwned(*old), newest);
    EXPECT_EQ(ReadOwned<CShape>(newest)->GetGeneratedId(), 0);
}

TEST(ShapeRecord, PointsAndPolygonsReadWithOriginZero) {
    // The record stores origin (1, 2). For these kinds it is dropped without shifting the points,
    // so the stored y of 4 stays 4. The rectangle below keeps its origin.
    for (ShapeKind kind : {ShapeKind::Points, ShapeKind::Polygon}) {
        std::unique_ptr<CShape> s =
            ReadOwned<CShape>(RawShape(11502, static_cast<int16_t>(kind), 2, true));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetOrigin(), CVector2D(0, 0));
        EXPECT_EQ(s->GetPoints().GetPoints().GetAt(0).y, 4.0f);
    }
    std::unique_ptr<CShape> rect = ReadOwned<CShape>(RawShape(11502, 1, 2, true));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetOrigin(), CVector2D(1, 2));
}

TEST(ShapeRecord, NoStoredPointListLeavesAnEmptyOne) {
    // A list id of 0 means that there is no list and reads well, unlike an id that no record in
    // the image carries.
    std::unique_ptr<CShape> s = ReadOwned<CShape>(RawShape(11502, 3, 0, false));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPoints().GetCount(), 0);
    EXPECT_FALSE(s->Contains({0, 0}));
    // Written again it stores its (empty) list like any other shape.
    std::unique_ptr<CShape> again = RoundTrip(*s);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPoints().GetCount(), 0);
}

TEST(ShapeRecord, NameOfTwentyFiveBytesWithoutTerminator) {
    // 25 letters fill the field and leave no room for a terminator. Reading must stop at the
    // field's length, and writing must give back all 25.
    std::unique_ptr<CShape> s =
        ReadOwned<CShape>(RawShape(11502, 1, 2, true, std::string(25, 'Z')));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), std::string(25, 'Z'));
    EXPECT_EQ(WriteOwned(*s), RawShape(11502, 1, 2, true, std::string(25, 'Z')));
}

class BadShapeImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadShapeImage, FailsToRead) {
    // A failed read gives no shape at all rather than a partly filled one.
    EXPECT_EQ(ReadOwned<CShape>(GetParam().image), nullptr);
}

// The two tag cases match a readable 11502 image in all but the tag. The missing-list case names
// id 2, which no record has.
INSTANTIATE_TEST_SUITE_P(
    ShapeRecord, BadShapeImage,
    ::testing::Values(ImageCase{"tag_11500", RawShape(11500, 1, 2, true)},
                      ImageCase{"tag_11503", RawShape(11503, 1, 2, true)},
                      ImageCase{"point_list_missing", RawShape(11502, 3, 2, false)},
                      // The shape's own id names a shape, not a point list.
                      ImageCase{"point_list_id_is_the_shape", RawShape(11502, 3, 1, false)}),
    CaseName);

} // namespace
