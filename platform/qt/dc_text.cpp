//-----------------------------------------------------------------------------
// CDC: fonts and text. Fonts from a LOGFONT are sized in logical units when
// selected; text keeps its cell's top-left corner at the given point, is
// never mirrored, and escapement turns it counter-clockwise on the device.
//-----------------------------------------------------------------------------
#include "platform/qt/dc_text.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QWidget>
#include <cmath>
#include <cstring>

#include "platform/qt/dc_impl.h"
#include "platform/qt/window_impl.h"

using orv::backend::DeviceFont;
using orv::backend::PainterDc;
using orv::backend::ToColor;

namespace {

// "Arial" is drawn with the metric-compatible Liberation Sans.
void EnsureFontSubstitutes() {
    // The static initialiser runs the lambda once per process, on the first call. DeviceFont calls
    // this before it builds a font, so the substitute is registered by the time "Arial" is looked
    // up.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

// Em height per cell height (ascent + descent) of a family, measured once.
double EmPerCell(const QFont& font) {
    // The key holds family, weight and slant but no size, because the ratio is taken as the same
    // at every size. Entries stay for the life of the process.
    static QHash<QString, double> cache;
    const QString key = font.family() + QString::number(font.weight()) +
                        (font.italic() ? QStringLiteral("i") : QString());
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    // Measuring at 1000 pixels makes the rounding of the metrics negligible. If ascent and descent
    // come to 905 and 212, the ratio is 1000 / 1117 = 0.895, and a cell height of 20 gives an em
    // of 17.9.
    QFont probe = font;
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    // A font that reports no height gets the ratio 1, which avoids a division by zero.
    const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
    cache.insert(key, ratio);
    return ratio;
}

} // namespace

namespace orv::backend {

// The scale applies to an explicit height only. At scale 2 a height of -12 gives 24 pixels, while
// height 0 at 96 dpi gives 16 pixels whatever the scale is.
QFont DeviceFont(const LOGFONT& lf, double scale, int dpi) {
    EnsureFontSubstitutes();
    const char* face = lf.lfFaceName[0] ? lf.lfFaceName : "Arial";
    QFont font(QString::fromLatin1(face));
    // Zero and negative weights mean "no preference" and become normal. The others are held to
    // 1..1000, the range QFont accepts.
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Weight and italic must already be set here, since EmPerCell reads them from the font for its
    // key and its measurement.
    double em;
    if (lf.lfHeight < 0)
        em = -lf.lfHeight * scale;
    else if (lf.lfHeight > 0)
        em = lf.lfHeight * scale * EmPerCell(font);
    else
        em = dpi * 12.0 / 72.0; // the default: 12 points
    // Qt takes whole pixel sizes above zero only, so tiny heights end at 1 and an em of 17.9
    // becomes 18.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    return font;
}

} // namespace orv::backend

// Starts with an empty Impl, so the methods below write through m_impl without a null check.
CFont::CFont() : m_impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as unique_ptr needs it to be when it deletes the
// object.
CFont::~CFont() = default;

// Stores the request only. No Qt font is made yet, because its pixel size depends on the scale of
// the DC that selects it.
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return FALSE;
    m_impl->logical = true;
    m_impl->request = *font;
    // Forces a terminator into the copy, so a face name that fills the whole array can still be
    // read as a C string.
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
    // Copies at most one character less than the array holds. CreateFontIndirect then writes the
    // terminator into the last place.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, sizeof(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}

// Puts a fresh Impl in place rather than a null one, so the same object can be created again. A DC
// that selected the font keeps its own copy of the request.
BOOL CFont::DeleteObject() {
    m_impl = std::make_unique<Impl>();
    return TRUE;
}

// Chooses between the two ways of measuring: a result means logical units, null sends the callers
// to deviceFont and the scales. Escapement counts tenths of a degree, so 3600 is a full turn and
// passes as upright, while 900 gives null.
const orv::backend::LogicalText* PainterDc::Logical() const {
    if (!s.fontLogical || s.fontRequest.lfHeight == 0 || scaleY <= 0 || escapement % 3600 != 0)
        return nullptr;
    // Built on first use and kept until logicalTextValid is cleared. The returned pointer refers
    // to this cached object, so it must not be held across a change of font.
    if (!logicalTextValid) {
        logicalText.emplace(s.fontRequest);
        logicalTextValid = true;
    }
    return &*logicalText;
}

// Copies what it needs out of the font into the DC state and returns the previous pointer, so that
// the caller can select it again.
CFont* PainterDc::SelectObject(CFont* font) {
    CFont* old = std::exchange(s.font, font);
    if (font && font->m_impl->logical) {
        s.fontLogical = true;
        s.fontRequest = font->m_impl->request;
    } else {
        // The old fontRequest stays in the state; fontLogical being false is what keeps Logical()
        // from using it.
        s.fontLogical = false;
        // Falls back in order: the font's own Qt font, the widget's font, then the application's
        // font for a DC without a widget.
        s.windowFont = font ? font->m_impl->font : widget ? widget->font() : QApplication::font();
    }
    // Comes after the state is written, so that it works from the new font.
    Refresh();
    return old;
}

UINT PainterDc::SetTextAlign(UINT align) {
    return std::exchange(s.textAlign, align);
}

UINT PainterDc::GetTextAlign() const {
    return s.textAlign;
}

BOOL PainterDc::TextOut(int x, int y, const CString& text) {
    const UINT align = s.textAlign;
    if (align != (TA_LEFT | TA_TOP) && escapement % 3600 == 0) {
        // Move the point to the cell's top-left corner.
        const CSize extent = GetTextExtent(text);
        TEXTMETRIC tm;
        GetTextMetrics(&tm);
        // The sign that moves down on the device. With a negative scaleY logical y grows upwards,
        // so baseline text at y = 100 with an ascent of 12 starts at 112, and at 88 otherwise.
        const int down = scaleY < 0 ? -1 : 1;
        // TA_CENTER contains the TA_RIGHT bit, so the whole pattern is compared first; a plain bit
        // test would take centred text for right-aligned.
        if ((align & TA_CENTER) == TA_CENTER)
            x -= extent.cx / 2;
        else if (align & TA_RIGHT)
            x -= extent.cx;
        // TA_BASELINE likewise contains the TA_BOTTOM bit and has to be tested before it.
        if ((align & TA_BASELINE) == TA_BASELINE)
            y -= down * tm.tmAscent;
        else if (align & TA_BOTTOM)
            y -= down * tm.tmHeight;
    }
    const QString q = orv::backend::ToQt(text);
    QPainter* p = painter;
    const QFontMetricsF metrics(deviceFont, device);
    PrepareCopy();
    p->setFont(deviceFont);
    QPointF origin = ToDevice(x, y);
    const bool turned = escapement % 3600 != 0;
    // A preview draws with a transform of its own, kept around the turn.
    const QTransform kept = p->transform();
    // Moving the origin first makes the point the centre of the turn, after which the text is
    // drawn at (0, 0). Positive angles turn clockwise in QPainter, hence the minus: an escapement
    // of 900 becomes a rotation by -90 degrees.
    if (turned) {
        // Counter-clockwise on the device about the cell's top-left corner.
        p->translate(origin);
        p->rotate(-escapement / 10.0);
        origin = QPointF(0, 0);
    }
    // The background goes down before the glyphs and under the same transform, so it turns with
    // the text.
    if (s.bkMode == OPAQUE)
        p->fillRect(QRectF(origin, QSizeF(metrics.horizontalAdvance(q), metrics.height())),
                    ToColor(s.bkColor));
    p->setPen(ToColor(s.textColor));
    // QPainter places text by its baseline, while origin is the top of the cell, so the ascent is
    // added.
    p->drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), q);
    if (turned)
        p->setTransform(kept);
    return TRUE;
}

