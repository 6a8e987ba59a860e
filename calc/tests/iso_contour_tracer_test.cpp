// Iso-line tracing on analytic fields, the triangle rules, degenerate grids
// and the segment limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/error_box.h"
#include "base/numbers.h"
#include "calc/iso_contour_tracer.h"
#include "grid_fixture.h"

namespace {

// Tracing interpolates in float: positions that are exact in the field
// come out within this, metres.
constexpr float kExactTol = 1e-5f;

// Captures the error boxes shown while it lives.
class ErrorBoxCapture {
public:
    ErrorBoxCapture()
        : m_previous(SetErrorBoxHandler([this](const std::string& text, const char*) {
              texts.push_back(text);
              return 1;
          })) {}
    ~ErrorBoxCapture() { SetErrorBoxHandler(m_previous); }
    std::vector<std::string> texts;

private:
    ErrorBoxHandler m_previous;
};

std::vector<CIsoSegment> Segments(CIsoSegmentPool& pool) {
    std::vector<CIsoSegment> segments;
    for (int k = 0; k < pool.GetCount(); ++k)
        segments.push_back(pool.GetSegment(k));
    return segments;
}

// Twice the signed area of a closed line: negative for clockwise.
double SignedArea(const CIsoLine& line) {
    double area = 0;
    const std::size_t n = line.GetPointCount();
    for (std::size_t k = 0; k < n; ++k) {
        const CVector2D& p = line.GetPoint(k);
        const CVector2D& q = line.GetPoint((k + 1) % n);
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return area / 2;
}

// ---------------------------------------------------------------------------
// The triangle rules.

struct CellCase {
    const char* name;
    float values[3]; // at (0, 0), (1, 0), (0, 1)
    float level;
    bool hasSegment;
    CVector2D first, second;
};

const CellCase kCellCases[] = {
    {"level_at_minimum_other_two_larger", {0, 10, 10}, 0, false, {}, {}},
    {"level_at_two_lower_values_lies_on_their_edge", {5, 5, 10}, 5, true, {1, 0}, {0, 0}},
    {"level_at_two_upper_values_lies_on_their_edge", {0, 5, 5}, 5, true, {1, 0}, {0, 1}},
    {"all_values_at_level", {5, 5, 5}, 5, false, {}, {}},
    {"level_above_all", {0, 10, 20}, 25, false, {}, {}},
    {"level_below_all", {0, 10, 20}, -1, false, {}, {}},
    // Crossings at (f − va) / (vc − va) along the long edge and along the
    // lower or upper short edge.
    {"level_below_middle", {0, 10, 20}, 5, true, {0.5f, 0}, {0, 0.25f}},
    {"level_at_middle_vertex", {0, 10, 20}, 10, true, {1, 0}, {0, 0.5f}},
    {"level_above_middle", {0, 10, 20}, 15, true, {0.5f, 0.5f}, {0, 0.75f}},
    {"values_given_in_other_order", {20, 0, 10}, 5, true, {0.5f, 0.5f}, {0.75f, 0}},
};

class TraceCellTable : public ::testing::TestWithParam<CellCase> {};

TEST_P(TraceCellTable, SegmentOnTheRightEdgesWithHigherValuesOnItsRight) {
    const CellCase& c = GetParam();
    const CVector2D points[3] = {{0, 0}, {1, 0}, {0, 1}};
    std::vector<CIsoSegmentPool> pools(1);
    const float levels[] = {c.level};
    CIsoContourTracer::TraceCell(pools, points, c.values, levels);
    const std::vector<CIsoSegment> segments = Segments(pools[0]);
    ASSERT_EQ(segments.size(), c.hasSegment ? 1u : 0u);
    if (!c.hasSegment)
        return;
    EXPECT_NEAR(segments[0].first.x, c.first.x, kExactTol);
    EXPECT_NEAR(segments[0].first.y, c.first.y, kExactTol);
    EXPECT_NEAR(segments[0].second.x, c.second.x, kExactTol);
    EXPECT_NEAR(segments[0].second.y, c.second.y, kExactTol);
}

INSTANTIATE_TEST_SUITE_P(Tracer, TraceCellTable, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tracer, TraceCellFillsOnePoolPerLevel) {
    const CVector2D points[3] = {{0, 0}, {1, 0}, {0, 1}};
    const float values[3] = {0, 10, 20};
    std::vector<CIsoSegmentPool> pools(3);
    const float levels[] = {5, 30, 15};
    CIsoContourTracer::TraceCell(pools, points, values, levels);
    EXPECT_EQ(pools[0].GetCount(), 1);
    EXPECT_EQ(pools[1].GetCount(), 0);
    ASSERT_EQ(pools[2].GetCount(), 1);
    EXPECT_NEAR(pools[2].GetSegment(0).second.y, 0.75f, kExactTol);
}

// ---------------------------------------------------------------------------
// Analytic fields.

TEST(Tracer, TwoByTwoHalfwayLevelIsOneLineThroughTheCentre) {
    TestGrid g(2, 2, 0, 0, 1, 1, [](float x, float) { return x * 10; });
    CIsoContourTracer tracer;
    const float levels[] = {5};
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(tracer.GetLineCount(), 1u);
    const CIsoLine& line = tracer.GetLine(0);
    EXPECT_EQ(line.IsClosed(), 0);
    EXPECT_EQ(line.GetLevel(), 5.0f);
    // Higher values (+x) on the right: the line runs towards +y.
    const std::vector<CVector2D> expected = {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
    EXPECT_EQ(line.GetPoints(), expected);
}

TEST(Tracer, LinearRampGivesStraightLinesAtExactPositions) {
    // v = 10·x over 0 ≤ x ≤ 4, 0 ≤ y ≤ 3, one metre spacing.
    TestGrid g(5, 4, 0, 0, 4, 3, [](float x, float) { return 10 * x; });
    CIsoContourTracer tracer;
    const float levels[] = {5, 15, 27.5f, 39};
    // Three cells along y; a level at a cell's centre value crosses two of
    // its triangles, any other level three.
    const std::size_t pointCounts[] = {7, 7, 10, 10};
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(tracer.GetLineCount(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        SCOPED_TRACE("level " + std::to_string(levels[k]));
        EXPECT_EQ(line.GetLevel(), levels[k]);
        EXPECT_EQ(line.IsClosed(), 0);
        ASSERT_EQ(line.GetPointCount(), pointCounts[k]);
        for (const CVector2D& p : line.GetPoints())
            EXPECT_NEAR(p.x, levels[k] / 10, kExactTol);
        EXPECT_NEAR(line.GetPoints().front().y, 0.0f, kExactTol);
        EXPECT_NEAR(line.GetPoints().back().y, 3.0f, kExactTol);
    }
}

TEST(Tracer, BorderStripsCarryRampLinesToTheEffectiveEdges) {
    // Room-coupled grid: points at the centres of 1 m cells tiling 4 × 3 m,
    // so the effective corners lie half a step outside the points. A linear
    // field extrapolates exactly, so the lines run straight to the edges.
    TestGrid g(
        4, 3, 0.5f, 0.5f, 3.5f, 2.5f, [](float x, float) { return 10 * x; }, 0.5f);
    CIsoContourTracer tracer;
    const float levels[] = {2, 18, 39};
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(tracer.GetLineCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        SCOPED_TRACE("level " + std::to_string(levels[k]));
        EXPECT_EQ(line.IsClosed(), 0);
        for (const CVector2D& p : line.GetPoints())
            EXPECT_NEAR(p.x, levels[k] / 10, kExactTol);
        EXPECT_NEAR(line.GetPoints().front().y, 0.0f, kExactTol);
        EXPECT_NEAR(line.GetPoints().back().y, 3.0f, kExactTol);
    }
}

TEST(Tracer, EffectiveCornersInsideDropTheOuterColumns) {
    // Corners a third of a step inside on the left and right: the outer
    // columns x = 0 and x = 4 bound no cells, and the strips end the lines
    // on the effective edges x = 1/3 and x = 11/3.
    TestGrid g(5, 3, 0, 0, 4, 2, [](float x, float) { return 10 * x; });
    g.grid.cornerA.x = 1.0f / 3;
    g.grid.cornerC.x = 1.0f / 3;
    g.grid.cornerB.x = 4 - 1.0f / 3;
    CIsoContourTracer tracer;
    const float levels[] = {2, 5, 21, 38};
    tracer.Trace(g.grid, levels);
    // Levels beyond the effective edges give nothing; 5 lies in the left
    // strip, 21 among the cells: both cross the whole height.
    ASSERT_EQ(tracer.GetLineCount(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        EXPECT_EQ(line.GetLevel(), levels[k + 1]);
        for (const CVector2D& p : line.GetPoints())
            EXPECT_NEAR(p.x, levels[k + 1] / 10, kExactTol);
        EXPECT_NEAR(line.GetPoints().front().y, 0.0f, kExactTol);
        EXPECT_NEAR(line.GetPoints().back().y, 2.0f, kExactTol);
    }
}

TEST(Tracer, ConeGivesNestedClockwiseCirclesOuterFirstAfterNesting) {
    // v = 1 − r on [−1, 1]², 5 cm spacing: the level L is a circle of radius
    // 1 − L. Linear interpolation of r over a 5 cm cell is off by at most
    // h²/(8r) ≈ 2 mm at r = 0.2. Every circle passes within a float step
    // of the grid points on the axes, where the crossings of the triangles
    // around a point nearly coincide: such dots must not become lines.
    constexpr float kRadiusTol = 0.005f;
    TestGrid g(41, 41, -1, -1, 1, 1, [](float x, float y) { return 1 - std::hypot(x, y); });
    CIsoContourTracer tracer;
    const float levels[] = {0.8f, 0.5f, 0.2f}; // inner circle first
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(tracer.GetLineCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        const double radius = 1 - levels[k];
        SCOPED_TRACE("level " + std::to_string(levels[k]));
        EXPECT_EQ(line.IsClosed(), 1);
        EXPECT_GT(line.GetPointCount(), 16u);
        for (const CVector2D& p : line.GetPoints())
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, kRadiusTol);
        // Higher values inside, on the right: clockwise, area πr².
        EXPECT_NEAR(SignedArea(line), -kPi * radius * radius, 0.02 * kPi * radius * radius);
    }
    EXPECT_EQ(tracer.GetLine(0).LiesInside(tracer.GetLine(2)), 1);

    tracer.NestClosedLines();
    EXPECT_EQ(tracer.GetLine(0).GetLevel(), 0.2f);
    EXPECT_EQ(tracer.GetLine(1).GetLevel(), 0.5f);
    EXPECT_EQ(tracer.GetLine(2).GetLevel(), 0.8f);
}

TEST(Tracer, NestingLeavesOpenLinesAndDisjointLinesInPlace) {
    CIsoContourTracer tracer;
    const auto square = [&tracer](float x0, float size, int16_t closed) {
        CIsoLine& line = tracer.AddLine();
        line.AddPoint({x0, 0});
        line.AddPoint({x0, size});
        line.AddPoint({x0 + size, size});
        line.AddPoint({x0 + size, 0});
        line.SetClosed(closed);
        line.SetLevel(size);
    };
    square(1, 1, 1);  // inside the 4 m square
    square(0, 3, 0);  // open: never moved
    square(10, 1, 1); // disjoint
    square(-1, 4, 1); // contains the first
    tracer.NestClosedLines();
    EXPECT_EQ(tracer.GetLine(0).GetLevel(), 4.0f);
    EXPECT_EQ(tracer.GetLine(1).GetLevel(), 3.0f);
    EXPECT_EQ(tracer.GetLine(2).GetLevel(), 1.0f);
    EXPECT_EQ(tracer.GetLine(2).GetPoint(0).x, 10.0f);
    EXPECT_EQ(tracer.GetLine(3).GetLevel(), 1.0f);
    EXPECT_EQ(tracer.GetLine(3).GetPoint(0).x, 1.0f);
}

TEST(Tracer, SinglePeakGivesOneClosedLineAroundIt) {
    TestGrid g(5, 5, 0, 0, 4, 4, [](float x, float y) { return x == 2 && y == 2 ? 10.0f : 0.0f; });
    CIsoContourTracer tracer;
    const float levels[] = {5};
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(tracer.GetLineCount(), 1u);
    EXPECT_EQ(tracer.GetLine(0).IsClosed(), 1);
    EXPECT_EQ(tracer.GetLine(0).ContainsPoint({2, 2}), 1);
    EXPECT_EQ(tracer.GetLine(0).ContainsPoint({1, 1}), -1);
}

// True when the open segments ab and cd cross at a single interior point.
bool ProperlyCross(const CVector2D& a, const CVector2D& b, const CVector2D& c, const CVector2D& d) {
    const auto orient = [](const CVector2D& p, const CVector2D& q, const CVector2D& r) {
        return (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) -
               (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
    };
    constexpr double kEps = 1e-9;
    return orient(a, b, c) * orient(a, b, d) < -kEps && orient(c, d, a) * orient(c, d, b) < -kEps;
}

TEST(Tracer, SaddleIsTracedWithoutCrossingLines) {
    // v = (x − 1.5)(y − 1.5): the saddle point is the centre of the middle
    // cell, where level 0 meets itself with four segments.
    TestGrid g(4, 4, 0, 0, 3, 3, [](float x, float y) { return (x - 1.5f) * (y - 1.5f); });
    CIsoContourTracer tracer;
    const float levels[] = {-0.5f, -0.1f, 0, 0.1f, 0.5f};
    tracer.Trace(g.grid, levels);

    struct LineEdge {
        std::size_t line;
        CVector2D a, b;
    };
    std::vector<LineEdge> lineEdges;
    for (std::size_t k = 0; k < tracer.GetLineCount(); ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        const std::size_t n = line.GetPointCount();
        const std::size_t edges = line.IsClosed() ? n : n - 1;
        for (std::size_t e = 0; e < edges; ++e)
            lineEdges.push_back({k, line.GetPoint(e), line.GetPoint((e + 1) % n)});
    }
    for (std::size_t p = 0; p < lineEdges.size(); ++p)
        for (std::size_t q = p + 1; q < lineEdges.size(); ++q)
            EXPECT_FALSE(
                ProperlyCross(lineEdges[p].a, lineEdges[p].b, lineEdges[q].a, lineEdges[q].b))
                << "lines " << lineEdges[p].line << " and " << lineEdges[q].line;

    // Level 0 lies on x = 1.5 or y = 1.5, and every line through the saddle
    // turns there instead of passing straight through.
    const CVector2D saddle(1.5f, 1.5f);
    int visits = 0;
    for (std::size_t k = 0; k < tracer.GetLineCount(); ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        if (line.GetLevel() != 0.0f)
            continue;
        for (std::size_t e = 0; e < line.GetPointCount(); ++e) {
            const CVector2D& p = line.GetPoint(e);
            EXPECT_TRUE(std::fabs(p.x - 1.5f) < kExactTol || std::fabs(p.y - 1.5f) < kExactTol);
            if (!(p - saddle).IsSmallerThan(kExactTol) || e == 0 || e + 1 == line.GetPointCount())
                continue;
            ++visits;
            CVector2D in = p - line.GetPoint(e - 1), out = line.GetPoint(e + 1) - p;
            EXPECT_LT(in.Normalize().Dot(out.Normalize()), 0.5f);
        }
    }
    EXPECT_EQ(visits, 2);
}

TEST(Tracer, FrameMappedTraceMatchesTheResultFrameTrace) {
    // The world grid is the result-frame grid turned a quarter about z and
    // moved; the mapping back must give the same lines.
    TestGrid g(5, 4, 0, 0, 4, 3, [](float x, float y) { return x * x + 3 * y; });
    const CVector3D shift(10, 20, 3);
    const auto toWorld = [&shift](const CVector2D& p) { return CVector3D(-p.y, p.x, 0) + shift; };
    const FrameMapping toFrame = [&shift](const CVector3D& w) {
        const CVector3D d = w - shift;
        return CVector3D(d.y, -d.x, 0);
    };
    const float levels[] = {4, 9.5f};
    CIsoContourTracer direct, mapped;
    direct.Trace(g.grid, levels);
    mapped.Trace(toFrame, toWorld(g.grid.a), toWorld(g.grid.b), toWorld(g.grid.c),
                 toWorld(g.grid.cornerA), toWorld(g.grid.cornerB), toWorld(g.grid.cornerC),
                 g.grid.rows, 5, 4, levels, 2);
    ASSERT_EQ(mapped.GetLineCount(), direct.GetLineCount());
    ASSERT_GT(direct.GetLineCount(), 0u);
    for (std::size_t k = 0; k < direct.GetLineCount(); ++k) {
        ASSERT_EQ(mapped.GetLine(k).GetPointCount(), direct.GetLine(k).GetPointCount());
        for (std::size_t e = 0; e < direct.GetLine(k).GetPointCount(); ++e) {
            EXPECT_NEAR(mapped.GetLine(k).GetPoint(e).x, direct.GetLine(k).GetPoint(e).x, 1e-4f);
            EXPECT_NEAR(mapped.GetLine(k).GetPoint(e).y, direct.GetLine(k).GetPoint(e).y, 1e-4f);
        }
    }
}

TEST(Tracer, CopiesAreDeepAndTracingAppends) {
    TestGrid g(3, 3, 0, 0, 2, 2, [](float x, float) { return x; });
    CIsoContourTracer tracer;
    const float first[] = {0.5f};
    tracer.Trace(g.grid, first);
    CIsoContourTracer copy = tracer;
    copy.GetLine(0).SetLevel(99);
    EXPECT_EQ(tracer.GetLine(0).GetLevel(), 0.5f);
    CIsoContourTracer assigned;
    assigned.Copy(tracer);
    assigned = std::as_const(assigned); // assigned to itself
    EXPECT_EQ(assigned.GetLine(0).GetPoints(), tracer.GetLine(0).GetPoints());
    const float second[] = {1.5f};
    tracer.Trace(g.grid, second);
    ASSERT_EQ(tracer.GetLineCount(), 2u);
    EXPECT_EQ(tracer.GetLine(1).GetLevel(), 1.5f);
}

// ---------------------------------------------------------------------------
// Degenerate grids and limits.

struct DegenerateCase {
    const char* name;
    int nAB, nAC;
    float outside;
};

const DegenerateCase kDegenerateCases[] = {
    {"one_by_n", 1, 6, 0.5f},
    {"n_by_one", 6, 1, 0.5f},
    {"one_by_one", 1, 1, 0},
    {"no_points", 0, 0, 0},
    // Both effective corners inside a two-point side: no column bounds a cell.
    {"two_columns_both_dropped", 2, 4, -0.25f},
};

class DegenerateGrid : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateGrid, GivesNoLinesAndNoBox) {
    const DegenerateCase& c = GetParam();
    ErrorBoxCapture boxes;
    TestGrid g(
        c.nAB, c.nAC, 0, 0, 5, 5, [](float x, float y) { return x + y; }, c.outside);
    CIsoContourTracer tracer;
    const float levels[] = {0.5f, 1, 2, 3, 4};
    tracer.Trace(g.grid, levels);
    EXPECT_EQ(tracer.GetLineCount(), 0u);
    EXPECT_TRUE(boxes.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Tracer, DegenerateGrid, ::testing::ValuesIn(kDegenerateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tracer, GridAtOneLevelOrWithoutValuesGivesNoLines) {
    TestGrid flat(4, 4, 0, 0, 3, 3, [](float, float) { return 7.0f; });
    CIsoContourTracer tracer;
    const float levels[] = {7};
    tracer.Trace(flat.grid, levels);
    EXPECT_EQ(tracer.GetLineCount(), 0u);
    flat.grid.rows = nullptr;
    const float inside[] = {6.5f};
    tracer.Trace(flat.grid, inside);
    EXPECT_EQ(tracer.GetLineCount(), 0u);
}

TEST(Tracer, SegmentLimitIsReportedOncePerLevelAndExcessIsNotLinked) {
    // v = 10·y on two rows: at levels 3 and 7 every cell gives three
    // segments, so 10900 cells need 32700 and the 300 beyond 32400 are lost.
    constexpr int kColumns = 10901;
    ErrorBoxCapture boxes;
    TestGrid g(kColumns, 2, 0, 0, kColumns - 1, 1, [](float, float y) { return 10 * y; });
    CIsoContourTracer tracer;
    const float levels[] = {3, 7};
    tracer.Trace(g.grid, levels);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Isocontour tables overflow");
    EXPECT_EQ(boxes.texts[1], "Isocontour tables overflow");

    ASSERT_EQ(tracer.GetLineCount(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const CIsoLine& line = tracer.GetLine(k);
        EXPECT_EQ(line.IsClosed(), 0);
        // The 32400 kept segments of cells 0 … 10799 form one line.
        ASSERT_EQ(line.GetPointCount(),
                  static_cast<std::size_t>(CIsoSegmentPool::kMaxSegments) + 1);
        float maxX = 0;
        for (const CVector2D& p : line.GetPoints()) {
            maxX = std::max(maxX, p.x);
            EXPECT_NEAR(p.y, levels[k] / 10, kExactTol);
        }
        EXPECT_FLOAT_EQ(maxX, 10800.0f);
    }
}

TEST(Tracer, FullPoolRefusesSegmentsAndWarnsOnce) {
    ErrorBoxCapture boxes;
    CIsoSegmentPool pool;
    for (int k = 0; k < CIsoSegmentPool::kMaxSegments; ++k)
        ASSERT_NE(pool.AllocSegment(), nullptr);
    EXPECT_EQ(pool.HasOverflowed(), 0);
    EXPECT_EQ(pool.AllocSegment(), nullptr);
    EXPECT_EQ(pool.AllocSegment(), nullptr);
    EXPECT_EQ(pool.GetCount(), CIsoSegmentPool::kMaxSegments);
    EXPECT_EQ(pool.HasOverflowed(), 1);
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST(Tracer, LinkingJoinsSegmentsOfOneSenseIntoOpenAndClosedLines) {
    // A triangle loop given out of order, and an open chain of two.
    CIsoSegmentPool pool;
    const CIsoSegment segments[] = {
        {{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}, {{1, 1}, {0, 0}}, {{6, 5}, {7, 5}}, {{1, 0}, {1, 1}},
    };
    for (const CIsoSegment& s : segments)
        *pool.AllocSegment() = s;
    CIsoContourTracer tracer;
    tracer.LinkSegments(pool, 2.5f);
    ASSERT_EQ(tracer.GetLineCount(), 2u);
    const CIsoLine& open = tracer.GetLine(0);
    EXPECT_EQ(open.IsClosed(), 0);
    EXPECT_EQ(open.GetPoints(), (std::vector<CVector2D>{{5, 5}, {6, 5}, {7, 5}}));
    const CIsoLine& loop = tracer.GetLine(1);
    EXPECT_EQ(loop.IsClosed(), 1);
    EXPECT_EQ(loop.GetLevel(), 2.5f);
    EXPECT_EQ(loop.GetPoints(), (std::vector<CVector2D>{{1, 0}, {1, 1}, {0, 0}}));
}

TEST(Tracer, ChainWithoutFreeFirstEndIsNotFlaggedClosed) {
    // Two segments joined first end to first end (inconsistent sense): no
    // free first end, yet no loop. Both segments stay, in open lines.
    CIsoSegmentPool pool;
    *pool.AllocSegment() = {{0, 0}, {1, 0}};
    *pool.AllocSegment() = {{0, 0}, {0, 1}};
    CIsoContourTracer tracer;
    tracer.LinkSegments(pool, 1);
    ASSERT_EQ(tracer.GetLineCount(), 2u);
    EXPECT_EQ(tracer.GetLine(0).IsClosed(), 0);
    EXPECT_EQ(tracer.GetLine(0).GetPoints(), (std::vector<CVector2D>{{0, 0}, {1, 0}}));
    EXPECT_EQ(tracer.GetLine(1).IsClosed(), 0);
    EXPECT_EQ(tracer.GetLine(1).GetPoints(), (std::vector<CVector2D>{{0, 0}, {0, 1}}));
}

} // namespace
