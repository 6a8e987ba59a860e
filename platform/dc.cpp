//-----------------------------------------------------------------------------
// CDC over a Qt painter. The painter draws in device pixels without a
// transform; the DC maps logical units itself (rounding to the nearest
// pixel), so a rectangle covers [left, right) x [top, bottom) of the device
// in every mapping, a line leaves out its last pixel, text keeps its cell's
// top-left corner at the given point and is never mirrored, and escapement
// and arcs run counter-clockwise as seen on the device.
//-----------------------------------------------------------------------------
#include "platform/dc.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <QtMath>
#include <cmath>
#include <cstring>

#include "platform/qt/dc_impl.h"
#include "platform/qt/natives.h"
#include "platform/qt/window_impl.h"

using orv::qt::FromColor;
using orv::qt::ToColor;

namespace {

QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The stock objects; the DC starts with the black pen and the white brush.
CPen& StockPen(int index) {
    static CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    static CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    static CPen none(PS_NULL, 0, RGB(0, 0, 0));
    return index == WHITE_PEN ? white : index == NULL_PEN ? none : black;
}

CBrush& StockBrush(int index) {
    static CBrush white(RGB(255, 255, 255));
    static CBrush light(RGB(192, 192, 192));
    static CBrush gray(RGB(128, 128, 128));
    static CBrush black(RGB(0, 0, 0));
    static CBrush hollow;
    hollow.m_hollow = true;
    switch (index) {
    case LTGRAY_BRUSH:
        return light;
    case GRAY_BRUSH:
        return gray;
    case BLACK_BRUSH:
        return black;
    case NULL_BRUSH:
        return hollow;
    default:
        return white;
    }
}

// "Arial" is drawn with the metric-compatible Liberation Sans.
void EnsureFontSubstitutes() {
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

// Em height per cell height (ascent + descent) of a family, measured once.
double EmPerCell(const QFont& font) {
    static QHash<QString, double> cache;
    const QString key = font.family() + QString::number(font.weight()) +
                        (font.italic() ? QStringLiteral("i") : QString());
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QFont probe = font;
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
    cache.insert(key, ratio);
    return ratio;
}

// The Qt font of a LOGFONT at scale device pixels per logical unit.
QFont DeviceFont(const LOGFONT& lf, double scale, int dpi) {
    EnsureFontSubstitutes();
    const char* face = lf.lfFaceName[0] ? lf.lfFaceName : "Arial";
    QFont font(QString::fromLatin1(face));
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    double em;
    if (lf.lfHeight < 0)
        em = -lf.lfHeight * scale;
    else if (lf.lfHeight > 0)
        em = lf.lfHeight * scale * EmPerCell(font);
    else
        em = dpi * 12.0 / 72.0; // the default: 12 points
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    return font;
}

// Dash patterns in pen widths; a one-pixel pen takes them three times
// longer so that the dashes stay visible.
QList<qreal> DashPattern(int style, int pixels) {
    const qreal k = pixels <= 1 ? 3 : 1;
    switch (style) {
    case PS_DASH:
        return {4 * k, 2 * k};
    case PS_DOT:
        return {1 * k, 1 * k};
    default:
        return {4 * k, 2 * k, 1 * k, 2 * k};
    }
}

} // namespace

namespace orv::qt {

QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace orv::qt

//-----------------------------------------------------------------------------
// Objects
//-----------------------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    m_width = std::max(0, width);
    m_color = color;
    return TRUE;
}

BOOL CPen::DeleteObject() {
    return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_color = color;
    m_hollow = false;
    return TRUE;
}

BOOL CBrush::DeleteObject() {
    m_color = RGB(255, 255, 255);
    m_hollow = false;
    return TRUE;
}

CFont::CFont() : m_impl(std::make_unique<Impl>()) {}

CFont::~CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return FALSE;
    m_impl->logical = true;
    m_impl->request = *font;
    m_impl->request.lfFaceName[sizeof(font->lfFaceName) - 1] = 0;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       const char* faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, sizeof(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::DeleteObject() {
    m_impl = std::make_unique<Impl>();
    return TRUE;
}

//-----------------------------------------------------------------------------
// The DC's state and mapping
//-----------------------------------------------------------------------------

CDC::Impl::Impl() = default;

CDC::Impl::~Impl() {
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
}

void CDC::Impl::SetDefaults() {
    s.pen = &StockPen(BLACK_PEN);
    s.penStyle = PS_SOLID;
    s.penWidth = 0;
    s.penColor = RGB(0, 0, 0);
    s.brush = &StockBrush(WHITE_BRUSH);
    s.brushColor = RGB(255, 255, 255);
    s.brushHollow = false;
    s.windowFont = widget ? widget->font() : QApplication::font();
    if (widget)
        s.textColor = FromColor(widget->palette().color(QPalette::WindowText));
}

void CDC::Impl::BindImage(std::shared_ptr<QImage> surface, int dpi) {
    if (ownPainter && ownPainter->isActive())
        ownPainter->end();
    image = std::move(surface);
    ownPainter = std::make_unique<QPainter>(image.get());
    painter = ownPainter.get();
    device = image.get();
    size = image->size();
    dpiX = dpiY = dpi;
    raster = true;
    ready = false;
    ApplyClip();
    Refresh();
}

void CDC::Impl::BindPainter(QPainter* p, QPaintDevice* d) {
    painter = p;
    device = d;
    size = d ? QSize(d->width(), d->height()) : QSize(1, 1);
    if (d) {
        dpiX = d->logicalDpiX();
        dpiY = d->logicalDpiY();
    }
    ready = false;
}

void CDC::Impl::Refresh() {
    switch (s.mapMode) {
    case MM_LOMETRIC:
        // 0.1 mm a unit, y up.
        scaleX = dpiX / 254.0;
        scaleY = -dpiY / 254.0;
        break;
    case MM_ANISOTROPIC:
        scaleX = s.windowExt.width() ? double(s.viewportExt.width()) / s.windowExt.width() : 1.0;
        scaleY = s.windowExt.height() ? double(s.viewportExt.height()) / s.windowExt.height() : 1.0;
        break;
    default:
        scaleX = scaleY = 1.0;
        break;
    }
    identity = scaleX == 1.0 && scaleY == 1.0 && s.windowOrg.isNull() && s.viewportOrg.isNull();
    logicalTextValid = false;
    if (s.fontLogical) {
        deviceFont = DeviceFont(s.fontRequest, std::abs(scaleY), dpiY);
        escapement = s.fontRequest.lfEscapement;
    } else {
        deviceFont = s.windowFont;
        escapement = 0;
    }
    RefreshPen();
}

void CDC::Impl::RefreshPen() {
    if (s.penStyle == PS_NULL) {
        qpen = QPen(Qt::NoPen);
    } else {
        const int pixels = PenPixels();
        const COLORREF color = s.rop2 == R2_NOTCOPYPEN ? (~s.penColor & 0xFFFFFF) : s.penColor;
        qpen = QPen(ToColor(color));
        qpen.setWidth(pixels);
        if (pixels <= 1) {
            qpen.setCapStyle(Qt::FlatCap);
            qpen.setJoinStyle(Qt::MiterJoin);
        } else if (s.penStyle == PS_SOLID) {
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        } else {
            qpen.setCapStyle(Qt::FlatCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        if (s.penStyle == PS_DASH || s.penStyle == PS_DOT || s.penStyle == PS_DASHDOT)
            qpen.setDashPattern(DashPattern(s.penStyle, pixels));
    }
    ready = false;
}

int CDC::Impl::PenPixels() const {
    if (s.penWidth <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::lround(s.penWidth * std::abs(scaleX))));
}

void CDC::Impl::ApplyClip() {
    if (!painter)
        return;
    std::optional<QRegion> clip = s.clip;
    if (systemClip)
        clip = clip ? clip->intersected(*systemClip) : *systemClip;
    const QTransform kept = painter->transform();
    if (clipOnScreen)
        painter->resetTransform();
    if (clip)
        painter->setClipRegion(*clip);
    else
        painter->setClipping(false);
    if (clipOnScreen)
        painter->setTransform(kept);
}

QPoint CDC::Impl::ToDevice(int x, int y) const {
    if (identity)
        return QPoint(x, y);
    return QPoint(static_cast<int>(std::lround((x - s.windowOrg.x()) * scaleX)) + s.viewportOrg.x(),
                  static_cast<int>(std::lround((y - s.windowOrg.y()) * scaleY)) +
                      s.viewportOrg.y());
}

QPoint CDC::Impl::ToLogical(const QPoint& p) const {
    if (identity)
        return p;
    return QPoint(
        static_cast<int>(std::lround((p.x() - s.viewportOrg.x()) / scaleX)) + s.windowOrg.x(),
        static_cast<int>(std::lround((p.y() - s.viewportOrg.y()) / scaleY)) + s.windowOrg.y());
}

QRect CDC::Impl::DeviceRect(const CRect& r) const {
    const QPoint a = ToDevice(r.left, r.top);
    const QPoint b = ToDevice(r.right, r.bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

QPolygon CDC::Impl::DevicePolygon(const CPoint* points, int count) const {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon[i] = ToDevice(points[i].x, points[i].y);
    return polygon;
}

QRegion CDC::Impl::DeviceRegion(const QRegion& logical) const {
    if (identity)
        return logical;
    QRegion device;
    for (const QRect& r : logical)
        device += DeviceRect(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    return device;
}

void CDC::Impl::Prepare() {
    touched = true;
    if (ready)
        return;
    painter->setPen(qpen);
    if (s.brushHollow) {
        painter->setBrush(Qt::NoBrush);
    } else {
        const COLORREF color = s.rop2 == R2_NOTCOPYPEN ? (~s.brushColor & 0xFFFFFF) : s.brushColor;
        painter->setBrush(ToColor(color));
    }
    painter->setCompositionMode(raster && s.rop2 == R2_NOTXORPEN
                                    ? QPainter::RasterOp_NotSourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    ready = true;
}

void CDC::Impl::DrawLine(const QPoint& a, const QPoint& b) {
    if (PenPixels() > 1) {
        painter->drawLine(a, b);
        return;
    }
    // A thin line covers its first pixel and leaves out its last. Qt's
    // thin lines cover the end with the smaller coordinate along the main
    // axis and leave out the other, so a line running towards smaller
    // coordinates is drawn from its end to its start, both moved one pixel
    // along the line: the same line, the same pixels, the ends swapped.
    const QPoint d = b - a;
    const int major = std::max(std::abs(d.x()), std::abs(d.y()));
    const bool backwards = std::abs(d.x()) >= std::abs(d.y()) ? d.x() < 0 : d.y() < 0;
    if (!backwards) {
        painter->drawLine(a, b);
        return;
    }
    const QPointF step = QPointF(-d) / major;
    painter->drawLine(QLineF(QPointF(b) + step, QPointF(a) + step));
}

const orv::qt::LogicalText* CDC::Impl::Logical() {
    if (!s.fontLogical || s.fontRequest.lfHeight == 0 || scaleY <= 0 || escapement % 3600 != 0)
        return nullptr;
    if (!logicalTextValid) {
        logicalText.emplace(s.fontRequest);
        logicalTextValid = true;
    }
    return &*logicalText;
}

void CDC::Impl::PrepareCopy() {
    touched = true;
    ready = false;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

//-----------------------------------------------------------------------------
// CDC
//-----------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
    m_impl->SetDefaults();
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    m_impl->BindImage(white, 96);
}

CDC::CDC(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->SetDefaults();
    m_impl->ApplyClip();
    m_impl->Refresh();
}

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC() {
    if (m_impl->onRelease) {
        if (m_impl->ownPainter && m_impl->ownPainter->isActive())
            m_impl->ownPainter->end();
        m_impl->onRelease(*m_impl);
    }
}

BOOL CDC::CreateCompatibleDC(CDC* ref) {
    const int dpi = ref ? ref->m_impl->dpiX : 96;
    auto impl = std::make_unique<Impl>();
    impl->numColors = ref ? ref->m_impl->numColors : -1;
    auto white = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    white->fill(Qt::white);
    impl->BindImage(white, dpi);
    impl->dpiY = ref ? ref->m_impl->dpiY : dpi;
    m_impl = std::move(impl);
    m_impl->SetDefaults();
    m_impl->Refresh();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return m_impl->dpiX;
    case LOGPIXELSY:
        return m_impl->dpiY;
    case NUMCOLORS:
        return m_impl->numColors;
    case HORZSIZE:
        return static_cast<int>(std::lround(m_impl->size.width() * 25.4 / m_impl->dpiX));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_impl->size.height() * 25.4 / m_impl->dpiY));
    case HORZRES:
        return m_impl->size.width();
    case VERTRES:
        return m_impl->size.height();
    default:
        return 0;
    }
}

BOOL CDC::IsPrinting() const {
    return m_impl->printing;
}

int CDC::SetMapMode(int mode) {
    const int old = m_impl->s.mapMode;
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_ANISOTROPIC)
        return 0;
    m_impl->s.mapMode = mode;
    if (mode == MM_TEXT)
        m_impl->s.windowExt = m_impl->s.viewportExt = QSize(1, 1);
    else if (mode == MM_LOMETRIC) {
        m_impl->s.windowExt = QSize(254, 254);
        m_impl->s.viewportExt = QSize(m_impl->dpiX, -m_impl->dpiY);
    }
    m_impl->Refresh();
    return old;
}

int CDC::GetMapMode() const {
    return m_impl->s.mapMode;
}

namespace {

// Extents count in MM_ANISOTROPIC only; neither may be 0.
CSize SetExtent(CDC::Impl& dc, QSize& extent, int cx, int cy) {
    const QSize old = extent;
    if (dc.s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) {
        extent = QSize(cx, cy);
        dc.Refresh();
    }
    return CSize(old.width(), old.height());
}

CPoint SetOrigin(CDC::Impl& dc, QPoint& origin, int x, int y) {
    const QPoint old = std::exchange(origin, QPoint(x, y));
    dc.Refresh();
    return CPoint(old.x(), old.y());
}

} // namespace

CSize CDC::SetWindowExt(int cx, int cy) {
    return SetExtent(*m_impl, m_impl->s.windowExt, cx, cy);
}

CSize CDC::SetViewportExt(int cx, int cy) {
    return SetExtent(*m_impl, m_impl->s.viewportExt, cx, cy);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    return SetOrigin(*m_impl, m_impl->s.windowOrg, x, y);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const QPoint old = m_impl->s.windowOrg;
    return SetWindowOrg(old.x() + dx, old.y() + dy);
}

CPoint CDC::GetWindowOrg() const {
    return CPoint(m_impl->s.windowOrg.x(), m_impl->s.windowOrg.y());
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return SetOrigin(*m_impl, m_impl->s.viewportOrg, x, y);
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_impl->s.viewportOrg.x(), m_impl->s.viewportOrg.y());
}

void CDC::DPtoLP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->ToLogical(QPoint(points[i].x, points[i].y));
        points[i] = CPoint(p.x(), p.y());
    }
}