namespace {

// DrawText with a font measured in logical units: the lines are broken and
// placed in logical units; each piece is drawn with the reference font
// scaled to the device, so its extent matches what was measured.
int DrawLogicalText(PainterDc& impl, const orv::backend::LogicalText& metrics, const CString& text,
                    CRect* rect, UINT format) {
    QString q = orv::backend::ToQt(text);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // A single line has no breaks, so line feeds are turned into spaces before the text is split.
    if (singleLine)
        q.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A width of 0 stands for "tabs are not expanded" in all the code below, where a tab is then
    // drawn as one space.
    const double tabWidth = (format & DT_EXPANDTABS) ? metrics.TabWidth() : 0.0;
    const std::vector<QString> lines = orv::backend::BreakLines(
        metrics, q, singleLine, (format & DT_WORDBREAK) != 0, rect->right - rect->left, tabWidth);
    // Mnemonic ampersands: "&&" shows one, a single "&" none.
    auto shown = [&](QString line) {
        // Pairs are parked as \x01 while the single ampersands are dropped, then turned back into
        // one: "A&&B &C" comes out as "A&B C".
        if (!(format & DT_NOPREFIX))
            line.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                .remove(QLatin1Char('&'))
                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return line;
    };
    const int lineHeight = metrics.Height();
    const int height = lineHeight * static_cast<int>(lines.size());
    // Lines are measured without their mnemonic ampersands, as they are drawn; otherwise the
    // rectangle would come out too wide.
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.LineWidth(shown(line), tabWidth));
    // Measuring only: left and top stay, right and bottom are moved to fit the text, and the
    // function returns before it touches the painter.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + static_cast<int>(std::lround(widest));
        rect->bottom = rect->top + height;
        return height;
    }
    // Vertical placement counts for single lines only. The division is in whole units: a line of
    // 16 in a rectangle of 21 starts 2 below the top.
    double y = rect->top;
    if (singleLine && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    impl.PrepareCopy();
    QPainter* p = impl.painter;
    // Save and restore bracket the clip, pen and font set below, so the painter returns to its
    // caller unchanged.
    p->save();
    // Intersecting keeps any clip already set on the painter in force.
    if (!(format & DT_NOCLIP))
        p->setClipRect(impl.DeviceRect(*rect), Qt::IntersectClip);
    p->setPen(orv::backend::ToColor(impl.s.textColor));
    p->setFont(metrics.ReferenceFont());
    // The ascent is taken in the reference font's own units, because the painter is scaled by
    // Factor() when the pieces are drawn.
    const QFontMetricsF reference(metrics.ReferenceFont());
    const double ascent = reference.ascent();
    // Works in doubles, so that centred lines and tabbed pieces keep their fractions until they
    // reach the device.
    auto toDevice = [&](double x, double yy) {
        return QPointF((x - impl.s.windowOrg.x()) * impl.scaleX + impl.s.viewportOrg.x(),
                       (yy - impl.s.windowOrg.y()) * impl.scaleY + impl.s.viewportOrg.y());
    };
    // Positive here, since Logical() gives no metrics when scaleY is zero or negative.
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
                        orv::backend::ToColor(impl.s.bkColor));
        // With tab stops a line is cut at its tabs and each piece is placed by itself; without
        // them the line is one piece.
        const QStringList pieces =
            tabWidth > 0 ? line.split(QLatin1Char('\t'))
                         : QStringList{QString(line).replace(QLatin1Char('\t'), QLatin1Char(' '))};
        double px = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // The transform is put back after every piece; otherwise the moves and scales would
            // add up along the line.
            const QTransform kept = p->transform();
            p->translate(toDevice(x + px, y));
            p->scale(metrics.Factor() * impl.scaleX, scale);
            p->drawText(QPointF(0, ascent), pieces[i]);
            p->setTransform(kept);
            px += metrics.Width(pieces[i]);
            // Goes on to the next tab stop: with stops every 16, both 37 and exactly 32 lead to
            // 48. The small addend makes a width that rounding left just short of a stop count as
            // having reached it. More than one piece implies a tabWidth above 0.
            if (i + 1 < pieces.size())
                px = (std::floor(px / tabWidth + 1e-9) + 1) * tabWidth;
        }
        y += lineHeight;
    }
    p->restore();
    return height;
}

} // namespace

