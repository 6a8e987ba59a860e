// Surfaces of device contexts: a window's client DC outside a paint (XOR
// marks shown at once), scrolling a window's picture, the paint's update
// region as clip, the picture DC whose copy goes to the clipboard, and what
// each kind of surface refuses.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "platform/metafile_dc.h"
#include "platform/qt/window_impl.h"
#include "platform/rgn.h"
#include "platform/surface_dc.h"
#include "platform/testing/reference_picture.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/stand_in_fixture.h"
#include "platform/wnd.h"

namespace {

// Draws on windows, images, pictures and PDFs through device contexts and reads single pixels back
// to see what landed. Stripe gives each row used here its own colour, so a pixel tells which row
// it came from, and the window's paint counter tells a new paint from mere drawing or scrolling.
// Shown() turns the window into an image and At() turns a pixel into a COLORREF. The picture test
// follows one drawing from recording through closing, copying and the clipboard to PNG and SVG.
COLORREF Stripe(int y) {
    return RGB((y * 7) % 256, (y * 3) % 256, 128);
}

// A window that paints stripes by its scroll position and marks its top
// left corner red on the first paint and green on later ones.
class StripedView : public CWnd {
public:
    // OnPaint reads it before raising it: zero gives the red corner, a later count the green one.
    int paints = 0;
    // Row y is painted as Stripe(y + scrolled). Changing the value shows nothing until rows are
    // painted again.
    int scrolled = 0;

    void Create() {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "",
                 WS_POPUP | WS_VISIBLE, CRect(0, 0, 160, 120), nullptr, 0);
    }
    QImage Shown() const { return m_hWnd->widget->grab().toImage(); }

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        // The loop draws the full height whatever needs painting and leaves it to the paint DC's
        // clip to hold back the rest.
        for (int y = 0; y < 120; ++y)
            dc.FillSolidRect(CRect(0, y, 160, y + 1), Stripe(y + scrolled));
        dc.FillSolidRect(CRect(0, 0, 10, 10), paints == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0));
        ++paints;
    }
};

// Drops alpha, so that a pixel compares directly with an RGB() value.
COLORREF At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

TEST(DcWindow, NotXorTwiceOnAClientDcOutsideAPaintRestoresEveryPixel) {
    StripedView view;
    view.Create();
    const QImage before = view.Shown();
    // Taking the image above made the first paint happen, so the corner is red in before.
    ASSERT_EQ(view.paints, 1);
    auto xorMarks = [&](CDC* dc) {
        // With a black pen the result is NOT (0 XOR pixel), the pixel's inverse, and a second
        // identical pass inverts it back. Both passes must therefore draw the same shapes with the
        // same pen.
        dc->SetROP2(R2_NOTXORPEN);
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        dc->SelectObject(&pen);
        dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(20, 20, 120, 90);
        dc->MoveTo(0, 0);
        dc->LineTo(159, 119);
    };
    CDC* dc = view.GetDC();
    ASSERT_NE(dc, nullptr);
    xorMarks(dc);
    view.ReleaseDC(dc);
    const QImage marked = view.Shown();
    EXPECT_EQ(view.paints, 1) << "the marks show without a paint";
    EXPECT_NE(marked, before);
    // (70, 20) is on the top edge and clear of the diagonal, which passes near y = 52 at x = 70,
    // so it is inverted once. Stripe(20) is (140, 60, 128) and becomes (115, 195, 127). The mask
    // clears the top byte, which ~ sets and a COLORREF from RGB() has at zero.
    EXPECT_EQ(At(marked, 70, 20), ~Stripe(20) & 0xFFFFFF) << "the rectangle's edge, inverted";
    {
        // The scope ends this DC before the window is read again.
        CClientDC client(&view);
        xorMarks(&client);
    }
    EXPECT_EQ(view.Shown(), before);
    // Invalidating paints the whole window again.
    view.Invalidate();
    const QImage repainted = view.Shown();
    EXPECT_EQ(view.paints, 2);
    EXPECT_EQ(At(repainted, 5, 5), RGB(0, 255, 0));
    view.DestroyWindow();
}

