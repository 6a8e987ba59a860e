// The values the drawing editors show and write back: the arc's start and
// end angles against its Rot and sweep, the rectangle's and the text's
// fields, a line through a turned placement, and the completion of a
// loaded line with too few points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "edit_field_grid_calc/drawing_values.h"
#include "model/drawing.h"

namespace {

// The cases are written in degrees, while the model's angle setters and getters work in radians,
// so angles passed to or read from a CDrawing go through this factor.
constexpr double kRadians = kRadPerDeg;

CDrawing DrawingOf(DrawingKind kind) {
    CDrawing drawing;
    drawing.SetKind(kind);
    return drawing;
}

// The six arc values are x, y, z, radius, start and end, the angles in degrees. Start is stored as
// Rot and the difference to end as the sweep.
TEST(DrawingValues, ArcStartAndEndAgainstRotAndSweep) {
    const struct {
        double start, end; // entered, degrees
        // The sweep is end minus start, raised by 360 when end lies below start: 90 to -90 gives
        // -180 + 360 = 180. Equal angles stay a sweep of 0 and do not turn into a full circle.
        double rot, sweep; // stored, degrees
        // The shown start is the stored Rot, so 200 comes back as -160, and the shown end is Rot
        // plus sweep: -160 + 100 = -60. An end between 180 and 360 is not folded to a negative
        // angle: 170 + 20 shows as 190.
        double shownStart, shownEnd;
    } cases[] = {
        {-90, 90, -90, 180, -90, 90},
        {90, -90, 90, 180, 90, 270},
        {0, 360, 0, 360, 0, 360},
        {45, 45, 45, 0, 45, 45},
        {-90, 270, -90, 360, -90, 270},
        {200, 300, -160, 100, -160, -60}, // Rot kept within -180..180
        {-300, 300, 60, 240, 60, 300},
        {170, -170, 170, 20, 170, 190},
        {-360, 360, 0, 360, 0, 360}, // the sweep lowered once from 720
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        CDrawing arc = DrawingOf(DrawingKind::Arc);
        SetDrawingValues(arc, {1, 2, 3, 4, c.start, c.end});
        EXPECT_NEAR(arc.GetPlacement().GetRot(), c.rot * kRadians, 1e-9);
        // The sweep is held as a float, so it gets a wider tolerance than Rot.
        EXPECT_NEAR(arc.GetAngle(), c.sweep * kRadians, 1e-6);
        EXPECT_FLOAT_EQ(arc.GetRadius(), 4);
        const std::vector<double> shown = DrawingValues(arc);
        // Stops the test here on a wrong size, because the lines below index up to 5.
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_NEAR(shown[4], c.shownStart, 1e-4);
        EXPECT_NEAR(shown[5], c.shownEnd, 1e-4);
        EXPECT_EQ(CVector3D(shown[0], shown[1], shown[2]), CVector3D(1, 2, 3));
    }
}

// The float nearest to 2 pi is slightly more than a full turn. Taking 360 off every end above 360
// would show this arc as ending near 0, so the tiny excess has to read as exactly 360.
TEST(DrawingValues, AFullCircleOfTheFloat2PiShowsAnEndOf360) {
    CDrawing arc = DrawingOf(DrawingKind::Arc);
    arc.SetAngle(static_cast<float>(kTwoPi)); // as a new arc has it: 360.000005 degrees
    const std::vector<double> shown = DrawingValues(arc);
    EXPECT_EQ(shown[4], 0);
    EXPECT_EQ(shown[5], 360);
    // Rot + sweep beyond 360 comes back into range.
    arc.GetPlacement().SetAngles(170 * kRadians, 0, 0, 0);
    // 170 + 300 = 470, which is shown as 470 - 360 = 110.
    arc.SetAngle(static_cast<float>(300 * kRadians));
    EXPECT_NEAR(DrawingValues(arc)[5], 110, 1e-4);
    arc.GetPlacement().SetAngles(-170 * kRadians, 0, 0, 0);
    // The same in the other direction: -170 - 300 = -470, shown as -470 + 360 = -110.
    arc.SetAngle(static_cast<float>(-300 * kRadians)); // a loaded negative sweep
    EXPECT_NEAR(DrawingValues(arc)[5], -110, 1e-4);
}

TEST(DrawingValues, RectangleAndTextFieldsAndTheOtherAnglesBecomeZero) {
    CDrawing rect = DrawingOf(DrawingKind::Rectangle);
    // All four angles start nonzero, so the zeros expected below prove that writing the values
    // resets the three the editor does not show.
    rect.GetPlacement().SetAngles(0.1, 0.2, 0.3, 0.4);
    SetDrawingValues(rect, {1.5, -2, 0.75, 6, 3, 30});
    EXPECT_EQ(rect.GetPlacement().GetPosition(), CVector3D(1.5, -2, 0.75));
    EXPECT_FLOAT_EQ(rect.GetHeight(), 6) << "the length runs along local y";
    EXPECT_FLOAT_EQ(rect.GetWidth(), 3);
    EXPECT_NEAR(rect.GetPlacement().GetRot(), 30 * kRadians, 1e-12);
    EXPECT_EQ(rect.GetPlacement().GetTilt90(), 0);
    EXPECT_EQ(rect.GetPlacement().GetTilt0(), 0);
    EXPECT_EQ(rect.GetPlacement().GetSpin(), 0);
    const std::vector<double> shown = DrawingValues(rect);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_FLOAT_EQ(static_cast<float>(shown[3]), 6);
    EXPECT_FLOAT_EQ(static_cast<float>(shown[4]), 3);
    EXPECT_NEAR(shown[5], 30, 1e-4);
    // A rotation of 270 is kept as its equivalent -90.
    SetDrawingValues(rect, {0, 0, 0, 1, 1, 270});
    EXPECT_NEAR(DrawingValues(rect)[5], -90, 1e-4);

    CDrawing text = DrawingOf(DrawingKind::Text);
    text.SetText("Entrance");
    SetDrawingValues(text, {4, 5, 6});
    EXPECT_EQ(text.GetPlacement().GetPosition(), CVector3D(4, 5, 6));
    // A text has only its position as values; the string itself is not touched by writing them.
    EXPECT_EQ(DrawingValues(text), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(text.GetText(), "Entrance");

    // A list that is too short is ignored as a whole: the position keeps the 0, 0, 0 of the last
    // full write instead of taking 1 and 2.
    SetDrawingValues(rect, {1, 2}); // too few values
    EXPECT_EQ(rect.GetPlacement().GetPosition(), CVector3D(0, 0, 0));
    // A kind without editor values yields an empty vector.
    EXPECT_TRUE(DrawingValues(DrawingOf(static_cast<DrawingKind>(7))).empty());
}

TEST(DrawingValues, ALineThroughATurnedPlacementKeepsItsPoints) {
    CDrawing line = DrawingOf(DrawingKind::Line);
    // The placement starts away from the origin and turned, so a mix-up of project and local
    // coordinates would show in the points.
    line.GetPlacement().SetPosition(CVector3D(10, 10, 0), kAimTilt90);
    line.GetPlacement().SetAngles(30 * kRadians, 0, 0, 0);
    line.GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
    line.GetPoints().GetPoints().Add(CVector3D(0, 0, 0));
    const CVector3D a(1, 2, 0.5), b(-3, 4, 2);
    SetDrawingValues(line, {a.x, a.y, a.z, b.x, b.y, b.z});
    EXPECT_EQ(line.GetPlacement().GetPosition(), a) << "A becomes the origin";
    EXPECT_NEAR(line.GetPlacement().GetRot(), 30 * kRadians, 1e-9) << "the angles are kept";
    const CListD3& points = line.GetPoints().GetPoints();
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points.GetAt(0), CVector3D(0, 0, 0));
    EXPECT_NE(points.GetAt(1), b - a) << "point B is stored in the turned frame";
    // Reading turns the stored point back through the placement, so both ends return in project
    // coordinates as entered.
    const std::vector<double> shown = DrawingValues(line);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(shown[static_cast<std::size_t>(i)], (&a.x)[i], 1e-5);
        EXPECT_NEAR(shown[static_cast<std::size_t>(i + 3)], (&b.x)[i], 1e-5);
    }
    // A equal to B is a line of length 0.
    SetDrawingValues(line, {2, 2, 2, 2, 2, 2});
    EXPECT_EQ(line.GetPoints().GetPoints().GetAt(1), CVector3D(0, 0, 0));
}

