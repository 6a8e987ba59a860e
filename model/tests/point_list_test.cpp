// Point arrays and polygons: growth and editing, the even-odd containment
// and self-intersection tests, and the records with their malformed forms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/testing/record_checks.h"
#include "model/point_list.h"

namespace {

using Points = std::vector<CVector3D>;

// Builds a polygon from its corners in order; the edge from the last point back to the first is
// implied. Some tests pass a temporary vector that is gone once the call ends, so this relies on
// AddPoints copying the points.
CPointList Outline(const Points& points) {
    CPointList list;
    list.GetPoints().AddPoints(points.data(), static_cast<int>(points.size()));
    return list;
}

// The square and the bow tie use the same four corners in a different order. In the bow tie the
// edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5), which leaves one lobe on the left and
// one on the right.
const Points kUnitSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const Points kBowTie = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
// A U open to the top: the notch is x in (1, 2), y above 1. The tops of its
// arms lie on one line y = 2.
const Points kU = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {2, 2, 0},
                   {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
// Only the closing edge (3, 1)-(0, 0) crosses an edge, (2, 0)-(2, 2).
const Points kClosingEdgeCrosses = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {3, 1, 0}};
// The repeated (1, 0) adds an edge of length zero between (0, 0)-(1, 0) and (1, 0)-(0, 1). Those
// two are then no longer neighbours in the outline but still touch at (1, 0), so the table expects
// a self-intersection.
const Points kTriangleRepeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
// The same situation at the end of the list: the zero-length edge separates (2, 2)-(0, 2) from the
// closing edge (0, 2)-(0, 0), and both still meet at (0, 2).
const Points kLastRepeatsPrevious = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 2, 0}};

// The outline is a pointer that the case does not own. It must refer to a vector that lives as
// long as the tests run, which is why the outlines are constants at namespace scope.
struct PolygonCase {
    const char* name;
    const Points* outline;
    CVector3D q;
    bool contains;
    bool selfIntersecting;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }
};

// The boundary cases of the square amount to a half-open rule: inside means 0 < x <= 1 and 0 < y
// <= 1. So (1, 1) is inside, while (0, 1) fails on x and (1, 0) fails on y. Under such a rule a
// point on an edge shared by two adjoining squares belongs to one of them.
const PolygonCase kPolygonCases[] = {
    {"square_centre", &kUnitSquare, {0.5, 0.5, 0}, true, false},
    {"square_beside", &kUnitSquare, {1.5, 0.5, 0}, false, false},
    {"square_z_ignored", &kUnitSquare, {0.5, 0.5, 9}, true, false},
    {"square_left_edge_outside", &kUnitSquare, {0, 0.5, 0}, false, false},
    {"square_bottom_edge_outside", &kUnitSquare, {0.5, 0, 0}, false, false},
    {"square_right_edge_inside", &kUnitSquare, {1, 0.5, 0}, true, false},
    {"square_top_edge_inside", &kUnitSquare, {0.5, 1, 0}, true, false},
    {"square_vertex_bottom_left", &kUnitSquare, {0, 0, 0}, false, false},
    {"square_vertex_bottom_right", &kUnitSquare, {1, 0, 0}, false, false},
    {"square_vertex_top_right", &kUnitSquare, {1, 1, 0}, true, false},
    {"square_vertex_top_left", &kUnitSquare, {0, 1, 0}, false, false},
    {"u_arm", &kU, {0.5, 1.5, 0}, true, false},
    {"u_notch", &kU, {1.5, 1.5, 0}, false, false},
    {"u_base_below_notch", &kU, {1.5, 0.5, 0}, true, false},
    {"u_arm_tops_on_one_line_do_not_cross", &kU, {2.5, 2, 0}, true, false},
    {"bow_tie_right_lobe", &kBowTie, {0.8, 0.5, 0}, true, true},
    {"bow_tie_gap", &kBowTie, {0.5, 0.2, 0}, false, true},
    {"closing_edge_crosses", &kClosingEdgeCrosses, {1, 0.2, 0}, true, true},
    {"triangle_with_repeated_point", &kTriangleRepeated, {0.2, 0.2, 0}, true, true},
    {"last_point_repeats_previous", &kLastRepeatsPrevious, {1, 1, 0}, true, true},
};

