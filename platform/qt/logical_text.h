//-----------------------------------------------------------------------------
// Text of a LOGFONT measured and laid out in logical units, the same on
// every device: the font is measured at a large reference size with hinting
// off and scaled, so a page measured on a printer, a preview or an image
// breaks its lines in the same places (private to platform/).
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

#include <QFont>
#include <QString>
#include <vector>

#include "platform/backend/dc.h"

namespace orv::backend {

class LogicalText {
public:
    // lf.lfHeight must not be 0 (its size depends on the device).
    explicit LogicalText(const LOGFONT& lf);

    // The reference font and the logical units per reference pixel.
    const QFont& ReferenceFont() const { return m_font; }
    double Factor() const { return m_factor; }
    // Logical units, rounded.
    int Ascent() const;
    int Descent() const;
    int Height() const { return Ascent() + Descent(); }
    int InternalLeading() const;
    int ExternalLeading() const;
    int AveCharWidth() const;
    int MaxCharWidth() const;
    // Width of a text without tabs, unrounded. Widths are kept per font and
    // text (per thread): a report measures the same labels and values again
    // and again, and shaping a text is what measuring it costs.
    double Width(const QString& text) const;
    // Width of a line whose tabs jump to multiples of tabWidth (0: tabs
    // are plain blanks).
    double LineWidth(const QString& line, double tabWidth) const;
    double TabWidth() const { return 8.0 * AveCharWidth(); }

private:
    QFont m_font;
    // What tells the reference fonts apart in the kept widths.
    QString m_key;
    double m_factor = 1.0;
    // The reference font's metrics, in reference pixels.
    double m_ascent = 0;
    double m_descent = 0;
    double m_leading = 0;
    double m_averageCharWidth = 0;
    double m_maxWidth = 0;
};

// The lines DrawText shows of text: "\n" breaks unless singleLine; with
// wordBreak lines break at blanks to fit width (a word longer than the
// width stands alone and overflows).
std::vector<QString> BreakLines(const LogicalText& metrics, const QString& text, bool singleLine,
                                bool wordBreak, double width, double tabWidth);

} // namespace orv::backend