TEST(DrawingValues, ALineWithTooFewPointsIsCompleted) {
    for (int count = 0; count <= 3; ++count) {
        SCOPED_TRACE(count);
        CDrawing line = DrawingOf(DrawingKind::Line);
        // The points lie at x = 1, 2 and 3, so each can be recognised afterwards.
        for (int i = 0; i < count; ++i)
            line.GetPoints().GetPoints().Add(CVector3D(i + 1, 0, 0));
        CompleteLinePoints(line);
        const CListD3& points = line.GetPoints().GetPoints();
        // Counts 0 and 1 are filled up to 2, while 2 and 3 stay as they are. The reference is to
        // the drawing's own list, so the check after the write below reads its current state.
        ASSERT_EQ(points.GetCount(), std::max(count, 2));
        if (count == 1) {
            EXPECT_EQ(points.GetAt(1), CVector3D(0, 0, 0));
        }
        // Writing keeps the points beyond the two the editor shows.
        SetDrawingValues(line, {0, 0, 0, 5, 0, 0});
        EXPECT_EQ(points.GetCount(), std::max(count, 2));
        if (count == 3) {
            EXPECT_EQ(points.GetAt(2), CVector3D(3, 0, 0));
        }
    }
    CDrawing text = DrawingOf(DrawingKind::Text);
    CompleteLinePoints(text);
    EXPECT_EQ(text.GetPoints().GetCount(), 0) << "only lines are completed";
}

} // namespace