class PolygonTable : public ::testing::TestWithParam<PolygonCase> {};

// The two answers are independent, because a crossed outline still has an inside under the
// even-odd rule. In the bow tie, a ray to the right from (0.8, 0.5) meets only the edge x = 1, one
// crossing, so the point is inside. From (0.5, 0.2) it meets a diagonal at x = 0.8 and then x = 1,
// two crossings, so the point is outside.
TEST_P(PolygonTable, ContainmentAndSelfIntersection) {
    const PolygonCase& c = GetParam();
    const CPointList outline = Outline(*c.outline);
    EXPECT_EQ(outline.Contains(c.q), c.contains);
    EXPECT_EQ(outline.IsSelfIntersecting(), c.selfIntersecting);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PointList, PolygonTable, ::testing::ValuesIn(kPolygonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointList, FewerThanThreePointsAreNoPolygon) {
    const CPointList two = Outline({{0, 0, 0}, {5, 5, 0}});
    // (1, 1) lies on the segment between the two points, so even a point on the only line there is
    // does not count as contained.
    EXPECT_FALSE(two.Contains(CVector3D(1, 1, 0)));
    EXPECT_FALSE(two.IsSelfIntersecting());
    EXPECT_FALSE(CPointList().Contains(CVector3D()));
}

// One segment runs from p1 to p2, the other from p3 to p4.
struct CrossCase {
    const char* name;
    CVector3D p1, p2, p3, p4;
    bool cross;
    friend void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }
};

// Touching counts as crossing, so a shared end is enough. A gap of 0.001 is not, which limits how
// large a tolerance the test for touching may use. In the last case the first segment lies at z =
// 5 and the second stays between -1 and 3: they never meet in space but do cross in XY.
const CrossCase kCrossCases[] = {
    {"x_shape", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},
    {"t_touch", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 3, 0}, true},
    {"shared_end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, true},
    // Collinear segments meet only where they overlap or touch.
    {"collinear_apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false},
    {"collinear_apart_slanted", {0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {3, 6, 0}, false},
    {"collinear_overlapping", {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 0}, true},
    {"collinear_end_to_end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}, true},
    {"collinear_one_inside_other", {0, 5, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}, true},
    {"parallel_one_metre_apart", {0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {3, 1, 0}, false},
    {"apart_not_parallel", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 5, 0}, false},
    {"reaching_short_of_the_line", {0, 0, 0}, {2, 0, 0}, {1, 0.001f, 0}, {1, 2, 0}, false},
    {"crossing_at_other_heights", {0, 0, 5}, {2, 2, 5}, {0, 2, -1}, {2, 0, 3}, true},
};

class SegmentsCrossTable : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SegmentsCrossTable, CrossOrTouchInXY) {
    const CrossCase& c = GetParam();
    EXPECT_EQ(CPointList::SegmentsCross(c.p1, c.p2, c.p3, c.p4), c.cross);
    // The answer may not depend on which segment comes first, nor, in the check after this one, on
    // the direction in which each is drawn.
    EXPECT_EQ(CPointList::SegmentsCross(c.p3, c.p4, c.p1, c.p2), c.cross);
    EXPECT_EQ(CPointList::SegmentsCross(c.p2, c.p1, c.p4, c.p3), c.cross);
}

INSTANTIATE_TEST_SUITE_P(PointList, SegmentsCrossTable, ::testing::ValuesIn(kCrossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the point array ---------------------------------------------------------

TEST(ListD3, GrowsByHalfPlusFourWithZeroedSlots) {
    CListD3 a;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 11; ++i) {
        // Add returns the new count, not the index of the point, so a success is always above zero
        // and -1 is free to mean a full array.
        EXPECT_EQ(a.Add(CVector3D(i, 0, 0)), i + 1);
        if (capacities.empty() || capacities.back() != a.GetCapacity())
            capacities.push_back(a.GetCapacity());
    }
    // The new capacity is the old one plus its half plus 4: 0 + 0 + 4 = 4, then 4 + 2 + 4 = 10,
    // then 10 + 5 + 4 = 19. The eleventh point is the one that forces the third step, hence the
    // loop of eleven.
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 10, 19}));
    // Index 10 holds the last point. Index 11 lies within the 19 allocated slots but not among the
    // 11 points, so GetAt has to check against the count and not the capacity.
    EXPECT_TRUE(a.GetAt(10) == CVector3D(10, 0, 0));
    // Outside the points: the zero vector, never a stale slot.
    EXPECT_TRUE(a.GetAt(11) == CVector3D());
    EXPECT_TRUE(a.GetAt(-1) == CVector3D());
    // Emptying the array keeps its buffer, so refilling it up to 19 points needs no growth.
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 19);
}