void CDC::DPtoLP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::DPtoLP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx / std::abs(m_impl->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy / std::abs(m_impl->scaleY)));
}

void CDC::LPtoDP(CPoint* points, int count) const {
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->ToDevice(points[i].x, points[i].y);
        points[i] = CPoint(p.x(), p.y());
    }
}

void CDC::LPtoDP(CRect* rect) const {
    CPoint corners[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::LPtoDP(CSize* size) const {
    size->cx = static_cast<int>(std::lround(size->cx * std::abs(m_impl->scaleX)));
    size->cy = static_cast<int>(std::lround(size->cy * std::abs(m_impl->scaleY)));
}

int CDC::SaveDC() {
    m_impl->saved.push_back(m_impl->s);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    auto& stack = m_impl->saved;
    const int count = static_cast<int>(stack.size());
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count)
        return FALSE;
    m_impl->s = stack[static_cast<size_t>(level - 1)];
    stack.resize(static_cast<size_t>(level - 1));
    m_impl->ApplyClip();
    m_impl->Refresh();
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_impl->s.textColor, color);
}

COLORREF CDC::GetTextColor() const {
    return m_impl->s.textColor;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_impl->s.bkColor, color);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(m_impl->s.bkMode, mode);
}

int CDC::SetROP2(int mode) {
    const int old = std::exchange(m_impl->s.rop2, mode);
    m_impl->RefreshPen();
    return old;
}

