#include "platform/qt/logical_text.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orv::qt {

namespace {
constexpr int kReferencePixels = 1000;

int Round(double v) {
    return static_cast<int>(std::lround(v));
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
    double em = std::abs(lf.lfHeight);
    if (lf.lfHeight > 0) {
        const double cell = metrics.ascent() + metrics.descent();
        em = cell > 0 ? lf.lfHeight * kReferencePixels / cell : lf.lfHeight;
    }
    m_factor = em / kReferencePixels;
}

int LogicalText::Ascent() const {
    return Round(QFontMetricsF(m_font).ascent() * m_factor);
}

int LogicalText::Descent() const {
    return Round(QFontMetricsF(m_font).descent() * m_factor);
}

int LogicalText::InternalLeading() const {
    return Height() - Round(kReferencePixels * m_factor);
}

int LogicalText::ExternalLeading() const {
    return Round(QFontMetricsF(m_font).leading() * m_factor);
}

int LogicalText::AveCharWidth() const {
    return std::max(1, Round(QFontMetricsF(m_font).averageCharWidth() * m_factor));
}

int LogicalText::MaxCharWidth() const {
    return Round(QFontMetricsF(m_font).maxWidth() * m_factor);
}

double LogicalText::Width(const QString& text) const {
    return QFontMetricsF(m_font).horizontalAdvance(text) * m_factor;
}

double LogicalText::LineWidth(const QString& line, double tabWidth) const {
    if (tabWidth <= 0)
        return Width(QString(line).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    double x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        x += Width(pieces[i]);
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
        bool started = false;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = started ? current + QLatin1Char(' ') + word : word;
            if (!started || metrics.LineWidth(candidate, tabWidth) <= width + 1e-6) {
                current = candidate;
                started = true;
            } else {
                lines.push_back(current);
                current = word;
            }
        }
        lines.push_back(current);
    }
    return lines;
}

} // namespace orv::qt