TEST(ListD3, InsertAndRemove) {
    const CVector3D p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0), q(9, 9, 9);
    const CVector3D three[] = {p0, p1, p2};
    CListD3 a(three, 3);
    EXPECT_TRUE(a.InsertAt(5, q)); // beyond the end: appends
    EXPECT_TRUE(a.GetAt(3) == q);
    // The two ends are treated differently: an index past the end is turned into an append, a
    // negative one is refused and changes nothing.
    EXPECT_FALSE(a.InsertAt(-1, q));
    EXPECT_EQ(a.GetCount(), 4);
    EXPECT_TRUE(a.InsertAt(1, q)); // p0 q p1 p2 q
    EXPECT_TRUE(a.GetAt(1) == q);
    EXPECT_TRUE(a.GetAt(2) == p1);
    // With five points, index 5 is the first one past the end. RemoveAt ignores it, where InsertAt
    // would have appended.
    a.RemoveAt(5);
    a.RemoveAt(-3);
    EXPECT_EQ(a.GetCount(), 5);
    a.RemoveAt(0); // q p1 p2 q
    EXPECT_TRUE(a.GetAt(0) == q);
    EXPECT_TRUE(a.GetAt(3) == q);
    EXPECT_EQ(a.GetCount(), 4);
}

TEST(ListD3, CopiesAndComparison) {
    const CVector3D pts[] = {{1, 2, 3}, {4, 5, 6}};
    CListD3 a(pts, 2);
    CListD3 b(a);
    EXPECT_TRUE(b.IsEqual(a));
    // An assignment that released the target's buffer before reading the source would lose the
    // points here.
    b = std::as_const(b); // assigned to itself
    EXPECT_TRUE(b.IsEqual(a));
    b.RemoveAt(1);
    EXPECT_FALSE(b.IsEqual(a));
    b.Add(CVector3D(4, 5, 6 + 1e-7f)); // within the vector tolerance
    EXPECT_TRUE(b.IsEqual(a));
    // Copying from an empty array must also drop the points the target held.
    b.Copy(CListD3());
    EXPECT_EQ(b.GetCount(), 0);

    CPointList l = Outline({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    l.SetValue(7);
    CPointList m(l);
    EXPECT_TRUE(m.IsEqual(l));
    m.GetPoints().Add(CVector3D());
    // The value is still 7 in both lists, so the extra point alone makes the difference.
    EXPECT_FALSE(m.IsEqual(l));
    EXPECT_EQ(l.GetCount(), 3); // a copy owns its own points
    m = l;
    // The points are equal again after the assignment, so this shows that the value takes part in
    // the comparison too.
    m.SetValue(8);
    EXPECT_FALSE(m.IsEqual(l));
}

TEST(ListD3, FullArrayRefusesMore) {
    CListD3 a;
    for (int32_t i = 0; i < kMaxPointCount; ++i)
        ASSERT_GT(a.Add(CVector3D()), 0);
    // Growth ends exactly at the limit: a step of half plus 4 may not carry the capacity past it.
    EXPECT_EQ(a.GetCapacity(), kMaxPointCount);
    EXPECT_EQ(a.Add(CVector3D()), -1);
    // Inserting at the front is refused as well, and must not shift or drop a point before it
    // notices that there is no room.
    EXPECT_FALSE(a.InsertAt(0, CVector3D()));
    EXPECT_EQ(a.GetCount(), kMaxPointCount);
}

// --- records -----------------------------------------------------------------

TEST(PointListRecord, RoundTrip) {
    // The coordinates are exact in binary floating point, so they come back without rounding.
    CPointList l = Outline({{0, 0, 0}, {1.5, 0, 0.25}, {1, 2, -3}});
    l.SetValue(-4);
    // The image comes to 4 + 12 + 54 = 70 bytes, where the 36 bytes of points are three points of
    // three 4-byte coordinates.
    const Bytes image = WriteOwned(l);
    // Reference, point list (header, value, id), array (header, count,
    // capacity, flag, three points).
    EXPECT_EQ(image.size(), 4u + (6 + 2 + 4) + (6 + 12 + 36));
    const auto back = ReadOwned<CPointList>(image);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(l));
    EXPECT_EQ(back->GetValue(), -4);
    // The count stands in the capacity field: the copy has room for its
    // three points, and its image is the original's.
    EXPECT_EQ(back->GetPoints().GetCapacity(), 3);
    EXPECT_EQ(WriteOwned(*back), image);

    // An array that never had a buffer is stored with the flag 0.
    const auto empty = ReadOwned<CPointList>(WriteOwned(CPointList()));
    // Flag 0 is valid together with a count of zero. The same flag with a count of 2 is among the
    // images that must fail.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
}

namespace {

// A point list (id 1) whose array (id 2) is given raw: count, capacity,
// flag and then the points.
RawImage& ListWithArray(RawImage& raw, int32_t count, int32_t capacity, int32_t flag,
                        int32_t pointsStored) {
    // Id 2 is written twice: first as the list's reference to its array, then in the header of the
    // array's own record, which follows directly. The short between them is the list's value.
    raw.Long(1)
        .Record(1, CPointList::kArchiveTag)
        .Short(0)
        .Long(2)
        .Record(2, CListD3::kArchiveTag)
        .Long(count)
        .Long(capacity)
        .Long(flag);
    // The number of points written is separate from the count in the record, so that the two can
    // disagree. Point i is (i, 0, 0), which lets a test recognise it by its index after reading.
    for (int32_t i = 0; i < pointsStored; ++i)
        raw.Vector(i, 0, 0);
    return raw;
}

Bytes ArrayImage(int32_t count, int32_t capacity, int32_t flag, int32_t pointsStored) {
    RawImage raw;
    return ListWithArray(raw, count, capacity, flag, pointsStored).Get();
}

} // namespace

TEST(PointListRecord, StoredCapacityIsOnlyAHint) {
    // Room to spare is kept up to one growth step beyond the points.
    auto l = ReadOwned<CPointList>(ArrayImage(3, 10, 1, 3));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetCount(), 3);
    // One growth step beyond three points is 3 + 1 + 4 = 8, which is below the stored 10 and
    // therefore wins. A smaller stored capacity is kept, as the 3 in RoundTrip shows.
    EXPECT_EQ(l->GetPoints().GetCapacity(), 8);
    EXPECT_TRUE(l->GetPoints().GetAt(2) == CVector3D(2, 0, 0));
    // A capacity far beyond the points costs no more than one growth step.
    l = ReadOwned<CPointList>(ArrayImage(1, 2000000000, 1, 1));
    ASSERT_NE(l, nullptr);
    // 1 + 0 + 4 = 5: the buffer size follows the points, so a huge number in the image cannot ask
    // for a huge allocation.
    EXPECT_EQ(l->GetPoints().GetCapacity(), 5);
    // Points can still be added after reading.
    EXPECT_EQ(l->GetPoints().Add(CVector3D()), 2);
}