TEST(DcWindow, ScrollWindowMovesThePictureAndPaintsOnlyWhatComesIntoView) {
    StripedView view;
    view.Create();
    view.Shown();
    // Set before the window is painted again, so that the uncovered band uses the new offset and
    // continues the moved stripes.
    view.scrolled = 10;
    // Moves the picture up 10 rows: old row 10 becomes row 0, the red mark in rows 0 to 9 leaves
    // at the top, and rows 110 to 119 need painting.
    view.ScrollWindow(0, -10);
    const QImage shown = view.Shown();
    EXPECT_EQ(view.paints, 2);
    // Row 109 is the last moved one, formerly row 119, and row 110 the first painted one, as
    // Stripe(120). Column 80 keeps clear of the corner mark.
    for (const int y : {0, 5, 50, 109, 110, 119})
        EXPECT_EQ(At(shown, 80, y), Stripe(y + 10)) << y;
    // The second paint was clipped to the bottom band: its green corner mark
    // did not reach the top, where the moved stripes stay.
    EXPECT_EQ(At(shown, 5, 5), Stripe(15));
    view.DestroyWindow();
}

TEST(DcWindow, MeasuringThroughAClientDcChangesNothing) {
    StripedView view;
    view.Create();
    const QImage before = view.Shown();
    CDC* dc = view.GetDC();
    EXPECT_GT(dc->GetTextExtent("Lux").cx, 0);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 160);
    // GetDeviceCaps answers -1 for a device with more than 8 bits per pixel.
    EXPECT_EQ(dc->GetDeviceCaps(NUMCOLORS), -1);
    view.ReleaseDC(dc);
    EXPECT_EQ(view.Shown(), before);
    EXPECT_EQ(view.paints, 1);
    view.DestroyWindow();
}

