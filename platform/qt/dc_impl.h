//-----------------------------------------------------------------------------
// Device contexts over a Qt painter (private to platform/). The painter
// works in device pixels with no transform of its own (a preview's alone
// scales the printer's pixels to the screen): the DC maps logical units
// itself, so text is never mirrored and pixel rules hold.
//-----------------------------------------------------------------------------
#pragma once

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

struct CDC::Impl {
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
    // The system's clip (a paint's update region), under the DC's own.
    std::optional<QRegion> systemClip;
    // A printer DC's printer and job; null on other DCs.
    std::shared_ptr<PrintJob> job;
    // Something was drawn; runs when the DC goes (a window shows it).
    bool touched = false;
    std::function<void(CDC::Impl&)> onRelease;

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

    Impl();
    ~Impl();
    // Draws on the image from now on (a new painter); the state stays.
    void BindImage(std::shared_ptr<QImage> surface, int dpi);
    // Draws with painter on device (both the caller's).
    void BindPainter(QPainter* p, QPaintDevice* d);
    void SetDefaults();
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
    // Sets the painter up for plain copying (fills, text, blits).
    void PrepareCopy();
    int PenPixels() const;
    // The selected font measured in logical units the same on every
    // device (a LOGFONT with a height, y-down mapping), else null.
    const orv::qt::LogicalText* Logical();
    std::optional<orv::qt::LogicalText> logicalText;
    bool logicalTextValid = false;
};

namespace orv::qt {
// A device context drawing with painter on widget (both stay the caller's).
std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget);
std::unique_ptr<CDC::Impl> ClientImpl(OrvWindow* w);
// A DC like the window's whose drawing stays off screen (for measuring).
std::unique_ptr<CDC::Impl> OffscreenImpl(OrvWindow* w);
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
} // namespace orv::qt
