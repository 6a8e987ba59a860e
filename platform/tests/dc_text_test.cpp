// Text through device contexts: font heights of both signs, escapement in
// y-down and y-up mappings, the cell's top-left anchor, measuring in
// logical units, DrawText alignment, and the face that "Arial" resolves to.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "platform/qt/dc_impl.h"
#include "platform/surface_dc.h"
#include "platform/tests/dc_mappings.h"

namespace {

using orv::testing::ArialFont;
using orv::testing::Mapping;
using orv::testing::MappingName;
using orv::testing::UseMapping;

// Writes text on small white images and checks either the font's reported measurements or where
// the ink fell. A test selects a mapping and a font, converts a device anchor to logical units
// where the position matters, draws, and lets InkBox find the ink in pixels. Most images are at
// 254 dpi, where a 0.1 mm unit is one pixel, so the same numbers hold in the mappings compared.
// InkBox counts whatever is not white, so text measured with it needs a white or transparent
// background.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The device pixels that are not white, as a rectangle (empty: none).
CRect InkBox(CDC& dc, int width, int height) {
    // GetPixel takes logical coordinates, so the mapping and both origins are reset for the scan
    // and the caller's state is put back afterwards.
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    // Starts inside out, so that the first ink pixel sets all four sides. With no ink, left stays
    // at width and right at 0, which IsRectEmpty reports as empty.
    CRect box(width, height, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dc.GetPixel(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive: a single ink pixel at (3, 4) gives (3, 4, 4, 5),
                // one wide and one high.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    dc.RestoreDC(saved);
    return box;
}

TEST(DcText, ArialResolvesToLiberationSans) {
    CImageDC dc(10, 10);
    CFont font;
    ArialFont(font, -20);
    dc.SelectObject(&font);
    // QFontInfo describes the font that was matched, whereas the QFont itself would only repeat
    // the family asked for.
    EXPECT_EQ(QFontInfo(orv::backend::PainterOf(&dc)->deviceFont).family(),
              QStringLiteral("Liberation Sans"));
}

TEST(DcText, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
    for (const Mapping m : {Mapping::Text, Mapping::LoMetric, Mapping::Report})
        for (const int height : {-40, 40, -12, 12}) {
            CImageDC dc(10, 10, 254);
            UseMapping(dc, m);
            CFont font;
            ArialFont(font, height);
            dc.SelectObject(&font);
            TEXTMETRIC tm;
            ASSERT_TRUE(dc.GetTextMetrics(&tm));
            if (height < 0)
                EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -height, 1)
                    << MappingName(m) << " " << height;
            else
                EXPECT_NEAR(tm.tmHeight, height, 1) << MappingName(m) << " " << height;
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            EXPECT_GT(tm.tmInternalLeading, 0);
        }
}

TEST(DcText, FontsAndExtentsAreInLogicalUnitsAtAnyResolution) {
    CSize extents[2];
    int i = 0;
    // 100 units are 10 mm in both rounds, but about 100 pixels at 254 dpi and 236 at 600. The
    // extents should still agree, apart from the rounding of glyph widths to pixels.
    for (const int dpi : {254, 600}) {
        CImageDC dc(10, 10, dpi);
        dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        ArialFont(font, -100);
        dc.SelectObject(&font);
        extents[i++] = dc.GetTextExtent("Lighting 123");
    }
    EXPECT_NEAR(extents[0].cx, extents[1].cx, extents[0].cx * 0.03);
    EXPECT_NEAR(extents[0].cy, extents[1].cy, 2);
}

// Where the ink of a text lies from its anchor for each escapement, on the
// device: counter-clockwise in every mapping, with or without
// CLIP_LH_ANGLES: 0 right and below, 90 right and above (running up), 180
// left and above (upside down), 270 left and below (running down).
struct InkCase {
    int escapement;
    // The signs tell on which side of the anchor the ink's middle lies: 1 is right or below, -1
    // left or above, as device y grows downwards.
    int signX;
    int signY;
    // Whether the ink is wider than it is high.
    bool runsAcross;
};

TEST(DcText, EscapementTurnsTheTextCounterClockwiseOnTheDeviceInEveryMapping) {
    const InkCase cases[] = {
        {0, 1, 1, true}, {900, 1, -1, false}, {1800, -1, -1, true}, {2700, -1, 1, false}};
    for (const Mapping m : {Mapping::Text, Mapping::LoMetric, Mapping::Report})
        for (const BYTE clip : {CLIP_DEFAULT_PRECIS, CLIP_LH_ANGLES})
            for (const InkCase& c : cases) {
                CImageDC dc(400, 400, 254);
                UseMapping(dc, m);
                // The anchor at the image's centre.
                CPoint anchor(200, 200);
                // Under MM_LOMETRIC this gives (200, -200), so the text starts from the same pixel
                // in each mapping.
                dc.DPtoLP(&anchor);
                CFont font;
                ArialFont(font, -30, c.escapement, clip);
                dc.SelectObject(&font);
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(anchor.x, anchor.y, "Www Lux");
                const CRect ink = InkBox(dc, 400, 400);
                const std::string what = std::string(MappingName(m)) + " escapement " +
                                         std::to_string(c.escapement) +
                                         (clip ? " CLIP_LH_ANGLES" : "");
                ASSERT_FALSE(ink.IsRectEmpty()) << what;
                // The middle shows the side, and the edge checks below then allow the ink 2 pixels
                // across the anchor. At 900, for example, the text runs up from the anchor with
                // its cell to the right, so x is above 200 and y is not.
                const CPoint middle((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
                EXPECT_EQ(middle.x > 200 ? 1 : -1, c.signX) << what;
                EXPECT_EQ(middle.y > 200 ? 1 : -1, c.signY) << what;
                EXPECT_EQ(ink.Width() > ink.Height(), c.runsAcross) << what;
                // The cell lies wholly on its side of the anchor.
                if (c.signX > 0)
                    EXPECT_GE(ink.left, 198) << what;
                else
                    EXPECT_LE(ink.right, 202) << what;
                if (c.signY > 0)
                    EXPECT_GE(ink.top, 198) << what;
                else
                    EXPECT_LE(ink.bottom, 202) << what;
            }
}

TEST(DcText, TextIsNeverMirroredUnderAYUpMapping) {
    // An "L": its foot lies at the bottom right of its ink, whichever way y runs.
    for (const Mapping m : {Mapping::Text, Mapping::LoMetric}) {
        CImageDC dc(200, 200, 254);
        UseMapping(dc, m);
        CPoint anchor(50, 50);
        dc.DPtoLP(&anchor);
        CFont font;
        ArialFont(font, -100);
        dc.SelectObject(&font);
        dc.TextOut(anchor.x, anchor.y, "L");
        // InkBox restores the mapping it finds, so pixel coordinates are set here for the GetPixel
        // calls that follow it.
        dc.SetMapMode(MM_TEXT);
        const CRect ink = InkBox(dc, 200, 200);
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_EQ(dc.GetPixel(ink.right - 2, ink.bottom - 2), RGB(0, 0, 0)) << MappingName(m);
        // This corner is empty only in an upright L. Upside down, the foot would lie here;
        // mirrored left to right, the stem would.
        EXPECT_EQ(dc.GetPixel(ink.right - 2, ink.top + 2), kWhite) << MappingName(m);
        EXPECT_GE(ink.top, 50) << MappingName(m) << ": the anchor is the cell's top";
    }
}

TEST(DcText, TextOutWritesCountCharactersOnAnOpaqueCell) {
    CImageDC dc(300, 100);
    CFont font;
    ArialFont(font, -20);
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.TextOut(10, 10, "ABCDEF", 3);
    // Measured with the same font still selected, so it gives the size of the cell just written.
    const CSize abc = dc.GetTextExtent("ABC");
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 0)) << "the opaque cell";
    EXPECT_EQ(dc.GetPixel(10 + abc.cx - 1, 10 + abc.cy - 1), RGB(255, 255, 0));
    // One pixel beyond the third character's cell; a fourth character would have coloured it
    // yellow.
    EXPECT_EQ(dc.GetPixel(10 + abc.cx + 1, 12), kWhite) << "three characters only";
}

TEST(DcText, DrawTextCentresAndRightAlignsInAYUpRectangle) {
    for (const UINT align : {DT_CENTER, DT_RIGHT}) {
        CImageDC dc(600, 200, 254);
        dc.SetMapMode(MM_LOMETRIC);
        // Puts the logical origin at the image's bottom left, so device y is 200 minus logical y.
        dc.SetViewportOrg(0, 200);
        CFont font;
        ArialFont(font, -40);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // The top is the larger y. On the device the box covers columns 100 to 500 and rows 50 to
        // 150, hence the centre at (300, 100).
        CRect box(100, 150, 500, 50);
        const int height = dc.DrawText("Mounting height", &box, align | DT_SINGLELINE | DT_VCENTER);
        // An em of 40 with this face's leading makes a line of about 46.
        EXPECT_NEAR(height, 46, 6);
        const CRect ink = InkBox(dc, 600, 200);
        ASSERT_FALSE(ink.IsRectEmpty());
        if (align == DT_CENTER)
            EXPECT_NEAR((ink.left + ink.right) / 2, 300, 4);
        else
            EXPECT_NEAR(ink.right, 500, 4);
        // Vertically centred between device rows 50 and 150.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 100, 8);
        // DT_CALCRECT draws nothing and extends this empty rectangle from its top left. The width
        // includes the space beside the outer letters, so it may differ a little from the ink's.
        CRect measured(100, 150, 100, 150);
        dc.DrawText("Mounting height", &measured, DT_CALCRECT | DT_SINGLELINE);
        EXPECT_NEAR(measured.Width(), ink.Width(), 8);
        EXPECT_LT(measured.bottom, measured.top) << "y up: the bottom lies below the top";
    }
}

} // namespace