// Uses logical metrics where Logical() offers them, else lets Qt lay the text out in device
// pixels. Either way the result is the text height in logical units.
int PainterDc::DrawText(const CString& text, CRect* rect, UINT format) {
    if (const orv::backend::LogicalText* metrics = Logical())
        return DrawLogicalText(*this, *metrics, text, rect, format);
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
    QString q = orv::backend::ToQt(text);
    if (format & DT_SINGLELINE)
        q.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    const QFontMetrics metrics(deviceFont, device);
    const QRect area = DeviceRect(*rect);
    // Measured with the same flags and area that drawText gets below, so the bounds match what is
    // drawn.
    const QRect bounds = metrics.boundingRect(area, flags, q);
    const int height = static_cast<int>(std::lround(bounds.height() / std::abs(scaleY)));
    if (format & DT_CALCRECT) {
        rect->right = rect->left + static_cast<int>(std::lround(bounds.width() / std::abs(scaleX)));
        // Where logical y grows upwards, the bottom lies at a smaller value: bounds of 40 pixels
        // at scaleY -2 are 20 units high, so bottom becomes top - 20.
        rect->bottom = rect->top + (scaleY < 0 ? -height : height);
        return height;
    }
    PrepareCopy();
    QPainter* p = painter;
    p->setFont(deviceFont);
    // Fills only the bounds of the text, not the whole rectangle.
    if (s.bkMode == OPAQUE)
        p->fillRect(bounds, ToColor(s.bkColor));
    p->setPen(ToColor(s.textColor));
    p->drawText(area, flags, q);
    return height;
}

