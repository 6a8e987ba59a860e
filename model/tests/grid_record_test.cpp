// The grid record with its five older versions, the point rule record, and
// the coupled field, which must be a field read before the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/testing/record_checks.h"
#include "model/field.h"
#include "model/grid.h"

namespace {

GridPointRule SampleRule() {
    GridPointRule r;
    r.SetMethod(PointRuleMethod::SpacingLeading);
    r.SetPointsWidth(7);
    r.SetPointsLength(9);
    r.SetOnBoundaryWidth(0);
    r.SetOnBoundaryLength(1);
    r.SetSpacingWidth(2.5f);
    r.SetSpacingLength(3.5f);
    r.SetMidPointAtCentreWidth(0);
    r.SetMidPointAtCentreLength(1);
    return r;
}

void ExpectSameRule(const GridPointRule& a, const GridPointRule& b) {
    EXPECT_EQ(a.GetMethod(), b.GetMethod());
    EXPECT_EQ(a.GetPointsWidth(), b.GetPointsWidth());
    EXPECT_EQ(a.GetPointsLength(), b.GetPointsLength());
    EXPECT_EQ(a.GetOnBoundaryWidth(), b.GetOnBoundaryWidth());
    EXPECT_EQ(a.GetOnBoundaryLength(), b.GetOnBoundaryLength());
    EXPECT_EQ(a.GetSpacingWidth(), b.GetSpacingWidth());
    EXPECT_EQ(a.GetSpacingLength(), b.GetSpacingLength());
    EXPECT_EQ(a.GetMidPointAtCentreWidth(), b.GetMidPointAtCentreWidth());
    EXPECT_EQ(a.GetMidPointAtCentreLength(), b.GetMidPointAtCentreLength());
}

CGrid SampleGrid() {
    CGrid g;
    g.SetName("Main area");
    g.SetAbsoluteCoordinates(1);
    g.SetPointA({1, 2, 0.75f});
    g.SetPointB({9, 2, 0.75f});
    g.SetPointC({1, 6, 0.75f});
    g.SetOtherSide(1);
    g.SetPointsAB(9);
    g.SetPointsAC(5);
    g.SetRule(SampleRule());
    g.SetShapeOffset({0.5f, -0.25f});
    CShape* rect = new CShape;
    rect->SetName("Goal");
    rect->SetOrigin({1, 1});
    rect->SetWidth(2);
    rect->SetLength(1);
    g.GetShapes().Add(rect);
    CShape* poly = new CShape;
    poly->SetKind(ShapeKind::Polygon);
    CPointList outline;
    outline.GetPoints().Add({4, 0, 0});
    outline.GetPoints().Add({6, 0, 0});
    outline.GetPoints().Add({5, 2, 0});
    poly->SetPoints(outline);
    g.GetShapes().Add(poly);
    return g;
}

TEST(GridRecord, RoundTripsByteForByte) {
    const CGrid grid = SampleGrid();
    // The shape list stores the writer's capacity (4 for two shapes); a
    // list read back has the capacity of its count. A stored record, read
    // and written again, is the same bytes.
    std::unique_ptr<CGrid> stored = ReadOwned<CGrid>(WriteOwned(grid));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(WriteOwned(*stored).size(), WriteOwned(grid).size());
    std::unique_ptr<CGrid> copy = RoundTrip(*stored);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Main area");
    EXPECT_EQ(copy->GetAbsoluteCoordinates(), 1);
    EXPECT_EQ(copy->GetOtherSide(), 1);
    EXPECT_EQ(copy->GetPointsAB(), 9);
    EXPECT_EQ(copy->GetShapeOffset(), CVector2D(0.5f, -0.25f));
    ExpectSameRule(copy->GetRule(), SampleRule());
    ASSERT_EQ(copy->GetShapes().GetCount(), 2);
    EXPECT_TRUE(copy->GetShape(0)->IsEqual(*grid.GetShape(0)));
    EXPECT_TRUE(copy->GetShape(1)->IsEqual(*grid.GetShape(1)));
    // The frame is rebuilt: the shape excludes its points again.
    EXPECT_EQ(copy->IsPointIncluded(2, 1), 0);
    EXPECT_EQ(copy->IsPointIncluded(0, 0), 1);
    ExpectTruncationsFail<CGrid>(WriteOwned(grid));
}

// A raw grid record of the given version, fields as in NewestGrid below:
// definition points given (the default ones are their own centimetre
// rounding, so that they write back unchanged), rule
// record (id 2) of ruleTag, empty shape list (id 3).
Bytes RawGrid(int16_t tag, int16_t ruleTag = 7602, int32_t fieldId = 0,
              CVector3D a = {1, 2, 0.75f}) {
    RawImage raw;
    raw.Long(1).Record(1, tag).Text("Area", 25).Raw({0});
    if (tag >= 5405)
        raw.Short(0);
    if (tag >= 5407)
        raw.Short(1);
    raw.Vector(a.x, a.y, a.z).Vector(9, 2, 0.75f).Vector(1, 6, 0.75f);
    raw.Short(0).Short(5).Short(3).Short(8);
    if (tag >= 5403) {
        raw.Long(fieldId);
        if (tag >= 5404)
            raw.Record(2, ruleTag);
        raw.Short(1).Short(7).Short(9).Short(0);
        if (tag >= 5404 && ruleTag == 7602)
            raw.Short(1);
        raw.Float(2.5f).Float(3.5f).Short(0).Short(1);
    }
    if (tag >= 5406)
        raw.Float(0.5f).Float(-0.25f).List(3, {});
    return raw.Get();
}

// The newest record of what an older one reads: lacking fields take the
// constructor's values; a 7601 rule's length flag copies the width flag.
Bytes NewestGrid(int16_t oldTag, int16_t ruleTag = 7602) {
    RawImage raw;
    raw.Long(1).Record(1, 5407).Text("Area", 25).Raw({0});
    raw.Short(0).Short(oldTag >= 5407 ? 1 : 0);
    raw.Vector(1, 2, 0.75f).Vector(9, 2, 0.75f).Vector(1, 6, 0.75f);
    raw.Short(0).Short(5).Short(3).Short(8).Long(0).Record(2, 7602);
    if (oldTag == 5402)
        raw.Short(0).Short(10).Short(10).Short(1).Short(1).Float(4).Float(4).Short(1).Short(1);
    else
        raw.Short(1).Short(7).Short(9).Short(0).Short(oldTag >= 5404 && ruleTag == 7602 ? 1 : 0);
    if (oldTag != 5402)
        raw.Float(2.5f).Float(3.5f).Short(0).Short(1);
    if (oldTag >= 5406)
        raw.Float(0.5f).Float(-0.25f);
    else
        raw.Float(0).Float(0);
    return raw.List(3, {}).Get();
}

TEST(GridRecord, OlderVersionsReadAndWriteAsNewest) {
    ExpectReadsAsNewest<CGrid>(RawGrid(5407), RawGrid(5407));
    for (int16_t tag = 5402; tag <= 5406; ++tag) {
        SCOPED_TRACE(tag);
        ExpectReadsAsNewest<CGrid>(RawGrid(tag), NewestGrid(tag));
    }
    ExpectReadsAsNewest<CGrid>(RawGrid(5405, 7601), NewestGrid(5405, 7601));

    std::unique_ptr<CGrid> oldest = ReadOwned<CGrid>(RawGrid(5402));
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->GetField(), nullptr);
    EXPECT_EQ(oldest->GetRule().GetPointsWidth(), 10);
    EXPECT_TRUE(oldest->GetShapes().IsEmpty());
    std::unique_ptr<CGrid> body = ReadOwned<CGrid>(RawGrid(5403));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetRule().GetOnBoundaryLength(), 0);
    EXPECT_EQ(body->GetRule().GetSpacingLength(), 3.5f);
}

