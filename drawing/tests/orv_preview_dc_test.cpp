// The print preview: an object array drawn on a preview clips where the
// printed page clips, through the copy of the preview's mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/orv_preview_dc.h"
#include "drawing/tests/test_objects.h"
#include "platform/rgn.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"

namespace {

// A page of 850 x 1100 printer pixels at 100 dpi, shown at half size with
// its top-left corner at (30, 20) of a 600 x 700 window.
constexpr int kPageW = 850, kPageH = 1100, kPrinterDpi = 100;
constexpr int kOffsetX = 30, kOffsetY = 20;

// Horizontal and vertical lines across the whole page, clipped by the
// screen rulers' band (0.4 inch = 40 printer pixels); a top view at one
// printer pixel per metre from the page's corner.
struct PageDrawing {
    PageDrawing()
        : across(kDrawRoom, {{0, 500, -1}, {kPageW, 500, -1}}),
          down(kDrawRoom, {{400, 0, -1}, {400, kPageH, -1}}), rulers(kDrawScreenAxes) {}
    void Draw(CDC* dc) {
        CViewProjection proj;
        proj.SetKind(kProjParallel);
        proj.SetDeviceRect(dc, CRect(0, 0, kPageW, kPageH));
        // Scale 1 about the centre (50, 50): the eye over (50, 50) puts
        // world (x, y) at logical (x, y).
        proj.SetZoom(0.1f);
        proj.SetTransform(CPlacement(CVector3D(50, 50, 0)));
        proj.DrawObjectList(dc, {&rulers, &across, &down});
    }
    CTestObj across, down, rulers;
};

bool Inked(const CDC& dc, int x, int y) {
    return dc.GetPixel(x, y) != RGB(255, 255, 255);
}

// First and last inked pixel along a row or column of the image.
std::pair<int, int> InkedRange(const CDC& dc, bool row, int at, int length) {
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
        if (row ? Inked(dc, i, at) : Inked(dc, at, i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

TEST(PreviewClip, LandsWhereThePrintedPageClips) {
    const std::filesystem::path folder = ORV_DRAWING_TEST_OUTPUT;
    std::filesystem::create_directories(folder);

    // The printed page.
    CImageDC printer(kPageW, kPageH, kPrinterDpi);
    PageDrawing onPaper;
    onPaper.Draw(&printer);
    const auto paperRow = InkedRange(printer, true, 500, kPageW);
    const auto paperColumn = InkedRange(printer, false, 400, kPageH);
    EXPECT_EQ(paperRow, std::make_pair(40, kPageW - 1));
    EXPECT_EQ(paperColumn, std::make_pair(0, kPageH - 40 - 1));
    ASSERT_TRUE(printer.SavePng((folder / "preview_clip_printed.png").string().c_str()));
    EXPECT_MATCHES_REFERENCE((folder / "preview_clip_printed.png").string());

    // The same page in the preview.
    CImageDC screen(600, 700);
    CPreviewDC preview;
    preview.SetAttribDC(&printer);
    preview.SetScaleRatio(1, 2);
    preview.SetTopLeftOffset(CSize(kOffsetX, kOffsetY));
    preview.SetOutputDC(&screen);
    ASSERT_TRUE(preview.IsPrinting());
    PageDrawing onScreen;
    onScreen.Draw(&preview);
    preview.ReleaseOutputDC();
    ASSERT_TRUE(screen.SavePng((folder / "preview_clip_screen.png").string().c_str()));
    EXPECT_MATCHES_REFERENCE((folder / "preview_clip_screen.png").string());

    // Half size from the offset: the band's edges at 30 + 40 / 2 across and
    // 20 + 1060 / 2 down, within a pixel of the scaling's rounding.
    const auto screenRow = InkedRange(screen, true, kOffsetY + 250, 600);
    const auto screenColumn = InkedRange(screen, false, kOffsetX + 200, 700);
    EXPECT_NEAR(screenRow.first, kOffsetX + paperRow.first / 2, 1);
    EXPECT_NEAR(screenRow.second, kOffsetX + paperRow.second / 2, 1);
    EXPECT_NEAR(screenColumn.first, kOffsetY + paperColumn.first / 2, 1);
    EXPECT_NEAR(screenColumn.second, kOffsetY + paperColumn.second / 2, 1);
}

TEST(PreviewClip, CopyTakesTheMappingAndLeavesVisibilityToThePreview) {
    CImageDC printer(kPageW, kPageH, kPrinterDpi);
    CPreviewDC preview;
    preview.SetAttribDC(&printer);
    preview.SetScaleRatio(2, 5);
    preview.SetTopLeftOffset(CSize(7, 9));
    COrvPreviewDC copy;
    copy.CopyFrom(&preview);
    EXPECT_EQ(copy.GetSource(), &preview);
    // (100, 50, 600, 1000) x 2/5 from (7, 9).
    CRect r(100, 50, 600, 1000);
    copy.MapRectToScreen(&r);
    EXPECT_EQ(r, CRect(47, 29, 247, 409));

    // On the screen, clipped to printer pixels 100..200 of the page.
    CImageDC screen(600, 700);
    preview.SetOutputDC(&screen);
    CRect clip(100, 100, 200, 200);
    copy.MapRectToScreen(&clip);
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgnIndirect(&clip));
    preview.SelectClipRgn(&region);
    const CRect inside(120, 120, 130, 130), outside(300, 300, 320, 320);
    EXPECT_TRUE(copy.PtVisible(150, 150));
    EXPECT_FALSE(copy.PtVisible(300, 150));
    EXPECT_TRUE(copy.RectVisible(&inside));
    EXPECT_FALSE(copy.RectVisible(&outside));
    for (const CPoint p : {CPoint(150, 150), CPoint(300, 150), CPoint(199, 100)})
        EXPECT_EQ(copy.PtVisible(p.x, p.y), preview.PtVisible(p.x, p.y)) << p.x << "," << p.y;
    preview.SelectClipRgn(nullptr);
    preview.ReleaseOutputDC();
}

} // namespace