// Measures the string as it stands, with ampersands counted as characters, in whole logical units.
// TextOut relies on this width for centred and right-aligned text.
CSize PainterDc::GetTextExtent(const CString& text) const {
    if (const orv::backend::LogicalText* metrics = Logical())
        return CSize(static_cast<int>(std::lround(metrics->Width(orv::backend::ToQt(text)))),
                     metrics->Height());
    const QFontMetricsF metrics(deviceFont, device);
    return CSize(static_cast<int>(std::lround(metrics.horizontalAdvance(orv::backend::ToQt(text)) /
                                              std::abs(scaleX))),
                 static_cast<int>(std::lround(metrics.height() / std::abs(scaleY))));
}

BOOL PainterDc::GetTextMetrics(TEXTMETRIC* tm) const {
    if (const orv::backend::LogicalText* metrics = Logical()) {
        tm->tmAscent = metrics->Ascent();
        tm->tmDescent = metrics->Descent();
        tm->tmHeight = metrics->Height();
        tm->tmInternalLeading = metrics->InternalLeading();
        tm->tmExternalLeading = metrics->ExternalLeading();
        tm->tmAveCharWidth = metrics->AveCharWidth();
        tm->tmMaxCharWidth = metrics->MaxCharWidth();
        return TRUE;
    }
    const QFontMetricsF metrics(deviceFont, device);
    // Absolute scales keep the sizes positive when an axis runs the other way.
    const double sx = std::abs(scaleX);
    const double sy = std::abs(scaleY);
    auto lx = [&](double v) { return static_cast<int>(std::lround(v / sx)); };
    auto ly = [&](double v) { return static_cast<int>(std::lround(v / sy)); };
    const QFont& font = deviceFont;
    // pixelSize() is -1 for a font that was set in points, so its em is worked out from the
    // resolution: 9 points at 96 dpi are 12 pixels.
    const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY / 72.0;
    tm->tmAscent = ly(metrics.ascent());
    tm->tmDescent = ly(metrics.descent());
    // Adds the rounded parts so that height equals ascent plus descent exactly. 10.4 and 3.4 give
    // 10 + 3 = 13, where rounding the sum would give 14.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = tm->tmHeight - ly(em);
    tm->tmExternalLeading = ly(metrics.leading());
    tm->tmAveCharWidth = lx(metrics.averageCharWidth());
    tm->tmMaxCharWidth = lx(metrics.maxWidth());
    return TRUE;
}