TEST(GridRecord, DefinitionPointsRoundToCentimetres) {
    std::unique_ptr<CGrid> grid = ReadOwned<CGrid>(RawGrid(5407, 7602, 0, {1.004f, 2.006f, 0.75f}));
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->GetPointA().x, 1.0f);
    EXPECT_FLOAT_EQ(grid->GetPointA().y, 2.01f);
    // The frame is built from the rounded points.
    const CVector3D a = grid->GetFrame().ToLocal(grid->GetPointA());
    const CVector3D b = grid->GetFrame().ToLocal(grid->GetPointB());
    EXPECT_NEAR(a.Length(), 0.0f, 1e-6f);
    EXPECT_NEAR(b.y, 0.0f, 1e-6f);
}

class BadGridImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(BadGridImage, FailsToRead) {
    EXPECT_EQ(ReadOwned<CGrid>(GetParam().image), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GridRecord, BadGridImage,
                         ::testing::Values(ImageCase{"tag_5401", RawGrid(5401)},
                                           ImageCase{"tag_5408", RawGrid(5408)},
                                           ImageCase{"rule_tag_7603", RawGrid(5407, 7603)},
                                           ImageCase{"rule_tag_7600", RawGrid(5405, 7600)}),
                         CaseName);

// A field id that names no field read before (never read, or the grid
// itself) leaves the grid without its field and the read goes on: the grid
// reads, and writes back, as the same record stored with no field.
TEST(GridRecord, UnresolvedFieldLeavesTheGridWithoutItsField) {
    const struct {
        const char* name;
        Bytes image;
        Bytes withoutField;
    } cases[] = {
        {"field_missing", RawGrid(5407, 7602, 9), RawGrid(5407, 7602, 0)},
        {"field_missing_5403", RawGrid(5403, 7601, 9), NewestGrid(5403, 7601)},
        {"field_id_is_the_grid", RawGrid(5407, 7602, 1), RawGrid(5407, 7602, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGrid> grid = ReadOwned<CGrid>(c.image);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetField(), nullptr);
        EXPECT_EQ(grid->GetCoupling(), static_cast<int16_t>(GridCoupling::Field));
        EXPECT_EQ(grid->GetPointsAB(), 5);
        EXPECT_TRUE(SameBytes(WriteOwned(*grid), c.withoutField));
        // Laid out over nothing, it stays as it was.
        CGrid regenerated(*grid);
        regenerated.RegenerateFromField();
        EXPECT_EQ(regenerated.GetPointB(), grid->GetPointB());
        CVector3D corners[4];
        grid->GetCorners(corners[0], corners[1], corners[2], corners[3]);
        EXPECT_EQ(corners[1], grid->GetPointB());
    }
}

// A record that follows under the field's id and fails to read leaves the
// image out of step: the grid's read fails, it does not go on from there.
TEST(GridRecord, FailedFieldRecordAfterTheGridFailsTheRead) {
    const Bytes grid = RawGrid(5407, 7602, 9);
    const Bytes field = RawImage().Record(9, 7305).Text("Pitch", 25).Get();
    Bytes image = grid;
    image.insert(image.end(), field.begin(), field.end());
    ImageReader r(image);
    CGrid* read = nullptr;
    EXPECT_FALSE(ReadOwnedReference(r.ar, read));
    EXPECT_EQ(read, nullptr);
}

// --- the coupled field -------------------------------------------------------------

// The project writes its fields before its grids; so do these images.
Bytes WriteFieldAndGrid(const CField& field, const CGrid& grid) {
    CObjArchive ar = RecordWriter();
    EXPECT_TRUE(ar.WriteReference(&field) && field.Write(ar) && ar.WriteReference(&grid) &&
                grid.Write(ar));
    return ImageOf(ar);
}

struct FieldAndGrid {
    std::unique_ptr<CField> field;
    std::unique_ptr<CGrid> grid;
};

// Both records, or nothing unless the whole image was read with every
// created object owned.
FieldAndGrid ReadFieldAndGrid(const Bytes& image) {
    FieldAndGrid out;
    ImageReader r(image);
    CField* field = nullptr;
    CGrid* grid = nullptr;
    if (!ReadOwnedReference(r.ar, field))
        return out;
    out.field.reset(field);
    if (!ReadOwnedReference(r.ar, grid))
        return out;
    out.grid.reset(grid);
    if (r.ar.CountUnclaimed() != 0 || r.ar.GetRemaining() != 0)
        out.grid.reset();
    return out;
}

TEST(GridRecord, CoupledFieldResolvesToTheFieldReadBefore) {
    CField field;
    field.SetName("Pitch");
    field.SetWidth(20);
    field.SetLength(10);
    CGrid grid = SampleGrid();
    grid.SetCoupling(GridCoupling::Field);
    grid.SetField(&field);
    const Bytes image = WriteFieldAndGrid(field, grid);
    FieldAndGrid loaded = ReadFieldAndGrid(image);
    ASSERT_NE(loaded.grid, nullptr);
    EXPECT_EQ(loaded.grid->GetField(), loaded.field.get());
    const Bytes stored = WriteFieldAndGrid(*loaded.field, *loaded.grid);
    FieldAndGrid again = ReadFieldAndGrid(stored);
    ASSERT_NE(again.grid, nullptr);
    EXPECT_EQ(again.grid->GetField(), again.field.get());
    EXPECT_TRUE(SameBytes(WriteFieldAndGrid(*again.field, *again.grid), stored));

    // The grid written without its field before it refers to nothing: it
    // reads without its field.
    std::unique_ptr<CGrid> alone = ReadOwned<CGrid>(WriteOwned(grid));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetField(), nullptr);
}

// --- the point rule ------------------------------------------------------------------

TEST(GridPointRuleRecord, DefaultsAndRoundTrip) {
    const GridPointRule rule;
    EXPECT_EQ(rule.GetMethod(), 0);
    EXPECT_EQ(rule.GetPointsWidth(), 10);
    EXPECT_EQ(rule.GetOnBoundaryLength(), 1);
    EXPECT_EQ(rule.GetSpacingWidth(), 4.0f);
    EXPECT_EQ(rule.GetMidPointAtCentreLength(), 1);
    // The defaults for new fields create their rules through the factory.
    std::unique_ptr<GridPointRule> copy = RoundTrip(SampleRule());
    ASSERT_NE(copy, nullptr);
    ExpectSameRule(*copy, SampleRule());
    EXPECT_EQ(WriteOwned(SampleRule()).size(), 4u + 6u + 22u);
    ExpectTruncationsFail<GridPointRule>(WriteOwned(SampleRule()));
}

TEST(GridPointRuleRecord, OlderBodyCopiesTheWidthBoundaryFlag) {
    for (int16_t flag : {0, 1}) {
        RawImage raw;
        raw.Long(1).Record(1, 7601).Short(0).Short(3).Short(4).Short(flag);
        const Bytes image = raw.Float(1).Float(2).Short(1).Short(0).Get();
        std::unique_ptr<GridPointRule> rule = ReadOwned<GridPointRule>(image);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetOnBoundaryLength(), flag);
        EXPECT_EQ(rule->GetSpacingLength(), 2.0f);
        EXPECT_EQ(rule->GetMidPointAtCentreWidth(), 1);
    }
    EXPECT_EQ(ReadOwned<GridPointRule>(RawImage().Long(1).Record(1, 7600).Raw(Bytes(22)).Get()),
              nullptr);
}

