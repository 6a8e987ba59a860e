// The iso-candela diagram: sampling, plot rectangle and axes.
#include "drawing/draw_iso_candela_obj.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "photometry/lum_dat.h"

namespace {

int Trunc(double v) {
    return static_cast<int>(v);
}

constexpr float kPercentLevels[] = {1, 2, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90};

// A label "%3.0f" with its degree mark raised by half the label's height;
// the boxes of the number and of the mark go to boxes when given.
void AngleLabel(CDC* dc, int x, int top, float value, std::vector<CRect>* boxes) {
    const CString text = FormatText("%3.0f", value);
    const CSize size = dc->GetTextExtent(text);
    const CSize mark = dc->GetTextExtent("o");
    dc->TextOut(x, top, text);
    dc->TextOut(x + size.cx, top + size.cy / 2, "o");
    if (boxes) {
        boxes->push_back(CRect(x, top, x + size.cx, top - size.cy));
        // The mark is a small letter o: nothing of it is drawn in the top
        // quarter of its cell, where capitals and digits reach.
        boxes->push_back(CRect(x + size.cx, top + size.cy / 2 - mark.cy / 4, x + size.cx + mark.cx,
                               top + size.cy / 2 - mark.cy));
    }
}

// The width of a label with its degree mark.
int AngleLabelWidth(CDC* dc, float value) {
    return dc->GetTextExtent(FormatText("%3.0f", value)).cx + dc->GetTextExtent("o").cx;
}

} // namespace

CDrawIsoCandelaObj::CDrawIsoCandelaObj(const CLumDat& lumDat) : m_lumDat(lumDat) {
    m_valueMax = lumDat.GetMaxTableIntensity(nullptr, nullptr);
    SetPlotRange(-75.0f, 75.0f, -60.0f, 60.0f);
    m_xTickStep = m_yTickStep = 10.0f;
    m_xLabelFrom = -70.0f, m_xLabelTo = 70.0f;
    m_yLabelFrom = -60.0f, m_yLabelTo = 60.0f;
    SetLevels(static_cast<int>(std::size(kPercentLevels)), kPercentLevels);
    SetGridSize(50, 50);
}

std::unique_ptr<CDrawLumDatObj> CDrawIsoCandelaObj::Clone() const {
    auto clone = std::make_unique<CDrawIsoCandelaObj>(m_lumDat);
    clone->SetGridSize(m_columns, m_rows);
    clone->SetCaption(m_captionOn, m_caption);
    return clone;
}

void CDrawIsoCandelaObj::SampleValues() {
    if (!m_samples.empty() || m_rows < 2 || m_columns < 2)
        return;
    const float maximum = m_valueMax;
    m_samples.assign(static_cast<size_t>(m_rows),
                     std::vector<float>(static_cast<size_t>(m_columns)));
    for (int j = 0; j < m_rows; ++j) {
        const double plane = m_yFrom + j * static_cast<double>(m_yTo - m_yFrom) / (m_rows - 1);
        for (int k = 0; k < m_columns; ++k) {
            const double angle =
                m_xFrom + k * static_cast<double>(m_xTo - m_xFrom) / (m_columns - 1);
            const float I =
                m_lumDat.GetDiagramIntensity(plane * kRadPerDeg, angle * kRadPerDeg, 1, 0);
            // A data set without light stays at 0 rather than dividing by 0.
            m_samples[static_cast<size_t>(j)][static_cast<size_t>(k)] =
                maximum > 0.0f ? I / maximum * 100.0f : 0.0f;
        }
    }
}

float CDrawIsoCandelaObj::GetValue(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_samples.size())
        return 0.0f;
    const std::vector<float>& r = m_samples[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)] : 0.0f;
}

void CDrawIsoCandelaObj::GetPlotRect(const CRect& rect) {
    CRect r = rect;
    const bool wide = std::abs(r.right - r.left) > std::abs(r.top - r.bottom);
    r.top -= 100;
    r.bottom += 100;
    if (wide) {
        r.OffsetRect(0, 10);
        const int diff = Trunc(1.25 * (r.top - r.bottom)) - (r.right - r.left);
        r.left -= diff / 2;
        r.right += diff / 2;
    } else {
        r.OffsetRect(0, 20);
        const int d = (r.top - r.bottom) - Trunc(0.8 * ((r.right - r.left) - 130));
        r.left += 65, r.right -= 65;
        r.top -= d / 2, r.bottom += d / 2;
        r.OffsetRect(0, d / 4);
    }
    SetRect(r);
}

void CDrawIsoCandelaObj::Draw(CDC* dc) {
    if (!dc->IsPrinting() && !dc->RectVisible(&m_rect))
        return;
    const int saved = dc->SaveDC();
    CFont font;
    CreateDiagramFont(font, 8);
    dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    DrawAxes(dc, nullptr);
    dc->RestoreDC(saved);
    CDrawIsoPlotObj::Draw(dc);
}

std::vector<CRect> CDrawIsoCandelaObj::DrawAxesAndTexts(CDC* dc) {
    const int saved = dc->SaveDC();
    CFont font;
    CreateDiagramFont(font, 8);
    dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    std::vector<CRect> boxes;
    DrawAxes(dc, &boxes);
    dc->RestoreDC(saved);
    return boxes;
}

