/*
 * Measures text at a fixed 1000-pixel size and multiplies the results by a factor derived from the
 * requested height. The constructor sets up the reference font, its metrics, its cache key and
 * that factor, and the measuring methods only read them. Width goes through a per-thread cache of
 * unscaled widths, so objects that differ only in height share entries. BreakLines relies on
 * LineWidth, which splits at tabs and adds up Width of the pieces.
 */
#include "platform/qt/logical_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orv::backend {

namespace {
constexpr int kReferencePixels = 1000;

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The widths kept, in reference pixels: per reference font, per text. A
// thread's own, so measuring needs no lock; emptied when it grows large.
constexpr qsizetype kKeptWidths = 200000;

struct KeptWidths {
    QHash<QString, QHash<QString, double>> fonts;
    qsizetype count = 0;
};

// The key must describe the font completely, since a hit returns the stored width without looking
// at the font.
double ReferenceWidth(const QFont& font, const QString& key, const QString& text) {
    thread_local KeptWidths kept;
    QHash<QString, double>& widths = kept.fonts[key];
    const auto found = widths.constFind(text);
    if (found != widths.cend())
        return *found;
    if (kept.count >= kKeptWidths) {
        // Empties the inner tables but keeps them in place: widths refers to one of them and is
        // inserted into below.
        for (QHash<QString, double>& perFont : kept.fonts)
            perFont.clear();
        kept.count = 0;
    }
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(text, width);
    ++kept.count;
    return width;
}
} // namespace

LogicalText::LogicalText(const LOGFONT& lf) {
    const char* face = lf.lfFaceName[0] ? lf.lfFaceName : "Arial";
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    m_font = QFont(QString::fromLatin1(face));
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
    m_font.setWeight(static_cast<QFont::Weight>(weight));
    m_font.setItalic(lf.lfItalic != 0);
    m_font.setUnderline(lf.lfUnderline != 0);
    m_font.setStrikeOut(lf.lfStrikeOut != 0);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_font.setKerning(false);
    m_font.setPixelSize(kReferencePixels);
    const QFontMetricsF metrics(m_font);
    // Taken once every attribute is set, so fonts differing in weight or style get separate
    // widths.
    m_key = m_font.toString();
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
    m_leading = metrics.leading();
    m_averageCharWidth = metrics.averageCharWidth();
    m_maxWidth = metrics.maxWidth();
    double em = std::abs(lf.lfHeight);
    // A positive height covers ascent plus descent, a negative one the em alone. With a reference
    // cell of 1250, height 20 gives em 20 * 1000 / 1250 = 16 and factor 0.016, the same as height
    // -16.
    if (lf.lfHeight > 0) {
        const double cell = metrics.ascent() + metrics.descent();
        em = cell > 0 ? lf.lfHeight * kReferencePixels / cell : lf.lfHeight;
    }
    m_factor = em / kReferencePixels;
}

int LogicalText::Ascent() const {
    return Round(m_ascent * m_factor);
}

int LogicalText::Descent() const {
    return Round(m_descent * m_factor);
}

int LogicalText::InternalLeading() const {
    return Height() - Round(kReferencePixels * m_factor);
}

int LogicalText::ExternalLeading() const {
    return Round(m_leading * m_factor);
}

int LogicalText::AveCharWidth() const {
    return std::max(1, Round(m_averageCharWidth * m_factor));
}

int LogicalText::MaxCharWidth() const {
    return Round(m_maxWidth * m_factor);
}

double LogicalText::Width(const QString& text) const {
    return ReferenceWidth(m_font, m_key, text) * m_factor;
}

double LogicalText::LineWidth(const QString& line, double tabWidth) const {
    if (tabWidth <= 0)
        return Width(QString(line).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    double x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        x += Width(pieces[i]);
        // Each tab moves on to the next stop, even from exactly on one: with tabWidth 40, x 35
        // becomes 40 and x 40 becomes 80. The small addend keeps a sum just short of a stop from
        // counting as before it.
        if (i + 1 < pieces.size())
            x = (std::floor(x / tabWidth + 1e-9) + 1) * tabWidth;
    }
    return x;
}

std::vector<QString> BreakLines(const LogicalText& metrics, const QString& text, bool singleLine,
                                bool wordBreak, double width, double tabWidth) {
    QString all = text;
    all.remove(QLatin1Char('\r'));
    if (singleLine)
        return {all};
    std::vector<QString> lines;
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        if (!wordBreak) {
            lines.push_back(paragraph);
            continue;
        }
        QString current;
        // An empty current can be a real first word, from a leading blank, so a flag tells whether
        // the line has begun.
        bool started = false;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = started ? current + QLatin1Char(' ') + word : word;
            // The whole candidate is measured again because tab stops count from the line's start.
            if (!started || metrics.LineWidth(candidate, tabWidth) <= width + 1e-6) {
                current = candidate;
                started = true;
            } else {
                lines.push_back(current);
                current = word;
            }
        }
        // Also gives an empty paragraph its own empty line.
        lines.push_back(current);
    }
    return lines;
}

} // namespace orv::backend