TEST(PointListRecord, FirstVersionInline) {
    // In this version the array has no id or record of its own. Its count and capacity come first
    // as 16-bit numbers, then the flag, then the value of the list, and the points come last.
    const Bytes withPoints = RawImage()
                                 .Long(1)
                                 .Record(1, CPointList::kArchiveTagInline)
                                 .Short(2)
                                 .Short(4)
                                 .Long(1)
                                 .Short(3)
                                 .Vector(1, 2, 3)
                                 .Vector(4, 5, 6)
                                 .Get();
    auto l = ReadOwned<CPointList>(withPoints);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetValue(), 3);
    ASSERT_EQ(l->GetCount(), 2);
    EXPECT_TRUE(l->GetPoints().GetAt(1) == CVector3D(4, 5, 6));
    // A zero has-points flag: no points follow, whatever the count says.
    const Bytes noPoints = RawImage()
                               .Long(1)
                               .Record(1, CPointList::kArchiveTagInline)
                               .Short(2)
                               .Short(4)
                               .Long(0)
                               .Short(3)
                               .Get();
    l = ReadOwned<CPointList>(noPoints);
    ASSERT_NE(l, nullptr);
    // The count field says 2 and the image ends after the value, so a reader that went by the
    // count would run off the end.
    EXPECT_EQ(l->GetCount(), 0);
}

