// The test card: one picture of what the device context does in each
// mapping (pens and dashes at two widths, arcs, fill modes, a clip region
// with a hole, a framed region, escapement with and without
// CLIP_LH_ANGLES, aligned text, the direction of the axes, XOR), written as
// PNG and PDF for looking at. The card is 800 x 600 units, y down; each
// mapping turns card units into its own logical units.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rgn.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "platform/tests/dc_mappings.h"

namespace {

using orv::testing::ArialFont;
using orv::testing::Mapping;

constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Card {
    CDC& dc;
    Mapping mapping;

    // Card units (y down) to logical units; the card's top left is (0, 0).
    CPoint P(int x, int y) const { return CPoint(x, mapping == Mapping::LoMetric ? -y : y); }
    CRect R(int l, int t, int r, int b) const {
        const CPoint a = P(l, t), c = P(r, b);
        return CRect(a.x, a.y, c.x, c.y);
    }
    void Line(int x1, int y1, int x2, int y2) {
        const CPoint a = P(x1, y1), b = P(x2, y2);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
    void Text(int x, int y, const char* text) {
        const CPoint a = P(x, y);
        dc.TextOut(a.x, a.y, text);
    }
};

const char* Title(Mapping m) {
    switch (m) {
    case Mapping::Text:
        return "MM_TEXT: pixels, y down";
    case Mapping::LoMetric:
        return "MM_LOMETRIC: 0.1 mm, y up";
    default:
        return "Report: anisotropic 0.1 mm, y down";
    }
}

void DrawTestCard(CDC& dc, Mapping m) {
    orv::testing::UseMapping(dc, m);
    Card c{dc, m};
    dc.SetBkMode(TRANSPARENT);
    CFont title, small;
    ArialFont(title, -24, 0, CLIP_DEFAULT_PRECIS, FW_BOLD);
    ArialFont(small, -14);
    CFont* oldFont = dc.SelectObject(&title);
    dc.SelectStockObject(NULL_BRUSH);
    const CRect frame = c.R(0, 0, 800, 600);
    dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    c.Text(10, 8, Title(m));
    dc.SelectObject(&small);

    // The logical axes from one point: +y points down or up.
    {
        CPen pen(PS_SOLID, 2, RGB(0, 0, 160));
        CPen* old = dc.SelectObject(&pen);
        const CPoint o = c.P(620, 520);
        dc.MoveTo(o.x, o.y);
        dc.LineTo(o.x + 50, o.y);
        dc.MoveTo(o.x, o.y);
        dc.LineTo(o.x, o.y + 50);
        dc.TextOut(o.x + 54, o.y, "+x");
        dc.TextOut(o.x, o.y + 54, "+y");
        dc.SelectObject(old);
    }

    // Arcs, with the polar diagram's points (y up): counter-clockwise on the
    // device from the first ray to the second.
    {
        CPen bold(PS_SOLID, 2, kBlack);
        CPen* old = dc.SelectObject(&bold);
        const CPoint o = c.P(120, 140);
        dc.Arc(o.x - 60, o.y - 60, o.x + 61, o.y + 61, o.x + 30, o.y - 52, o.x + 30, o.y + 52);
        dc.Arc(o.x - 60, o.y - 60, o.x + 61, o.y + 61, o.x - 30, o.y + 52, o.x - 30, o.y - 52);
        CPen thin(PS_SOLID, 0, RGB(120, 120, 120));
        dc.SelectObject(&thin);
        dc.Ellipse(o.x - 30, o.y - 30, o.x + 31, o.y + 31);
        c.Text(40, 210, "Arc (30,-52) to (30,52)");
        dc.SelectObject(old);
    }

    // Fill modes of one star.
    {
        CBrush red(RGB(230, 60, 60));
        CBrush* old = dc.SelectObject(&red);
        for (const int mode : {ALTERNATE, WINDING}) {
            const int x0 = mode == ALTERNATE ? 20 : 130;
            const CPoint star[5] = {c.P(x0 + 45, 240), c.P(x0 + 71, 321), c.P(x0 + 2, 271),
                                    c.P(x0 + 88, 271), c.P(x0 + 19, 321)};
            dc.SetPolyFillMode(mode);
            dc.Polygon(star, 5);
            c.Text(x0 + 10, 325, mode == ALTERNATE ? "alternate" : "winding");
        }
        dc.SelectObject(old);
    }

    // A clip region with a hole, filled; then framed.
    {
        CPoint outer[4] = {c.P(20, 360), c.P(220, 360), c.P(220, 470), c.P(20, 470)};
        CPoint inner[3] = {c.P(90, 385), c.P(150, 385), c.P(120, 450)};
        CRgn logicalOuter, logicalInner, logicalRing;
        logicalOuter.CreatePolygonRgn(outer, 4, WINDING);
        logicalInner.CreatePolygonRgn(inner, 3, WINDING);
        logicalRing.CreateRectRgn(0, 0, 0, 0);
        logicalRing.CombineRgn(&logicalOuter, &logicalInner, RGN_DIFF);
        dc.LPtoDP(outer, 4);
        dc.LPtoDP(inner, 3);
        CRgn a, b, ring;
        a.CreatePolygonRgn(outer, 4, WINDING);
        b.CreatePolygonRgn(inner, 3, WINDING);
        ring.CreateRectRgn(0, 0, 0, 0);
        ring.CombineRgn(&a, &b, RGN_DIFF);
        dc.SaveDC();
        dc.SelectClipRgn(&ring);
        const CRect all = c.R(0, 340, 240, 490);
        dc.FillSolidRect(all, RGB(120, 200, 120));
        dc.RestoreDC(-1);
        CBrush black(kBlack);
        dc.FrameRgn(&logicalRing, &black, 3, 3);
        c.Text(20, 475, "clip: polygon minus triangle");
    }

    // Escapement, counter-clockwise on the device, with and without
    // CLIP_LH_ANGLES.
    for (const BYTE clip : {CLIP_DEFAULT_PRECIS, CLIP_LH_ANGLES}) {
        const int cy = clip ? 440 : 200;
        const CPoint o = c.P(400, cy);
        CPen grey(PS_SOLID, 0, RGB(160, 160, 160));
        CPen* old = dc.SelectObject(&grey);
        dc.MoveTo(o.x - 120, o.y);
        dc.LineTo(o.x + 121, o.y);
        dc.MoveTo(o.x, o.y - 120);
        dc.LineTo(o.x, o.y + 121);
        dc.SelectObject(old);
        c.Text(290, cy - 125, clip ? "CLIP_LH_ANGLES" : "default clipping");
        for (const int escapement : {0, 450, 900, 1800, 2700}) {
            CFont font;
            ArialFont(font, -18, escapement, clip);
            CFont* before = dc.SelectObject(&font);
            char text[32];
            std::snprintf(text, sizeof text, "esc %d", escapement);
            dc.SetTextColor(escapement == 0 ? RGB(200, 0, 0) : kBlack);
            dc.TextOut(o.x, o.y, text);
            dc.SelectObject(before);
        }
        dc.SetTextColor(kBlack);
    }

    // Pens: each style at the thinnest width and 3 units wide.
    {
        const int styles[4] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
        const char* names[4] = {"solid", "dash", "dot", "dash-dot"};
        for (int i = 0; i < 4; ++i)
            for (int w = 0; w < 2; ++w) {
                const int y = 60 + (i * 2 + w) * 16;
                CPen pen(styles[i], w ? 3 : 0, RGB(0, 90, 170));
                CPen* old = dc.SelectObject(&pen);
                c.Line(640, y, 790, y);
                dc.SelectObject(old);
                char label[32];
                std::snprintf(label, sizeof label, "%s %s", names[i], w ? "3" : "0");
                c.Text(560, y - 8, label);
            }
        // A wide pen's dot.
        CPen wide(PS_SOLID, 9, kBlack);
        CPen* old = dc.SelectObject(&wide);
        c.Line(600, 205, 600, 205);
        dc.SelectObject(old);
        c.Text(615, 197, "dot of a 9-wide pen");
    }

    // Aligned text in boxes.
    {
        CPen thin(PS_SOLID, 0, RGB(160, 160, 160));
        CPen* old = dc.SelectObject(&thin);
        for (int i = 0; i < 2; ++i) {
            CRect box = c.R(560, 230 + i * 40, 790, 262 + i * 40);
            dc.Rectangle(box.left, box.top, box.right, box.bottom);
            dc.DrawText(i == 0 ? "DT_CENTER" : "DT_RIGHT", &box,
                        (i == 0 ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
        }
        dc.SelectObject(old);
    }

    // XOR: two overlapping bars; their overlap shows the background again
    // where both inverted it (raster surfaces only).
    {
        CBrush fill(RGB(0, 0, 0));
        CPen none(PS_NULL, 0, kBlack);
        CBrush* oldBrush = dc.SelectObject(&fill);
        CPen* oldPen = dc.SelectObject(&none);
        const int oldRop = dc.SetROP2(R2_NOTXORPEN);
        const CRect a = c.R(560, 340, 700, 380), b = c.R(640, 360, 790, 400);
        dc.Rectangle(a.left, a.top, a.right, a.bottom);
        dc.Rectangle(b.left, b.top, b.right, b.bottom);
        dc.SetROP2(oldRop);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        c.Text(560, 405, "R2_NOTXORPEN bars");
    }
    dc.SelectObject(oldFont);
}

struct CardCase {
    const char* name;
    Mapping mapping;
    int pngDpi;
    int pdfDpi;
    CSize pdfPage; // 0.1 mm
};

class TestCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(TestCard, IsWrittenAsPngAndPdf) {
    const CardCase& c = GetParam();
    std::filesystem::create_directories(ORV_PLATFORM_TEST_OUTPUT);
    const std::string base = std::string(ORV_PLATFORM_TEST_OUTPUT) + "/test_card_" + c.name;

    CImageDC image(800, 600, c.pngDpi);
    DrawTestCard(image, c.mapping);
    image.SetMapMode(MM_TEXT);
    // The frame runs along the image's edges in every mapping.
    for (const CPoint corner : {CPoint(0, 0), CPoint(799, 0), CPoint(0, 599), CPoint(799, 599)})
        EXPECT_EQ(image.GetPixel(corner.x, corner.y), kBlack) << corner.x << "," << corner.y;
    EXPECT_EQ(image.GetPixel(400, 1), RGB(255, 255, 255));
    EXPECT_TRUE(image.SavePng((base + ".png").c_str()));
    EXPECT_MATCHES_REFERENCE(base + ".png");

    const std::string pdfPath = base + ".pdf";
    {
        CPdfDC pdf(pdfPath.c_str(), c.pdfPage.cx, c.pdfPage.cy, c.pdfDpi);
        DrawTestCard(pdf, c.mapping);
        EXPECT_TRUE(pdf.EndDoc());
    }
    std::ifstream file(pdfPath, std::ios::binary);
    ASSERT_TRUE(file);
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(std::filesystem::file_size(pdfPath), 2000u);
}

// PNGs at a pixel a unit; PDFs of the card's size, at printer resolution
// for the metric mappings.
INSTANTIATE_TEST_SUITE_P(
    Mappings, TestCard,
    ::testing::Values(CardCase{"mm_text", Mapping::Text, 96, 96, {2117, 1588}},
                      CardCase{"mm_lometric", Mapping::LoMetric, 254, 600, {800, 600}},
                      CardCase{"report", Mapping::Report, 254, 600, {800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