void CDrawIsoCandelaObj::DrawAxes(CDC* dc, std::vector<CRect>* boxes) {
    const CRect& r = m_rect;
    const int w = r.right - r.left, H = std::abs(r.bottom - r.top), t = H / 20;
    const int cy = dc->GetTextExtent("0").cy;
    const double xPerDeg = w / static_cast<double>(m_xTo - m_xFrom);
    const double yPerDeg = (r.top - r.bottom) / static_cast<double>(m_yTo - m_yFrom);
    // Horizontal axis, labels thinned to fit beside each other: the widest
    // label with its degree mark and the width of half a digit between two.
    const double xSpacing = m_xTickStep * xPerDeg;
    int labelWidth = 0;
    for (float v = m_xLabelFrom; v <= m_xLabelTo + 0.001f; v += m_xTickStep)
        labelWidth = std::max(labelWidth, AngleLabelWidth(dc, v));
    labelWidth += dc->GetTextExtent("0").cx / 2;
    const int xEvery = xSpacing > 0 ? Trunc(labelWidth / xSpacing) + 1 : 1;
    int i = 0;
    for (float v = m_xLabelFrom; v <= m_xLabelTo + 0.001f; v += m_xTickStep, ++i) {
        const int x = r.left + Trunc((v - m_xFrom) * xPerDeg);
        dc->MoveTo(x, r.bottom);
        dc->LineTo(x, r.bottom - 10);
        if (i % xEvery == 0)
            AngleLabel(dc, x - dc->GetTextExtent(FormatText("%3.0f", v)).cx / 2,
                       r.bottom - t + cy / 2, v, boxes);
    }
    if (m_xFrom <= 0.0f && m_xTo >= 0.0f) {
        const int x = r.left + Trunc(-m_xFrom * xPerDeg);
        dc->MoveTo(x, r.bottom);
        dc->LineTo(x, r.top);
    }
    // Vertical axis.
    const double ySpacing = m_yTickStep * yPerDeg;
    // Labels thinned by their height with the part of the raised degree
    // mark that reaches above the next label's digits.
    const int yEvery =
        ySpacing > 0 ? static_cast<int>(std::floor((cy + cy / 4 + 5) / ySpacing)) + 1 : 1;
    i = 0;
    // The top of the highest label's raised degree mark.
    int highest = r.top;
    for (float v = m_yLabelFrom; v <= m_yLabelTo + 0.001f; v += m_yTickStep, ++i) {
        const int y = r.bottom + Trunc((v - m_yFrom) * yPerDeg);
        dc->MoveTo(r.left, y);
        dc->LineTo(r.left - 10, y);
        if (i % yEvery == 0) {
            AngleLabel(dc, r.left - (w / 12 + 5), y + cy / 2, v, boxes);
            highest = std::max(highest, y + cy);
        }
    }
    if (m_yFrom <= 0.0f && m_yTo >= 0.0f) {
        const int y = r.bottom + Trunc(-m_yFrom * yPerDeg);
        dc->MoveTo(r.left, y);
        dc->LineTo(r.right, y);
    }
    const auto text = [&](int x, int top, const CString& s) {
        dc->TextOut(x, top, s);
        if (boxes && !s.empty())
            boxes->push_back(CRect(x, top, x + dc->GetTextExtent(s).cx, top - cy));
    };
    if (m_captionOn)
        text(r.left, r.top + cy + 10, m_caption);
    // The arrows of both axes with their titles.
    // The angle axis's arrow and title stand below the labels: in a low
    // diagram 1.8 t would put the title's text onto them.
    const int M = w / 12 + 5, cx0 = r.left + w / 2;
    const int lower = std::max(0, t + cy + 5 - Trunc(1.8 * t));
    const int V = Trunc(1.8 * t) + lower;
    dc->MoveTo(cx0, r.bottom - V);
    dc->LineTo(cx0 + 2 * M, r.bottom - V);
    const CPoint xArrow[3] = {{cx0 + 2 * M, r.bottom - Trunc(1.6 * t) - lower},
                              {cx0 + Trunc(2.2 * M), r.bottom - V},
                              {cx0 + 2 * M, r.bottom - 2 * t - lower}};
    dc->Polygon(xArrow, 3);
    text(cx0 + Trunc(2.3 * M), r.bottom - V + cy / 2, m_xTitle);
    const int ym = Trunc(r.bottom - (r.bottom - r.top) / 2.0), xa = r.left - Trunc(1.3 * M);
    dc->MoveTo(xa, ym);
    dc->LineTo(xa, ym + 4 * t);
    const CPoint yArrow[3] = {{r.left - Trunc(1.4 * M), ym + 4 * t},
                              {xa, ym + Trunc(4.5 * t)},
                              {r.left - Trunc(1.2 * M), ym + 4 * t}};
    dc->Polygon(yArrow, 3);
    // The plane axis's title stands above its column of labels, clear of
    // the highest one and its raised degree mark (beside the arrow it would
    // cover a label), and above the caption when that is shown.
    const int captionTop = m_captionOn ? r.top + cy + 10 : r.top;
    text(r.left - M, std::max(highest, captionTop) + 5 + cy, m_yTitle);
}