namespace {

std::vector<ImageCase> BadPointListImages() {
    // The list has id 1 and names id 1 as its points. The reference does resolve, but to an object
    // of another class, so the reader has to check the type and not only that something was found.
    RawImage wrongClass;
    wrongClass.Long(1).Record(1, CPointList::kArchiveTag).Short(0).Long(1);
    // The counts must satisfy 0 <= count <= capacity and count <= kMaxPointCount, and the points
    // must fit in what is left of the image. In the first case all five points are present, so
    // only the comparison of 5 with 4 can reject it.
    return {
        {"count_above_capacity", ArrayImage(5, 4, 1, 5)},
        {"negative_count", ArrayImage(-1, 4, 1, 0)},
        {"count_beyond_the_limit", ArrayImage(kMaxPointCount + 1, kMaxPointCount + 1, 1, 0)},
        {"points_without_buffer", ArrayImage(2, 4, 0, 2)},
        {"more_points_than_the_image_holds", ArrayImage(1000, 1000, 1, 3)},
        {"array_version_unknown", RawImage()
                                      .Long(1)
                                      .Record(1, CPointList::kArchiveTag)
                                      .Short(0)
                                      .Long(2)
                                      .Record(2, 11602)
                                      .Long(0)
                                      .Long(0)
                                      .Long(0)
                                      .Get()},
        {"points_id_names_the_list_itself", wrongClass.Get()},
        {"points_id_unresolved",
         RawImage().Long(1).Record(1, CPointList::kArchiveTag).Short(0).Long(2).Get()},
        {"list_version_unknown", RawImage().Long(1).Record(1, 7503).Short(0).Long(0).Get()},
        {"inline_negative_count", RawImage()
                                      .Long(1)
                                      .Record(1, CPointList::kArchiveTagInline)
                                      .Short(-2)
                                      .Short(4)
                                      .Long(1)
                                      .Short(0)
                                      .Get()},
        {"inline_points_cut_short", RawImage()
                                        .Long(1)
                                        .Record(1, CPointList::kArchiveTagInline)
                                        .Short(2)
                                        .Short(4)
                                        .Long(1)
                                        .Short(0)
                                        .Vector(1, 2, 3)
                                        .Get()},
    };
}

} // namespace

class BadPointListImage : public ::testing::TestWithParam<ImageCase> {};

// A record that fails halfway must give no object at all, not a list with some of its points.
TEST_P(BadPointListImage, FailsCleanly) {
    EXPECT_EQ(ReadOwned<CPointList>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PointListRecord, BadPointListImage,
                         ::testing::ValuesIn(BadPointListImages()), CaseName);

TEST(PointListRecord, TruncatedAtEveryByteFails) {
    // With three points in the outline the cuts fall in the reference, in both record headers and
    // inside the points.
    const Bytes image = WriteOwned(Outline({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    ExpectTruncationsFail<CPointList>(image);
}

} // namespace
