//-----------------------------------------------------------------------------
// CDC over a Qt painter. Pixels are drawn as the window system draws them:
// a rectangle covers [left, right) × [top, bottom); a line leaves out its
// last pixel.
//-----------------------------------------------------------------------------
#include "platform/dc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

namespace {

QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

CPen g_defaultPen(PS_SOLID, 1, RGB(0, 0, 0));
CBrush g_defaultBrush(RGB(255, 255, 255));

} // namespace

struct CDC::Impl {
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> ownPainter;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CPen* pen = &g_defaultPen;
    CBrush* brush = &g_defaultBrush;
    CPoint position;

    void UsePen() {
        if (pen->m_style == PS_NULL) {
            painter->setPen(Qt::NoPen);
            return;
        }
        QPen p(ToColor(pen->m_color));
        p.setWidth(std::max(1, pen->m_width));
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        painter->setPen(p);
    }
    void UseFont() {
        if (widget)
            painter->setFont(widget->font());
    }
};

CDC::CDC(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->UseFont();
    if (m_impl->widget)
        m_impl->textColor = FromColor(m_impl->widget->palette().color(QPalette::WindowText));
}

CDC::~CDC() = default;

CDC* CDC::CreateForWindow(HWND window) {
    auto impl = std::make_unique<Impl>();
    impl->widget = window->widget;
    impl->image = std::make_unique<QImage>(std::max(1, window->widget->width()),
                                           std::max(1, window->widget->height()),
                                           QImage::Format_ARGB32_Premultiplied);
    impl->ownPainter = std::make_unique<QPainter>(impl->image.get());
    impl->painter = impl->ownPainter.get();
    return new CDC(std::move(impl));
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_impl->textColor, color);
}

COLORREF CDC::GetTextColor() const {
    return m_impl->textColor;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_impl->bkColor, color);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(m_impl->bkMode, mode);
}

CPen* CDC::SelectObject(CPen* pen) {
    return std::exchange(m_impl->pen, pen ? pen : &g_defaultPen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return std::exchange(m_impl->brush, brush ? brush : &g_defaultBrush);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    m_impl->painter->fillRect(ToQRect(rect), ToColor(color));
}

void CDC::FillRect(const CRect& rect, CBrush* brush) {
    if (brush)
        FillSolidRect(rect, brush->m_color);
}

void CDC::FrameRect(const CRect& r, CBrush* brush) {
    if (!brush || r.IsRectEmpty())
        return;
    FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), brush->m_color);
    FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), brush->m_color);
    FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), brush->m_color);
    FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), brush->m_color);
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
    QStyleOptionFocusRect option;
    if (m_impl->widget)
        option.initFrom(m_impl->widget);
    option.rect = ToQRect(*rect);
    QStyle* style = m_impl->widget ? m_impl->widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, m_impl->painter, m_impl->widget);
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_impl->position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = m_impl->position;
    m_impl->position = CPoint(x, y);
    // A flat-capped line stops at its end point: the last pixel stays out.
    m_impl->UsePen();
    m_impl->painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    m_impl->UsePen();
    m_impl->painter->setBrush(ToColor(m_impl->brush->m_color));
    m_impl->painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    m_impl->UsePen();
    m_impl->painter->setBrush(ToColor(m_impl->brush->m_color));
    m_impl->painter->drawPolygon(polygon, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    const QString q = orv::qt::ToQt(text);
    const QFontMetrics metrics(m_impl->painter->font());
    const QRect cell(x, y, metrics.horizontalAdvance(q), metrics.height());
    if (m_impl->bkMode == OPAQUE)
        m_impl->painter->fillRect(cell, ToColor(m_impl->bkColor));
    m_impl->painter->setPen(ToColor(m_impl->textColor));
    m_impl->painter->drawText(QPoint(x, y + metrics.ascent()), q);
    return TRUE;
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format) {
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
    const QFontMetrics metrics(m_impl->painter->font());
    const QRect bounds = metrics.boundingRect(ToQRect(*rect), flags, q);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    if (m_impl->bkMode == OPAQUE)
        m_impl->painter->fillRect(bounds, ToColor(m_impl->bkColor));
    m_impl->painter->setPen(ToColor(m_impl->textColor));
    m_impl->painter->drawText(ToQRect(*rect), flags, q);
    return bounds.height();
}

CSize CDC::GetTextExtent(const CString& text) const {
    const QFontMetrics metrics(m_impl->painter->font());
    return CSize(metrics.horizontalAdvance(orv::qt::ToQt(text)), metrics.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    const QFontMetrics metrics(m_impl->painter->font());
    tm->tmHeight = metrics.height();
    tm->tmAscent = metrics.ascent();
    tm->tmDescent = metrics.descent();
    tm->tmInternalLeading = metrics.height() - m_impl->painter->font().pixelSize();
    tm->tmExternalLeading = metrics.leading();
    tm->tmAveCharWidth = metrics.averageCharWidth();
    tm->tmMaxCharWidth = metrics.maxWidth();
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

CFont::CFont() : m_impl(std::make_unique<Impl>()) {}

CFont::~CFont() = default;

namespace {

// The windows being painted, innermost last, with their painters.
std::vector<std::pair<OrvWindow*, QPainter*>>& Painting() {
    static std::vector<std::pair<OrvWindow*, QPainter*>> painting;
    return painting;
}

std::unique_ptr<CDC::Impl> PaintImpl(CWnd* window) {
    HWND w = window ? window->GetSafeHwnd() : nullptr;
    auto impl = std::make_unique<CDC::Impl>();
    for (auto it = Painting().rbegin(); it != Painting().rend(); ++it)
        if (it->first == w) {
            impl->painter = it->second;
            impl->widget = w->widget;
            return impl;
        }
    // Outside a paint the drawing goes off screen, as with CreateForWindow.
    impl->widget = orv::qt::IsLive(w) ? w->widget : nullptr;
    impl->image = std::make_unique<QImage>(std::max(1, impl->widget ? impl->widget->width() : 1),
                                           std::max(1, impl->widget ? impl->widget->height() : 1),
                                           QImage::Format_ARGB32_Premultiplied);
    impl->ownPainter = std::make_unique<QPainter>(impl->image.get());
    impl->painter = impl->ownPainter.get();
    return impl;
}

} // namespace

CPaintDC::CPaintDC(CWnd* window) : CDC(PaintImpl(window)) {}

namespace orv::qt {

void PaintWindow(OrvWindow* w, QPainter* painter) {
    if (const HBRUSH background = ClassBackground(w->className))
        painter->fillRect(
            QRect(QPoint(0, 0), w->widget->size()),
            ToColor(GetSysColor(static_cast<int>(reinterpret_cast<uintptr_t>(background) - 1))));
    Painting().emplace_back(w, painter);
    Send(w, WM_PAINT);
    Painting().pop_back();
}

std::unique_ptr<CDC> DCForPainter(QPainter* painter, QWidget* widget) {
    auto impl = std::make_unique<CDC::Impl>();
    impl->painter = painter;
    impl->widget = widget;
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
