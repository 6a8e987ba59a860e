//-----------------------------------------------------------------------------
// Device contexts over a Qt painter (private to platform/). The painter
// works in device pixels with no transform of its own (a preview's alone
// scales the printer's pixels to the screen): the DC maps logical units
// itself, so text is never mirrored and pixel rules hold.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/bitmap.h"
#include "platform/backend/dc.h"
#include "platform/backend/rgn.h"
#include "platform/qt/logical_text.h"

class QPaintDevice;
class QPdfWriter;
class QWidget;

struct CFont::Impl {
    QFont font;
    // A font made from a LOGFONT: sized in logical units when selected.
    bool logical = false;
    LOGFONT request;
};

struct CBitmap::Impl {
    std::shared_ptr<QImage> image;
};

struct OrvCursor {
    Qt::CursorShape shape;
};

struct OrvIcon {
    QImage image;
};

struct CRgn::Impl {
    QRegion region;
};

// What SaveDC keeps.
struct DcState {
    int mapMode = MM_TEXT;
    QPoint windowOrg;
    QPoint viewportOrg;
    QSize windowExt{1, 1};
    QSize viewportExt{1, 1};
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int fillMode = ALTERNATE;
    // The selected objects as the caller knows them, and what the DC draws with.
    CPen* pen = nullptr;
    int penStyle = PS_SOLID;
    int penWidth = 0;
    COLORREF penColor = RGB(0, 0, 0);
    CBrush* brush = nullptr;
    COLORREF brushColor = RGB(255, 255, 255);
    bool brushHollow = false;
    CFont* font = nullptr;
    bool fontLogical = false;
    LOGFONT fontRequest;
    QFont windowFont;
    CBitmap* bitmap = nullptr;
    std::optional<QRegion> clip;
    int stretchMode = BLACKONWHITE;
    CPalette* palette = nullptr;
    CPoint position;
};

// The printer and job of a printer DC (printer.cpp).
struct PrintJob;

namespace orv::backend {

// The surface of every DC: an image, a window's picture, a printer, PDF
// pages or a recorded picture, drawn on by a painter.
class PainterDc final : public DcSurface {
public:
    // Whatever the surface needs kept alive (a PDF writer, a picture); it
    // goes after the painter.
    std::shared_ptr<void> keep;
    // The raster surface, shared with a bitmap or a window's backing image.
    std::shared_ptr<QImage> image;
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    QPaintDevice* device = nullptr;
    QWidget* widget = nullptr;
    QSize size{1, 1};
    int dpiX = 96;
    int dpiY = 96;
    int numColors = -1;
    bool printing = false;
    // XOR and the other raster modes work on raster surfaces only.
    bool raster = true;
    // Clip regions are in the pixels of the painter's device, not of the
    // DC's (a preview: screen pixels, as PrinterDPtoScreenDP gives them).
    bool clipOnScreen = false;
    // A preview draws with a transform of its own on the screen's painter,
    // which gets its state back when the surface goes.
    bool restoresPainter = false;
    // The system's clip (a paint's update region), under the DC's own.
    std::optional<QRegion> systemClip;
    // A printer DC's printer and job; null on other DCs.
    std::shared_ptr<PrintJob> job;
    // The writer of a PDF surface (held by keep); null on others.
    QPdfWriter* pdf = nullptr;
    // A picture is being recorded (held by keep).
    bool recordsPicture = false;
    // Something was drawn; runs when the DC goes (a window shows it).
    bool touched = false;
    std::function<void(PainterDc&)> onRelease;

    DcState s;
    std::vector<DcState> saved;

    // Derived from the state.
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool identity = true;
    QFont deviceFont;
    int escapement = 0;
    QPen qpen;
    // The painter holds qpen, the brush and the raster mode.
    bool ready = false;

    PainterDc();
    ~PainterDc() override;
    // Draws on the image from now on (a new painter); the state stays.
    void BindImage(std::shared_ptr<QImage> surface, int dpi);
    // Draws with painter on device (both the caller's).
    void BindPainter(QPainter* p, QPaintDevice* d);
    void SetDefaults();
    // The defaults and the state derived from them, on a new DC's surface.
    void StartState();
    // Recomputes scales, the device font and the pen after a state change.
    void Refresh();
    // Rebuilds the pen (after selecting one or a raster mode).
    void RefreshPen();
    void ApplyClip();
    QPoint ToDevice(int x, int y) const;
    QPoint ToLogical(const QPoint& p) const;
    // The device pixels a logical rectangle covers, normalised.
    QRect DeviceRect(const CRect& r) const;
    QRegion DeviceRegion(const QRegion& logical) const;
    QPolygon DevicePolygon(const CPoint* points, int count) const;
    // Sets pen, brush and raster mode on the painter for a figure.
    void Prepare();
    // A line with the prepared pen, without its last pixel.
    void DrawLine(const QPoint& a, const QPoint& b);
    // A line of no length with the prepared pen: a wide pen's dot.
    void DrawDot(const QPoint& at);
    // Sets the painter up for plain copying (fills, text, blits).
    void PrepareCopy();
    int PenPixels() const;
    // The selected font measured in logical units the same on every
    // device (a LOGFONT with a height, y-down mapping), else null.
    // The measures are made when first asked for.
    const orv::backend::LogicalText* Logical() const;
    mutable std::optional<orv::backend::LogicalText> logicalText;
    mutable bool logicalTextValid = false;

