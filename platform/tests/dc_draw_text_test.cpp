// DrawText with a LOGFONT in the report mapping: line breaking, single
// lines, tabs, prefixes, alignment and clipping, measured in logical units
// that do not depend on the device's resolution.
#include <gtest/gtest.h>

#include <string>

#include "platform/report_mapping.h"
#include "platform/surface_dc.h"
#include "platform/tests/dc_mappings.h"

namespace {

using orv::testing::ArialFont;

// Ink is any pixel that differs from this exact value, so the faint edge pixels of smoothed glyphs
// count as well.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 254-dpi image: one logical unit is one pixel.
struct Page {
    // The sizes are the limits that the ink searches below run to; change them together. With
    // pixels and logical units equal, a column found by GetPixel can be compared directly with a
    // text width.
    Page() : dc(1000, 300, 254) {
        SetReportMapping(&dc);
        ArialFont(font, -34);
        dc.SelectObject(&font);
    }
    int Width(const char* text) { return dc.GetTextExtent(text).cx; }
    // The width passed in is the limit for breaking lines. DT_CALCRECT draws nothing and sets the
    // rectangle to the size the text needs, so the zero height is replaced by the result.
    CRect Calc(const char* text, int width, UINT format) {
        CRect r(0, 0, width, 0);
        dc.DrawText(text, &r, format | DT_CALCRECT);
        return r;
    }
    // Looks through the full height of columns left up to, but without, right.
    bool InkIn(int left, int right) {
        for (int x = left; x < right; ++x)
            for (int y = 0; y < 300; ++y)
                if (dc.GetPixel(x, y) != kWhite)
                    return true;
        return false;
    }
    // Returns the column after the last one with ink, so that it compares with the excluded right
    // edge of a rectangle; -1 stands for an empty page.
    int InkRight() {
        for (int x = 999; x >= 0; --x)
            if (InkIn(x, x + 1))
                return x + 1;
        return -1;
    }
    int InkLeft() {
        for (int x = 0; x < 1000; ++x)
            if (InkIn(x, x + 1))
                return x;
        return -1;
    }
    CImageDC dc;
    CFont font;
};

TEST(DcDrawText, MeasuresLinesAsTheFormatAsks) {
    Page p;
    TEXTMETRIC tm;
    p.dc.GetTextMetrics(&tm);
    const int line = tm.tmHeight;
    const int two = p.Width("alpha beta");
    // In the first case the limit holds "alpha" but not "alpha beta", so the result is two lines
    // high and as wide as the longer one. With a tab, "a" ends before the first stop at 8 average
    // widths, "b" starts there, and the total is that stop plus the width of "b". GetTextExtent
    // counts an ampersand as a character, which is why the mnemonic case measures "RD".
    const struct {
        const char* name;
        const char* text;
        int width;
        UINT format;
        int lines;
        int calcWidth; // -1: not checked
    } cases[] = {
        {"breaks at blanks", "alpha beta", p.Width("alpha") + 5, DT_WORDBREAK, 2, p.Width("alpha")},
        {"fits on one line", "alpha beta", two + 1, DT_WORDBREAK, 1, two},
        {"a long word overflows", "Lichtplanungsbuero", 50, DT_WORDBREAK, 1,
         p.Width("Lichtplanungsbuero")},
        {"line feed breaks", "alpha\nbeta", 900, DT_WORDBREAK, 2, p.Width("alpha")},
        {"single line ignores line feeds", "alpha\nbeta", 900, DT_SINGLELINE, 1, -1},
        {"no word break: one line per line feed", "alpha beta\ngamma", 20, 0, 2, two},
        {"tabs expand every 8 average widths", "a\tb", 900, DT_SINGLELINE | DT_EXPANDTABS, 1,
         8 * tm.tmAveCharWidth + p.Width("b")},
        {"an ampersand shows with DT_NOPREFIX", "R&D", 900, DT_SINGLELINE | DT_NOPREFIX, 1,
         p.Width("R&D")},
        {"an ampersand marks a mnemonic without it", "R&D", 900, DT_SINGLELINE, 1, p.Width("RD")},
        {"an empty text is one empty line", "", 900, DT_SINGLELINE, 1, 0},
    };
    for (const auto& c : cases) {
        const CRect r = p.Calc(c.text, c.width, c.format);
        EXPECT_EQ(r.Height(), c.lines * line) << c.name;
        if (c.calcWidth >= 0) {
            EXPECT_EQ(r.Width(), c.calcWidth) << c.name;
        }
    }
}

TEST(DcDrawText, AlignsAndClipsWithinTheRectangle) {
    const int w = Page().Width("Wall");
    const struct {
        const char* name;
        UINT format;
        // Ink does not fill the advance widths exactly, since glyphs have small margins at their
        // sides, hence the tolerance. The centre is (200 + 700) / 2 = 450.
        int left, right; // expected ink span, within 4 units
    } cases[] = {
        {"left", DT_SINGLELINE | DT_NOCLIP, 200, 200 + w},
        {"right", DT_SINGLELINE | DT_RIGHT | DT_NOCLIP, 700 - w, 700},
        {"centre", DT_SINGLELINE | DT_CENTER | DT_NOCLIP, 450 - w / 2, 450 + w / 2},
    };
    for (const auto& c : cases) {
        // A new page for each case, or the ink of the case before would be found too.
        Page p;
        CRect r(200, 50, 700, 150);
        p.dc.DrawText("Wall", &r, c.format);
        EXPECT_NEAR(p.InkLeft(), c.left, 4) << c.name;
        EXPECT_NEAR(p.InkRight(), c.right, 4) << c.name;
    }
    // A text wider than its rectangle: clipped unless DT_NOCLIP.
    for (const bool noClip : {false, true}) {
        Page p;
        // Only 30 units wide, less than "Wall" takes at this font height. The search for ink
        // starts at column 131, one past the first column outside.
        CRect r(100, 50, 130, 150);
        p.dc.DrawText("Wall", &r, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        EXPECT_EQ(p.InkIn(131, 1000), noClip);
    }
}

TEST(DcDrawText, MeasuresAlikeAtEveryResolution) {
    const char* text = "The luminaires of the north wing are aimed at the quay and the hall.";
    CRect first;
    // 96 has to stay first, because its result is what the other resolutions are compared with.
    for (const int dpi : {96, 300, 600, 1200}) {
        // The small surface does not matter: with DT_CALCRECT the text is only measured.
        CImageDC dc(64, 64, dpi);
        SetReportMapping(&dc);
        CFont font;
        ArialFont(font, -34);
        dc.SelectObject(&font);
        CRect r(0, 0, 700, 0);
        dc.DrawText(text, &r, DT_WORDBREAK | DT_CALCRECT);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        if (dpi == 96)
            first = r;
        EXPECT_EQ(r, first) << dpi << " dpi";
        // Liberation Sans: ascent 0.905 and descent 0.212 of the em.
        EXPECT_EQ(tm.tmHeight, 38) << dpi << " dpi";
    }
    // Equal rectangles could all be empty; even a single line is 38 high.
    EXPECT_GT(first.Height(), 34);
}

TEST(DcDrawText, PrintableSizeInMillimetresAndTextAlign) {
    const std::string path = ::testing::TempDir() + "/a4.pdf";
    // The page size is given in tenths of a millimetre, so 2100 x 2970 is 210 x 297 mm whatever
    // the resolution.
    CPdfDC pdf(path.c_str(), 2100, 2970, 300);
    EXPECT_EQ(pdf.GetDeviceCaps(HORZSIZE), 210);
    EXPECT_EQ(pdf.GetDeviceCaps(VERTSIZE), 297);
    pdf.EndDoc();
    CImageDC image(1000, 500, 254);
    // 1000 pixels / 254 per inch x 25.4 mm = 100 mm.
    EXPECT_EQ(image.GetDeviceCaps(HORZSIZE), 100);
    // The setter returns the alignment it replaces, here that of a new dc.
    EXPECT_EQ(image.SetTextAlign(TA_RIGHT | TA_BASELINE), TA_LEFT | TA_TOP);
    EXPECT_EQ(image.GetTextAlign(), TA_RIGHT | TA_BASELINE);
    // The previous font comes back from SelectObject.
    CFont a, b;
    ArialFont(a, -34);
    ArialFont(b, -20);
    image.SelectObject(&a);
    // Pointers are compared: the caller gets back the very object it selected, not an equal one.
    EXPECT_EQ(image.SelectObject(&b), &a);
    EXPECT_EQ(image.SelectObject(&a), &b);
}

} // namespace