TEST(DcWindow, AClientDcShowsItsDrawingOverAWindowThatDoesNotPaintItself) {
    CDialog dialog;
    ShowModeless(dialog, 720);
    CWnd* edit = dialog.GetDlgItem(722);
    ASSERT_NE(edit, nullptr);
    const COLORREF before = orv::testing::WindowPixel(edit, 20, 20);
    {
        // Measuring alone shows nothing.
        CClientDC dc(edit);
        EXPECT_GT(dc.GetTextExtent("Candela").cx, 0);
    }
    orv::testing::ProcessEvents();
    EXPECT_EQ(orv::testing::WindowPixel(edit, 20, 20), before);
    {
        // As a diagram page draws into its group box: clipped, y up.
        CClientDC dc(edit);
        CRgn clip;
        // Clip regions are in device pixels, so the mapping set afterwards does not change this
        // one: (20, 20) lies inside it, (60, 20) outside.
        clip.CreateRectRgn(0, 0, 40, 30);
        dc.SelectClipRgn(&clip);
        dc.SetMapMode(MM_LOMETRIC);
        CPoint corner(0, 0);
        dc.DPtoLP(&corner);
        // 2000 units are 200 mm, far past both probed pixels, so only the clip keeps (60, 20) as
        // it was. With y up, the bottom is the smaller y.
        dc.FillSolidRect(CRect(corner.x, corner.y, corner.x + 2000, corner.y - 2000),
                         RGB(255, 0, 0));
    }
    orv::testing::ProcessEvents();
    EXPECT_EQ(orv::testing::WindowPixel(edit, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(orv::testing::WindowPixel(edit, 60, 20), before) << "outside the clip";
    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    EXPECT_TRUE(orv::testing::SaveWindowImage(&dialog, ORV_PLATFORM_TEST_OUTPUT "/client_dc.png"));
    EXPECT_MATCHES_REFERENCE(ORV_PLATFORM_TEST_OUTPUT "/client_dc.png");
    dialog.DestroyWindow();
}

TEST(DcPicture, ACopyPutsSvgAndPngOnTheClipboard) {
    CImageDC ref(240, 120, 96);
    CMetaFileDC picture;
    // Two strings, each ended by a null, with the literal's own null closing the list. The first
    // becomes the SVG's title, the second its description.
    static const char kDescription[] = "Orvalite\0Plan view\0";
    ASSERT_TRUE(picture.CreateEnhanced(&ref, nullptr, nullptr, kDescription));
    EXPECT_FALSE(picture.IsPrinting());
    picture.FillSolidRect(CRect(0, 0, 240, 120), RGB(255, 255, 255));
    CPen pen(PS_SOLID, 4, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    picture.SelectObject(&pen);
    picture.SelectObject(&brush);
    picture.Rectangle(20, 20, 100, 100);
    picture.SetROP2(R2_NOTXORPEN);
    picture.Ellipse(120, 20, 220, 100);
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    picture.SelectObject(&font);
    picture.SetBkMode(TRANSPARENT);
    picture.TextOut(130, 50, "Lux");
    HENHMETAFILE closed = picture.CloseEnhanced();
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(picture.CloseEnhanced(), nullptr) << "closed once";
    // The clipboard gets a copy, so closed stays with the test and can still be read and deleted
    // at the end.
    HENHMETAFILE copy = CopyEnhMetaFile(closed, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, copy), nullptr) << "the clipboard is not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    // The refused call above left copy with the caller, so it can be offered again. Once accepted
    // it belongs to the clipboard and must not be deleted here.
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, copy), copy);
    EXPECT_TRUE(CloseClipboard());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("<title>Orvalite</title>"));
    EXPECT_TRUE(svg.contains("<desc>Plan view</desc>"));
    ASSERT_TRUE(data->hasImage());
    EXPECT_TRUE(data->formats().contains(QStringLiteral("image/png")));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(image.size(), QSize(240, 120));
    EXPECT_EQ(At(image, 60, 60), RGB(0, 0, 255)) << "the filled rectangle";
    EXPECT_EQ(At(image, 20, 60), RGB(255, 0, 0)) << "its edge";
    // The point is 20 above the ellipse's centre (170, 60) and above the text, which starts at y =
    // 50.
    EXPECT_EQ(At(image, 170, 40), RGB(0, 0, 255)) << "no XOR on a picture: the ellipse is filled";

    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    const QString out = QStringLiteral(ORV_PLATFORM_TEST_OUTPUT "/clipboard_picture");
    QFile svgFile(out + QStringLiteral(".svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::WriteOnly));
    svgFile.write(svg);
    EXPECT_TRUE(image.save(out + QStringLiteral(".png")));
    // The SVG draws the same picture.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage fromSvg(240, 120, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs a background before the SVG is drawn on it.
    fromSvg.fill(Qt::white);
    QPainter painter(&fromSvg);
    // Without bounds the drawing is fitted to the whole image, which has the picture's size, so
    // the same points can be probed.
    renderer.render(&painter);
    painter.end();
    EXPECT_TRUE(fromSvg.save(out + QStringLiteral("_svg.png")));
    EXPECT_EQ(At(fromSvg, 60, 60), RGB(0, 0, 255));
    EXPECT_EQ(At(fromSvg, 20, 60), RGB(255, 0, 0));
    const CString png = PicturePng(closed);
    // A PNG starts with the byte 0x89, then these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_TRUE(DeleteEnhMetaFile(closed));
}

// Every DC's surface answers every call; what only another kind of surface
// does (a PNG of an image, a PDF's pages, a picture's end) is refused, not
// done on what the surface happens to hold.
TEST(DcSurface, ASurfaceRefusesWhatOnlyAnotherKindOfSurfaceDoes) {
    QDir().mkpath(QStringLiteral(ORV_PLATFORM_TEST_OUTPUT));
    const std::string out = ORV_PLATFORM_TEST_OUTPUT;
    CImageDC image(20, 10);
    // An A4 page in units of 0.1 mm, at 150 dpi.
    CPdfDC pdf((out + "/surface_kinds.pdf").c_str(), 2100, 2970, 150);
    CImageDC ref(20, 10);
    CMetaFileDC picture;
    ASSERT_TRUE(picture.CreateEnhanced(&ref, nullptr, nullptr, nullptr));

    EXPECT_FALSE(image.GetSurface()->NewPdfPage());
    EXPECT_FALSE(image.GetSurface()->EndPdf());
    EXPECT_EQ(image.GetSurface()->EndPicture(), nullptr);
    EXPECT_FALSE(pdf.GetSurface()->SavePng((out + "/surface_kinds_pdf.png").c_str()));
    EXPECT_EQ(pdf.GetSurface()->EndPicture(), nullptr) << "the PDF writer is not a picture";
    EXPECT_FALSE(picture.GetSurface()->NewPdfPage());
    EXPECT_FALSE(picture.GetSurface()->SavePng((out + "/surface_kinds_picture.png").c_str()));
    EXPECT_EQ(image.StartDoc("no job"), SP_ERROR);

    // Each does its own.
    EXPECT_TRUE(image.SavePng((out + "/surface_kinds.png").c_str()));
    EXPECT_TRUE(pdf.NewPage());
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_FALSE(pdf.EndDoc()) << "ended once";
    HENHMETAFILE closed = picture.CloseEnhanced();
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(DeleteEnhMetaFile(closed));
}

} // namespace