int CDC::GetROP2() const {
    return m_impl->s.rop2;
}

int CDC::SetPolyFillMode(int mode) {
    return std::exchange(m_impl->s.fillMode, mode == WINDING ? WINDING : ALTERNATE);
}

int CDC::GetPolyFillMode() const {
    return m_impl->s.fillMode;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (!pen)
        pen = &StockPen(BLACK_PEN);
    CPen* old = std::exchange(m_impl->s.pen, pen);
    m_impl->s.penStyle = pen->m_style;
    m_impl->s.penWidth = pen->m_width;
    m_impl->s.penColor = pen->m_color;
    m_impl->RefreshPen();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush)
        brush = &StockBrush(WHITE_BRUSH);
    CBrush* old = std::exchange(m_impl->s.brush, brush);
    m_impl->s.brushColor = brush->m_color;
    m_impl->s.brushHollow = brush->m_hollow;
    m_impl->ready = false;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = std::exchange(m_impl->s.font, font);
    if (font && font->m_impl->logical) {
        m_impl->s.fontLogical = true;
        m_impl->s.fontRequest = font->m_impl->request;
    } else {
        m_impl->s.fontLogical = false;
        m_impl->s.windowFont = font             ? font->m_impl->font
                               : m_impl->widget ? m_impl->widget->font()
                                                : QApplication::font();
    }
    m_impl->Refresh();
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    if (index == WHITE_PEN || index == BLACK_PEN || index == NULL_PEN)
        return SelectObject(&StockPen(index));
    return SelectObject(&StockBrush(index));
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    m_impl->PrepareCopy();
    m_impl->painter->fillRect(m_impl->DeviceRect(rect), ToColor(color));
}