    int GetDeviceCaps(int index) const override;
    BOOL IsPrinting() const override;
    int SetMapMode(int mode) override;
    int GetMapMode() const override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint OffsetWindowOrg(int dx, int dy) override;
    CPoint GetWindowOrg() const override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint GetViewportOrg() const override;
    void DPtoLP(CPoint* points, int count) const override;
    void DPtoLP(CRect* rect) const override;
    void DPtoLP(CSize* size) const override;
    void LPtoDP(CPoint* points, int count) const override;
    void LPtoDP(CRect* rect) const override;
    void LPtoDP(CSize* size) const override;
    int SaveDC() override;
    BOOL RestoreDC(int saved) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF GetTextColor() const override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    UINT SetTextAlign(UINT align) override;
    UINT GetTextAlign() const override;
    int SetROP2(int mode) override;
    int GetROP2() const override;
    int SetPolyFillMode(int mode) override;
    int GetPolyFillMode() const override;
    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    CFont* SelectObject(CFont* font) override;
    CBitmap* SelectObject(CBitmap* bitmap) override;
    CGdiObject* SelectStockObject(int index) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    void FillRect(const CRect& rect, CBrush* brush) override;
    void FrameRect(const CRect& rect, CBrush* brush) override;
    BOOL DrawEdge(CRect* rect, UINT edge, UINT flags) override;
    BOOL DrawFrameControl(CRect* rect, UINT type, UINT state) override;
    void DrawFocusRect(const CRect* rect) override;
    CPoint MoveTo(int x, int y) override;
    BOOL LineTo(int x, int y) override;
    BOOL Polyline(const CPoint* points, int count) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    BOOL Polygon(const CPoint* points, int count) override;
    int SelectClipRgn(CRgn* region) override;
    int ExtSelectClipRgn(CRgn* region, int mode) override;
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height) override;
    BOOL PtVisible(int x, int y) const override;
    BOOL RectVisible(const CRect* rect) const override;
    BOOL BitBlt(int x, int y, int w, int h, DcSurface* source, int sx, int sy, DWORD rop) override;
    int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                      const BITMAPINFO* info, UINT usage, DWORD rop) override;
    int SetStretchBltMode(int mode) override;
    int GetStretchBltMode() const override;
    CPalette* SelectPalette(CPalette* palette) override;
    UINT RealizePalette() override;
    BOOL DrawIcon(int x, int y, HICON icon) override;
    COLORREF GetPixel(int x, int y) const override;
    BOOL TextOut(int x, int y, const CString& text) override;
    int DrawText(const CString& text, CRect* rect, UINT format) override;
    CSize GetTextExtent(const CString& text) const override;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const override;
    int StartDoc(const DOCINFO* info) override;
    int StartPage() override;
    int EndPage(CDC* dc) override;
    int EndDoc(std::vector<uint8_t>* bytes) override;
    CString DocumentFile() const override;
    int AbortDoc() override;
    int SetAbortProc(ABORTPROC proc) override;
    BOOL SavePng(const char* path) const override;
    BOOL LoadPng(const CString& bytes) override;
    BOOL NewPdfPage() override;
    BOOL EndPdf() override;
    BOOL StartPicture(const CDC* ref, const CRect* bounds, const char* description) override;
    HENHMETAFILE EndPicture() override;
};

// The surface of dc (every DC's is a PainterDc).
inline PainterDc* PainterOf(const CDC* dc) {
    return static_cast<PainterDc*>(dc->GetSurface());
}

} // namespace orv::backend

namespace orv::backend {
// A device context drawing with painter on widget (both stay the caller's).
std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget);
std::unique_ptr<PainterDc> ClientImpl(OrvWindow* w);
// A DC like the window's whose drawing stays off screen (for measuring).
std::unique_ptr<PainterDc> OffscreenImpl(OrvWindow* w);
// Asks the parent of an owner-drawn control to draw it (WM_DRAWITEM).
void OwnerDraw(OrvWindow* w, QWidget* widget, UINT controlType, UINT state);
// Shows a window that paints itself: its invalid parts are painted first
// (background if asked, then WM_PAINT, clipped to them) on its backing image, which
// then goes to painter. A CPaintDC of the window made meanwhile draws there.
void PaintWindow(OrvWindow* w, QPainter* painter);
QColor ToColor(COLORREF c);
COLORREF FromColor(const QColor& c);
inline QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
} // namespace orv::backend