// The point counts a record may hold, in a file of each edition: a negative
// count, which no program writes, refuses the record; the others read, and
// only counts from 1 to the side maximum can be computed. The road
// generator's flag is read only in a Road project and within the road
// grids' counts (501 across, 200 along): anywhere else no generator made the
// grid, and the record is refused.
struct GridCountCase {
    const char* name;
    int32_t fileKind;
    int16_t pointsAB, pointsAC;
    int16_t roadGenerated;
    bool reads;
    bool calculable;
};

class GridCounts : public ::testing::TestWithParam<GridCountCase> {};

TEST_P(GridCounts, ReadAndCalculableAsTheRangeSays) {
    const GridCountCase& c = GetParam();
    CGrid grid = SampleGrid();
    grid.SetRoadGenerated(c.roadGenerated);
    grid.SetPointsAB(c.pointsAB);
    grid.SetPointsAC(c.pointsAC);
    std::unique_ptr<CGrid> read = ReadOwned<CGrid>(WriteOwned(grid), c.fileKind);
    EXPECT_EQ(read != nullptr, c.reads);
    if (read) {
        EXPECT_EQ(read->GetRoadGenerated(), c.roadGenerated);
        EXPECT_EQ(read->GetPointsAB(), c.pointsAB);
        EXPECT_EQ(read->GetPointsAC(), c.pointsAC);
        EXPECT_EQ(read->HasCalculableCounts(), c.calculable);
    }
    // A road project's grid is judged alike before it is written: the
    // flag lifts the bound only to the road grids' counts.
    if (c.fileKind == kFileKindRoad) {
        EXPECT_EQ(grid.HasCalculableCounts(), c.calculable);
    }
}