void CDC::FillRect(const CRect& rect, CBrush* brush) {
    if (brush && !brush->m_hollow)
        FillSolidRect(rect, brush->m_color);
}

void CDC::FrameRect(const CRect& rect, CBrush* brush) {
    if (!brush || brush->m_hollow)
        return;
    const QRect r = m_impl->DeviceRect(rect);
    if (r.isEmpty())
        return;
    // One logical unit wide, at least a pixel.
    const int bx = std::max(1, static_cast<int>(std::lround(std::abs(m_impl->scaleX))));
    const int by = std::max(1, static_cast<int>(std::lround(std::abs(m_impl->scaleY))));
    const QColor color = ToColor(brush->m_color);
    m_impl->PrepareCopy();
    QPainter* p = m_impl->painter;
    p->fillRect(QRect(r.left(), r.top(), r.width(), by), color);
    p->fillRect(QRect(r.left(), r.bottom() + 1 - by, r.width(), by), color);
    p->fillRect(QRect(r.left(), r.top(), bx, r.height()), color);
    p->fillRect(QRect(r.right() + 1 - bx, r.top(), bx, r.height()), color);
}

BOOL CDC::DrawEdge(CRect* rect, UINT edge, UINT flags) {
    // One pixel per border: light on the top and left of a raised border,
    // dark on its bottom and right, the reverse for a sunken one.
    auto border = [&](CRect& r, bool raised, int lightColor, int darkColor) {
        const COLORREF light = GetSysColor(raised ? lightColor : darkColor);
        const COLORREF dark = GetSysColor(raised ? darkColor : lightColor);
        if (flags & BF_TOP)
            FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), light);
        if (flags & BF_LEFT)
            FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), light);
        if (flags & BF_BOTTOM)
            FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), dark);
        if (flags & BF_RIGHT)
            FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), dark);
        r.DeflateRect(1, 1);
    };
    CRect r = *rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        border(r, edge & BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        border(r, edge & BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL CDC::DrawFrameControl(CRect* rect, UINT type, UINT state) {
    const bool check = type == DFC_BUTTON && (state & 0xFF) == DFCS_BUTTONCHECK;
    const bool push = type == DFC_BUTTON && (state & DFCS_BUTTONPUSH);
    const bool arrow = type == DFC_SCROLL && (state & 0xFF) == DFCS_SCROLLDOWN;
    if (!check && !push && !arrow)
        return FALSE;
    m_impl->PrepareCopy();
    QStyle* style = m_impl->widget ? m_impl->widget->style() : QApplication::style();
    QStyleOptionButton option;
    if (m_impl->widget)
        option.initFrom(m_impl->widget);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.rect = ToQRect(*rect);
    if (state & DFCS_INACTIVE)
        option.state &= ~QStyle::State_Enabled;
    if (check) {
        option.state |= (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, m_impl->painter,
                             m_impl->widget);
        return TRUE;
    }
    option.state |= (state & DFCS_PUSHED) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (state & DFCS_FLAT)
        option.features |= QStyleOptionButton::Flat;
    style->drawControl(QStyle::CE_PushButtonBevel, &option, m_impl->painter, m_impl->widget);
    if (arrow) {
        // The arrow moves with a pushed button.
        const int shift = (state & DFCS_PUSHED) ? 1 : 0;
        option.rect = ToQRect(*rect).adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, m_impl->painter,
                             m_impl->widget);
    } else if (state & DFCS_ADJUSTRECT) {
        rect->DeflateRect(2, 2);
    }
    return TRUE;
}

void CDC::DrawFocusRect(const CRect* rect) {
    m_impl->PrepareCopy();
    QStyleOptionFocusRect option;
    if (m_impl->widget)
        option.initFrom(m_impl->widget);
    option.rect = ToQRect(*rect);
    QStyle* style = m_impl->widget ? m_impl->widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, m_impl->painter, m_impl->widget);
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_impl->s.position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_impl->s.position, CPoint(x, y));
    if (m_impl->s.penStyle == PS_NULL)
        return TRUE;
    const QPoint a = m_impl->ToDevice(from.x, from.y);
    const QPoint b = m_impl->ToDevice(x, y);
    m_impl->Prepare();
    if (a == b) {
        // A wide pen's round end makes a dot; a thin line of no length is
        // all last pixel and draws nothing.
        const int pixels = m_impl->PenPixels();
        if (pixels > 1) {
            m_impl->painter->setPen(Qt::NoPen);
            m_impl->painter->setBrush(m_impl->qpen.color());
            m_impl->painter->drawEllipse(QPointF(a.x() + 0.5, a.y() + 0.5), pixels / 2.0,
                                         pixels / 2.0);
            m_impl->ready = false;
        }
        return TRUE;
    }
    m_impl->DrawLine(a, b);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = m_impl->DevicePolygon(points, count);
    m_impl->Prepare();
    if (m_impl->PenPixels() > 1) {
        m_impl->painter->drawPolyline(polygon);
        return TRUE;
    }
    // Thin lines segment by segment: each inner point drawn once.
    for (int i = 1; i < count; ++i)
        if (polygon[i - 1] != polygon[i])
            m_impl->DrawLine(polygon[i - 1], polygon[i]);
    return TRUE;
}

