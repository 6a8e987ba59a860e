// The device context as owner-drawn controls use it: which pixels fills,
// frames and lines cover (right and bottom edges and line ends excluded),
// polygons, text metrics of the dialog font.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/static_ctrl.h"
#include "platform/tests/stand_in_fixture.h"

using orv::testing::WindowPixel;

namespace {

// Paints one fixed scene in an owner-drawn control and probes it pixel by pixel. The fixture puts
// a Canvas in place of a dialog's control and forces a paint, in which DrawItem draws the shapes
// and stores the text measurements. The tests then read the window's pixels or the stored numbers,
// so the coordinates in DrawItem and in the tests must change together.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Canvas : public CStatic {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override {
        CDC* dc = item->pDC;
        // White goes down first, so a pixel that no shape covers has a known colour.
        dc->FillSolidRect(item->rcItem, kWhite);
        CBrush red(kRed);
        dc->FrameRect(CRect(0, 0, 10, 10), &red);
        CPen blue(PS_SOLID, 1, kBlue);
        CPen* old = dc->SelectObject(&blue);
        dc->MoveTo(0, 20);
        dc->LineTo(10, 20);
        dc->SelectObject(old);
        dc->FillSolidRect(CRect(12, 0, 20, 8), kGreen);
        CBrush green(kGreen);
        CPen outline(PS_SOLID, 1, kGreen);
        dc->SelectObject(&outline);
        dc->SelectObject(&green);
        // The slanted edge runs along x + y = 50. (22, 22) sums to 44 and is filled, while (29,
        // 29) sums to 58 and stays white although it is inside the bounding box.
        const CPoint triangle[3] = {CPoint(20, 20), CPoint(30, 20), CPoint(20, 30)};
        dc->Polygon(triangle, 3);
        // No font is selected here, so this measures the one the DC arrives with.
        dc->GetTextMetrics(&metrics);
        wide = dc->GetTextExtent("WWW").cx;
        narrow = dc->GetTextExtent("iii").cx;
        ++draws;
    }
    // Holds values only after a draw, which is why the metrics test first asserts that draws is
    // above zero.
    TEXTMETRIC metrics;
    int wide = 0, narrow = 0, draws = 0;
};

class DeviceContext : public ::testing::Test {
protected:
    void SetUp() override {
        ShowModeless(m_dialog, 720);
        m_canvas.SubclassDlgItem(724, &m_dialog);
        // Paints at once instead of waiting for the message loop, so the measurements exist when a
        // test body starts.
        m_canvas.UpdateWindow();
    }
    CDialog m_dialog;
    // Declared after the dialog, so it is destroyed before it.
    Canvas m_canvas;
};

TEST_F(DeviceContext, FillsAndFramesLeaveOutTheRightAndBottomEdges) {
    EXPECT_EQ(WindowPixel(&m_canvas, 0, 0), kRed);
    EXPECT_EQ(WindowPixel(&m_canvas, 9, 9), kRed);
    EXPECT_EQ(WindowPixel(&m_canvas, 5, 5), kWhite) << "a frame is one pixel wide";
    EXPECT_EQ(WindowPixel(&m_canvas, 10, 10), kWhite);
    EXPECT_EQ(WindowPixel(&m_canvas, 12, 0), kGreen);
    EXPECT_EQ(WindowPixel(&m_canvas, 19, 7), kGreen);
    EXPECT_EQ(WindowPixel(&m_canvas, 20, 0), kWhite);
    EXPECT_EQ(WindowPixel(&m_canvas, 12, 8), kWhite);
}

TEST_F(DeviceContext, LinesLeaveOutTheirLastPixel) {
    EXPECT_EQ(WindowPixel(&m_canvas, 0, 20), kBlue);
    EXPECT_EQ(WindowPixel(&m_canvas, 9, 20), kBlue);
    EXPECT_EQ(WindowPixel(&m_canvas, 10, 20), kWhite);
}

TEST_F(DeviceContext, PolygonsAreFilledWithTheBrush) {
    EXPECT_EQ(WindowPixel(&m_canvas, 22, 22), kGreen);
    EXPECT_EQ(WindowPixel(&m_canvas, 29, 29), kWhite);
}

TEST_F(DeviceContext, TextMetricsComeFromTheDialogFont) {
    ASSERT_GT(m_canvas.draws, 0);
    // An 8-point font at 96 pixels per inch: 11 pixels to the em.
    EXPECT_GE(m_canvas.metrics.tmHeight, 11);
    // The cell is taller than the em by its internal leading, so the upper bound leaves 4 pixels
    // for that.
    EXPECT_LE(m_canvas.metrics.tmHeight, 15);
    EXPECT_GT(m_canvas.metrics.tmAscent, m_canvas.metrics.tmDescent);
    EXPECT_GT(m_canvas.wide, m_canvas.narrow) << "a proportional font";
}

} // namespace