constexpr int32_t kIndoor = kFileKindIndoor, kArea = kFileKindArea, kRoad = kFileKindRoad;
constexpr int16_t kAcross = kMaxRoadGridPointsAcross, kAlong = kMaxRoadGridPointsAlong;

INSTANTIATE_TEST_SUITE_P(
    GridRecord, GridCounts,
    ::testing::Values(
        GridCountCase{"NegativeAlongAB", kIndoor, -1, 10, 0, false, false},
        GridCountCase{"NegativeAlongAC", kArea, 7, -32768, 0, false, false},
        GridCountCase{"NoneAlongAB", kIndoor, 0, 10, 0, true, false},
        GridCountCase{"NoneAtAll", kRoad, 0, 0, 0, true, false},
        GridCountCase{"One", kIndoor, 1, 1, 0, true, true},
        GridCountCase{"TheMost", kArea, kMaxGridSidePoints, kMaxGridSidePoints, 0, true, true},
        GridCountCase{"BeyondTheMost", kIndoor, 7, kMaxGridSidePoints + 1, 0, true, false},
        GridCountCase{"LargestShort", kArea, 32767, 10, 0, true, false},
        GridCountCase{"RoadCountsUnflaggedInRoad", kRoad, kAcross, kAlong, 0, true, false},
        // The road generator's flag in each edition's file.
        GridCountCase{"FlaggedInIndoor", kIndoor, 9, 5, 1, false, false},
        GridCountCase{"FlaggedInArea", kArea, 9, 5, 1, false, false},
        GridCountCase{"FlaggedInRoad", kRoad, 9, 5, 1, true, true},
        GridCountCase{"FlaggedOtherValueInArea", kArea, 9, 5, -1, false, false},
        GridCountCase{"Flagged500x500InArea", kArea, 500, 500, 1, false, false},
        GridCountCase{"Flagged500x500InIndoor", kIndoor, 500, 500, 1, false, false},
        GridCountCase{"FlaggedLargestShortInArea", kArea, 32767, 1, 1, false, false},
        GridCountCase{"FlaggedBeyondTheMostInRoad", kRoad, 200, 10, 1, true, true},
        GridCountCase{"FlaggedRoadMostInRoad", kRoad, kAcross, kAlong, 1, true, true},
        GridCountCase{"FlaggedBeyondAcrossInRoad", kRoad, kAcross + 1, 10, 1, false, false},
        GridCountCase{"FlaggedBeyondAlongInRoad", kRoad, 10, kAlong + 1, 1, false, false},
        GridCountCase{"Flagged500x500InRoad", kRoad, 500, 500, 1, false, false},
        GridCountCase{"FlaggedLargestShortInRoad", kRoad, 32767, 1, 1, false, false},
        GridCountCase{"FlaggedNoneInRoad", kRoad, 0, 10, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