namespace {

// The box Qt draws a figure of the logical rectangle in: a one-pixel
// outline covers the edge pixels of the device rectangle; without a pen the
// fill leaves out the right and bottom edges, as the window system does.
QRect FigureBox(const CDC::Impl& dc, int left, int top, int right, int bottom) {
    const QRect r = dc.DeviceRect(CRect(left, top, right, bottom));
    return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
}

} // namespace

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    m_impl->Prepare();
    m_impl->painter->drawRect(FigureBox(*m_impl, left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    m_impl->Prepare();
    m_impl->painter->drawEllipse(FigureBox(*m_impl, left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    const QRectF box = FigureBox(*m_impl, left, top, right, bottom);
    if (box.width() <= 0 || box.height() <= 0)
        return FALSE;
    const QPointF c = box.center();
    // Angles counter-clockwise on the device, of the points' rays scaled to
    // the unit circle (the arc's own parameter).
    auto angle = [&](int x, int y) {
        const QPoint p = m_impl->ToDevice(x, y);
        return qRadiansToDegrees(
            std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()));
    };
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    while (span <= 0)
        span += 360.0;
    m_impl->Prepare();
    m_impl->painter->drawArc(box, static_cast<int>(std::lround(start * 16)),
                             static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = m_impl->DevicePolygon(points, count);
    m_impl->Prepare();
    m_impl->painter->drawPolygon(polygon,
                                 m_impl->s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

namespace {

int RegionKind(const QRegion& region) {
    return region.isEmpty() ? NULLREGION : region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int CDC::SelectClipRgn(CRgn* region) {
    if (region)
        m_impl->s.clip = region->m_impl->region;
    else
        m_impl->s.clip.reset();
    m_impl->ApplyClip();
    return m_impl->s.clip ? RegionKind(*m_impl->s.clip) : SIMPLEREGION;
}

int CDC::ExtSelectClipRgn(CRgn* region, int mode) {
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    if (!region || mode != RGN_AND)
        return RGN_ERROR;
    QRect surface(QPoint(0, 0), m_impl->size);
    // A preview's clip regions are in screen pixels.
    if (m_impl->clipOnScreen)
        surface = m_impl->painter->transform().mapRect(QRectF(surface)).toAlignedRect();
    const QRegion whole(surface);
    m_impl->s.clip = m_impl->s.clip ? m_impl->s.clip->intersected(region->m_impl->region)
                                    : whole.intersected(region->m_impl->region);
    m_impl->ApplyClip();
    return RegionKind(*m_impl->s.clip);
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    if (!region || !brush)
        return FALSE;
    const QRegion r = m_impl->DeviceRegion(region->m_impl->region);
    CSize border(width, height);
    LPtoDP(&border);
    const int bx = std::max(1, border.cx);
    const int by = std::max(1, border.cy);
    // The border is what the region loses when it shrinks by the border's size.
    const QRegion inner = r.intersected(r.translated(bx, 0))
                              .intersected(r.translated(-bx, 0))
                              .intersected(r.translated(0, by))
                              .intersected(r.translated(0, -by));
    m_impl->PrepareCopy();
    const QColor color = ToColor(brush->m_color);
    for (const QRect& rect : r.subtracted(inner))
        m_impl->painter->fillRect(rect, color);
    return TRUE;
}

BOOL CDC::PtVisible(int x, int y) const {
    QPoint p = m_impl->ToDevice(x, y);
    if (!QRect(QPoint(0, 0), m_impl->size).contains(p))
        return FALSE;
    // Clips in the painter's pixels (a preview's screen) see it there.
    if (m_impl->clipOnScreen) {
        const QPointF centre = m_impl->painter->transform().map(QPointF(p) + QPointF(0.5, 0.5));
        p = QPoint(static_cast<int>(std::floor(centre.x())),
                   static_cast<int>(std::floor(centre.y())));
    }
    if (m_impl->s.clip && !m_impl->s.clip->contains(p))
        return FALSE;
    return !m_impl->systemClip || m_impl->systemClip->contains(p);
}

BOOL CDC::RectVisible(const CRect* rect) const {
    QRect r = m_impl->DeviceRect(*rect).intersected(QRect(QPoint(0, 0), m_impl->size));
    if (r.isEmpty())
        return FALSE;
    if (m_impl->clipOnScreen)
        r = m_impl->painter->transform().mapRect(QRectF(r)).toAlignedRect();
    if (m_impl->s.clip && !m_impl->s.clip->intersects(r))
        return FALSE;
    return !m_impl->systemClip || m_impl->systemClip->intersects(r);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
    if (!source || !source->m_impl->image || rop != SRCCOPY)
        return FALSE;
    const QRect to = m_impl->DeviceRect(CRect(x, y, x + w, y + h));
    const QRect from = source->m_impl->DeviceRect(CRect(sx, sy, sx + w, sy + h));
    // A copy within one surface reads the pixels before it writes them.
    const QImage picture =
        source->m_impl->image == m_impl->image ? source->m_impl->image->copy(from) : QImage();
    m_impl->PrepareCopy();
    m_impl->painter->setCompositionMode(QPainter::CompositionMode_Source);
    if (picture.isNull())
        m_impl->painter->drawImage(to, *source->m_impl->image, from);
    else
        m_impl->painter->drawImage(to, picture);
    m_impl->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint p = m_impl->ToDevice(x, y);
    if (!m_impl->image || !m_impl->image->rect().contains(p))
        return CLR_INVALID;
    return FromColor(QColor(m_impl->image->pixel(p)));
}

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
    if (!text)
        return FALSE;
    return TextOut(x, y, count < 0 ? CString(text) : CString(text, static_cast<size_t>(count)));
}

UINT CDC::SetTextAlign(UINT align) {
    return std::exchange(m_impl->s.textAlign, align);
}

UINT CDC::GetTextAlign() const {
    return m_impl->s.textAlign;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    const UINT align = m_impl->s.textAlign;
    if (align != (TA_LEFT | TA_TOP) && m_impl->escapement % 3600 == 0) {
        // Move the point to the cell's top-left corner.
        const CSize extent = GetTextExtent(text);
        TEXTMETRIC tm;
        GetTextMetrics(&tm);
        const int down = m_impl->scaleY < 0 ? -1 : 1;
        if ((align & TA_CENTER) == TA_CENTER)
            x -= extent.cx / 2;
        else if (align & TA_RIGHT)
            x -= extent.cx;
        if ((align & TA_BASELINE) == TA_BASELINE)
            y -= down * tm.tmAscent;
        else if (align & TA_BOTTOM)
            y -= down * tm.tmHeight;
    }
    const QString q = orv::qt::ToQt(text);
    QPainter* p = m_impl->painter;
    const QFontMetricsF metrics(m_impl->deviceFont, m_impl->device);
    m_impl->PrepareCopy();
    p->setFont(m_impl->deviceFont);
    QPointF origin = m_impl->ToDevice(x, y);
    const bool turned = m_impl->escapement % 3600 != 0;
    // A preview draws with a transform of its own, kept around the turn.
    const QTransform kept = p->transform();
    if (turned) {
        // Counter-clockwise on the device about the cell's top-left corner.
        p->translate(origin);
        p->rotate(-m_impl->escapement / 10.0);
        origin = QPointF(0, 0);
    }
    if (m_impl->s.bkMode == OPAQUE)
        p->fillRect(QRectF(origin, QSizeF(metrics.horizontalAdvance(q), metrics.height())),
                    ToColor(m_impl->s.bkColor));
    p->setPen(ToColor(m_impl->s.textColor));
    p->drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), q);
    if (turned)
        p->setTransform(kept);
    return TRUE;
}

namespace {

// DrawText with a font measured in logical units: the lines are broken and
// placed in logical units; each piece is drawn with the reference font
// scaled to the device, so its extent matches what was measured.
int DrawLogicalText(CDC::Impl& impl, const orv::qt::LogicalText& metrics, const CString& text,
                    CRect* rect, UINT format) {
    QString q = orv::qt::ToQt(text);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    if (singleLine)
        q.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const double tabWidth = (format & DT_EXPANDTABS) ? metrics.TabWidth() : 0.0;
    const std::vector<QString> lines = orv::qt::BreakLines(
        metrics, q, singleLine, (format & DT_WORDBREAK) != 0, rect->right - rect->left, tabWidth);
    // Mnemonic ampersands: "&&" shows one, a single "&" none.
    auto shown = [&](QString line) {
        if (!(format & DT_NOPREFIX))
            line.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                .remove(QLatin1Char('&'))
                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return line;
    };
    const int lineHeight = metrics.Height();
    const int height = lineHeight * static_cast<int>(lines.size());
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.LineWidth(shown(line), tabWidth));
    if (format & DT_CALCRECT) {
        rect->right = rect->left + static_cast<int>(std::lround(widest));
        rect->bottom = rect->top + height;
        return height;
    }
    double y = rect->top;
    if (singleLine && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    impl.PrepareCopy();
    QPainter* p = impl.painter;
    p->save();
    if (!(format & DT_NOCLIP))
        p->setClipRect(impl.DeviceRect(*rect), Qt::IntersectClip);
    p->setPen(orv::qt::ToColor(impl.s.textColor));
    p->setFont(metrics.ReferenceFont());
    const QFontMetricsF reference(metrics.ReferenceFont());
    const double ascent = reference.ascent();
    auto toDevice = [&](double x, double yy) {
        return QPointF((x - impl.s.windowOrg.x()) * impl.scaleX + impl.s.viewportOrg.x(),
                       (yy - impl.s.windowOrg.y()) * impl.scaleY + impl.s.viewportOrg.y());
    };
    const double scale = metrics.Factor() * impl.scaleY;
    for (const QString& raw : lines) {
        const QString line = shown(raw);
        const double w = metrics.LineWidth(line, tabWidth);
        double x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        if (impl.s.bkMode == OPAQUE)
            p->fillRect(QRectF(toDevice(x, y), toDevice(x + w, y + lineHeight)),
                        orv::qt::ToColor(impl.s.bkColor));
        const QStringList pieces =
            tabWidth > 0 ? line.split(QLatin1Char('\t'))
                         : QStringList{QString(line).replace(QLatin1Char('\t'), QLatin1Char(' '))};
        double px = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QTransform kept = p->transform();
            p->translate(toDevice(x + px, y));
            p->scale(metrics.Factor() * impl.scaleX, scale);
            p->drawText(QPointF(0, ascent), pieces[i]);
            p->setTransform(kept);
            px += metrics.Width(pieces[i]);
            if (i + 1 < pieces.size())
                px = (std::floor(px / tabWidth + 1e-9) + 1) * tabWidth;
        }
        y += lineHeight;
    }
    p->restore();
    return height;
}

} // namespace

int CDC::DrawText(const CString& text, CRect* rect, UINT format) {
    if (const orv::qt::LogicalText* metrics = m_impl->Logical())
        return DrawLogicalText(*m_impl, *metrics, text, rect, format);
    int flags = 0;
    flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
             : (format & DT_RIGHT) ? Qt::AlignRight
                                   : Qt::AlignLeft;
    if (format & DT_SINGLELINE)
        flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
    else
        flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    QString q = orv::qt::ToQt(text);
    if (format & DT_SINGLELINE)
        q.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    const QFontMetrics metrics(m_impl->deviceFont, m_impl->device);
    const QRect area = m_impl->DeviceRect(*rect);
    const QRect bounds = metrics.boundingRect(area, flags, q);
    const int height = static_cast<int>(std::lround(bounds.height() / std::abs(m_impl->scaleY)));
    if (format & DT_CALCRECT) {
        rect->right =
            rect->left + static_cast<int>(std::lround(bounds.width() / std::abs(m_impl->scaleX)));
        rect->bottom = rect->top + (m_impl->scaleY < 0 ? -height : height);
        return height;
    }
    m_impl->PrepareCopy();
    QPainter* p = m_impl->painter;
    p->setFont(m_impl->deviceFont);
    if (m_impl->s.bkMode == OPAQUE)
        p->fillRect(bounds, ToColor(m_impl->s.bkColor));
    p->setPen(ToColor(m_impl->s.textColor));
    p->drawText(area, flags, q);
    return height;
}

CSize CDC::GetTextExtent(const CString& text) const {
    if (const orv::qt::LogicalText* metrics = m_impl->Logical())
        return CSize(static_cast<int>(std::lround(metrics->Width(orv::qt::ToQt(text)))),
                     metrics->Height());
    const QFontMetricsF metrics(m_impl->deviceFont, m_impl->device);
    return CSize(static_cast<int>(std::lround(metrics.horizontalAdvance(orv::qt::ToQt(text)) /
                                              std::abs(m_impl->scaleX))),
                 static_cast<int>(std::lround(metrics.height() / std::abs(m_impl->scaleY))));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (const orv::qt::LogicalText* metrics = m_impl->Logical()) {
        tm->tmAscent = metrics->Ascent();
        tm->tmDescent = metrics->Descent();
        tm->tmHeight = metrics->Height();
        tm->tmInternalLeading = metrics->InternalLeading();
        tm->tmExternalLeading = metrics->ExternalLeading();
        tm->tmAveCharWidth = metrics->AveCharWidth();
        tm->tmMaxCharWidth = metrics->MaxCharWidth();
        return TRUE;
    }
    const QFontMetricsF metrics(m_impl->deviceFont, m_impl->device);
    const double sx = std::abs(m_impl->scaleX);
    const double sy = std::abs(m_impl->scaleY);
    auto lx = [&](double v) { return static_cast<int>(std::lround(v / sx)); };
    auto ly = [&](double v) { return static_cast<int>(std::lround(v / sy)); };
    const QFont& font = m_impl->deviceFont;
    const double em =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_impl->dpiY / 72.0;
    tm->tmAscent = ly(metrics.ascent());
    tm->tmDescent = ly(metrics.descent());
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = tm->tmHeight - ly(em);
    tm->tmExternalLeading = ly(metrics.leading());
    tm->tmAveCharWidth = lx(metrics.averageCharWidth());
    tm->tmMaxCharWidth = lx(metrics.maxWidth());
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!icon)
        return FALSE;
    m_impl->PrepareCopy();
    m_impl->painter->drawImage(m_impl->ToDevice(x, y), icon->image);
    return TRUE;
}

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return FromColor(palette.color(QPalette::Base));
    case COLOR_WINDOWFRAME:
    case COLOR_WINDOWTEXT:
        return FromColor(palette.color(QPalette::WindowText));
    case COLOR_HIGHLIGHT:
        return FromColor(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return FromColor(palette.color(QPalette::HighlightedText));
    case COLOR_BTNFACE:
        return FromColor(palette.color(QPalette::Button));
    case COLOR_BTNSHADOW:
        return FromColor(palette.color(QPalette::Dark));
    case COLOR_GRAYTEXT:
        return FromColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return FromColor(palette.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT:
        return FromColor(palette.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return FromColor(palette.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return FromColor(palette.color(QPalette::Midlight));
    default:
        return RGB(0, 0, 0);
    }
}

HBRUSH GetSysColorBrush(int index) {
    // The handle is the colour index + 1, as window classes name their backgrounds.
    return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1));
}

//-----------------------------------------------------------------------------
// Windows: paint and client DCs
//-----------------------------------------------------------------------------

namespace {

using orv::qt::IsLive;

// The picture of a window that paints itself, with the parts still to be
// painted; a child object of its widget, so it goes with it.
class Backing : public QObject {
public:
    explicit Backing(QWidget* widget) : QObject(widget) { setObjectName(kName); }
    static constexpr const char* kName = "orv-backing";
    std::shared_ptr<QImage> image;
    QRegion invalid;
    // Whether the background goes first where the window paints next.
    bool erase = false;

    // The image at the widget's size; a new one is all invalid, to be erased.
    void Fit(const QWidget* widget) {
        const QSize size(std::max(1, widget->width()), std::max(1, widget->height()));
        if (image && image->size() == size)
            return;
        image = std::make_shared<QImage>(size, QImage::Format_RGB32);
        image->fill(Qt::white);
        invalid = QRegion(image->rect());
        erase = true;
    }
};

// What a client DC draws on a window that does not paint itself, shown over
// the window's own drawing.
class Overlay : public QWidget {
public:
    explicit Overlay(QWidget* widget) : QWidget(widget) {
        setObjectName(kName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    static constexpr const char* kName = "orv-overlay";
    std::shared_ptr<QImage> image;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image) {
            QPainter painter(this);
            painter.drawImage(0, 0, *image);
        }
    }
};

template <class T> T* SurfaceOf(OrvWindow* w) {
    return static_cast<T*>(
        w->widget->findChild<QObject*>(QLatin1String(T::kName), Qt::FindDirectChildrenOnly));
}

Backing* BackingOf(OrvWindow* w) {
    Backing* b = SurfaceOf<Backing>(w);
    if (!b)
        b = new Backing(w->widget);
    b->Fit(w->widget);
    return b;
}

// The windows being painted, innermost last, with their painters, images
// and update regions.
struct Paint {
    OrvWindow* window;
    QPainter* painter;
    std::shared_ptr<QImage> image;
    QRegion region;
};

std::vector<Paint>& Painting() {
    static std::vector<Paint> painting;
    return painting;
}

std::unique_ptr<CDC::Impl> PaintImpl(CWnd* window) {
    HWND w = window ? window->GetSafeHwnd() : nullptr;
    auto impl = std::make_unique<CDC::Impl>();
    for (auto it = Painting().rbegin(); it != Painting().rend(); ++it)
        if (it->window == w) {
            impl->widget = w->widget;
            impl->image = it->image;
            impl->BindPainter(it->painter, it->image.get());
            impl->dpiX = w->widget->logicalDpiX();
            impl->dpiY = w->widget->logicalDpiY();
            impl->systemClip = it->region;
            return impl;
        }
    // Outside a paint the drawing goes off screen.
    return orv::qt::OffscreenImpl(w);
}

} // namespace

CPaintDC::CPaintDC(CWnd* window) : CDC(PaintImpl(window)) {}

CClientDC::CClientDC(CWnd* window)
    : CDC(orv::qt::ClientImpl(window ? window->GetSafeHwnd() : nullptr)) {}

namespace orv::qt {

void PaintWindow(OrvWindow* w, QPainter* painter) {
    Backing* b = BackingOf(w);
    if (!b->invalid.isEmpty()) {
        // A client DC still drawing keeps the old image.
        if (b->image->paintingActive())
            b->image = std::make_shared<QImage>(b->image->copy());
        const QRegion region = std::exchange(b->invalid, QRegion());
        QPainter onImage(b->image.get());
        onImage.setClipRegion(region);
        const HBRUSH background = ClassBackground(w->className);
        if (std::exchange(b->erase, false) && background)
            onImage.fillRect(b->image->rect(), ToColor(GetSysColor(static_cast<int>(
                                                   reinterpret_cast<uintptr_t>(background) - 1))));
        Painting().push_back(Paint{w, &onImage, b->image, region});
        Send(w, WM_PAINT);
        Painting().pop_back();
    }
    painter->drawImage(0, 0, *b->image);
}

void InvalidateSurface(OrvWindow* w, const CRect* rect, bool erase) {
    if (!IsLive(w))
        return;
    if (PaintsItself(w)) {
        Backing* b = BackingOf(w);
        b->invalid += rect ? ToQRect(*rect) : b->image->rect();
        b->erase = b->erase || erase;
    }
    w->widget->update();
}

void ScrollSurface(OrvWindow* w, int dx, int dy, const CRect* rect) {
    if (!IsLive(w))
        return;
    std::shared_ptr<QImage> image;
    Backing* backing = nullptr;
    if (PaintsItself(w)) {
        backing = BackingOf(w);
        image = backing->image;
    } else if (Overlay* overlay = SurfaceOf<Overlay>(w)) {
        image = overlay->image;
    }
    if (!image || image->paintingActive())
        return;
    const QRect area = rect ? ToQRect(*rect).intersected(image->rect()) : image->rect();
    const QImage moved = image->copy(area);
    const QRegion uncovered = QRegion(area).subtracted(QRegion(area.translated(dx, dy)));
    {
        QPainter painter(image.get());
        painter.setClipRect(area);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
        if (!backing)
            for (const QRect& r : uncovered)
                painter.fillRect(r, Qt::transparent);
    }
    // The window paints what came into view.
    if (backing) {
        backing->invalid += uncovered;
        backing->erase = true;
    }
    w->widget->update();
}

std::unique_ptr<CDC::Impl> OffscreenImpl(OrvWindow* w) {
    auto impl = std::make_unique<CDC::Impl>();
    impl->widget = IsLive(w) ? w->widget : nullptr;
    const QSize size = impl->widget ? impl->widget->size() : QSize(1, 1);
    auto image = std::make_shared<QImage>(std::max(1, size.width()), std::max(1, size.height()),
                                          QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    impl->BindImage(image, impl->widget ? impl->widget->logicalDpiX() : 96);
    impl->dpiY = impl->widget ? impl->widget->logicalDpiY() : 96;
    return impl;
}

std::unique_ptr<CDC::Impl> ClientImpl(OrvWindow* w) {
    if (!IsLive(w))
        return OffscreenImpl(nullptr);
    auto impl = std::make_unique<CDC::Impl>();
    impl->widget = w->widget;
    const int dpi = w->widget->logicalDpiX();
    if (PaintsItself(w)) {
        Backing* b = BackingOf(w);
        if (b->image->paintingActive())
            // Another client DC is open on the window: this one draws aside.
            return OffscreenImpl(w);
        impl->BindImage(b->image, dpi);
        impl->onRelease = [w](CDC::Impl& dc) {
            if (dc.touched && IsLive(w))
                w->widget->update();
        };
    } else {
        Overlay* overlay = SurfaceOf<Overlay>(w);
        std::shared_ptr<QImage> image = overlay ? overlay->image : nullptr;
        if (!image || image->paintingActive()) {
            image = std::make_shared<QImage>(std::max(1, w->widget->width()),
                                             std::max(1, w->widget->height()),
                                             QImage::Format_ARGB32_Premultiplied);
            image->fill(Qt::transparent);
        }
        impl->BindImage(image, dpi);
        // The overlay comes only when something is drawn (not for measuring).
        impl->onRelease = [w, image](CDC::Impl& dc) {
            if (!dc.touched || !IsLive(w))
                return;
            Overlay* shown = SurfaceOf<Overlay>(w);
            if (!shown)
                shown = new Overlay(w->widget);
            shown->image = image;
            shown->setGeometry(QRect(QPoint(0, 0), image->size()));
            shown->raise();
            shown->show();
            shown->update();
        };
    }
    impl->dpiY = w->widget->logicalDpiY();
    return impl;
}

CDC* ClientDC(OrvWindow* w) {
    return IsLive(w) ? new CDC(ClientImpl(w)) : nullptr;
}

std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget) {
    auto impl = std::make_unique<CDC::Impl>();
    impl->widget = widget;
    impl->BindPainter(painter, widget);
    return std::make_unique<CDC>(std::move(impl));
}

void OwnerDraw(OrvWindow* w, QWidget* widget, UINT controlType, UINT state) {
    if (!w->parent)
        return;
    QPainter painter(widget);
    std::unique_ptr<CDC> dc = DCForPainter(&painter, widget);
    DRAWITEMSTRUCT item;
    item.CtlType = controlType;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = w;
    item.pDC = dc.get();
    item.rcItem = CRect(0, 0, widget->width(), widget->height());
    Send(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&item));
}

} // namespace orv::qt
