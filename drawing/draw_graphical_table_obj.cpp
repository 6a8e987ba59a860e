#include "drawing/draw_graphical_table_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/value_formatter.h"
#include "drawing/result_regions.h"
#include "drawing/view_projection.h"
#include "model/grid.h"

namespace {

// Font height: an eighth of an inch.
constexpr double kInchFraction = 0.125;
// Below six points the numbers cannot be read: the font shrinks no further,
// and values are left out instead so that those written stand apart.
constexpr double kSmallestReadableInch = 6.0 / 72.0;

// Position of step k of a side of `count` points: 0 for a single point.
float Step(int k, int count) {
    return count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
}

// The left end of a text of the width centred at x, moved inwards (at most
// half its width) when the edge of the visible area would cut it: a value
// at the view's edge is read whole rather than as its last digits.
int KeptInside(const CDC* dc, int x, int width, int y) {
    const auto whole = [dc, width, y](int left) {
        return dc->PtVisible(left, y) && dc->PtVisible(left + width - 1, y);
    };
    const int left = x - width / 2;
    for (int shift = 0; shift <= width / 2; ++shift) {
        if (whole(left + shift))
            return left + shift;
        if (whole(left - shift))
            return left - shift;
    }
    return left;
}

CString FormatNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

CDrawGraphicalTableObj::CDrawGraphicalTableObj(CCalc* calc, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_calc(calc) {}

CVector3D CDrawGraphicalTableObj::GridPoint(int i, int j) const {
    const CVector3D a = m_calc->GetGridPointA();
    return a + (m_calc->GetGridPointB() - a) * Step(i, m_calc->GetPointCountAB()) +
           (m_calc->GetGridPointC() - a) * Step(j, m_calc->GetPointCountAC());
}

void CDrawGraphicalTableObj::Draw(CDC* dc, CViewProjection* proj) {
    CResultRegions regions(*m_calc, dc, *proj);
    regions.DrawFrame(dc, *proj);
    const float* const* values = m_calc->GetValues();
    const int nAB = m_calc->GetPointCountAB(), nAC = m_calc->GetPointCountAC();
    if (values == nullptr)
        return;
    const COLORREF oldColor = dc->SetTextColor(GetColor(dc));

    CSize inch(0, dc->GetDeviceCaps(LOGPIXELSY));
    dc->DPtoLP(&inch);
    double k = std::abs(inch.cy) * kInchFraction;
    if (proj->IsPerspective()) {
        const CVector3D mid = (m_calc->GetGridPointB() + m_calc->GetGridPointC()) * 0.5f;
        k /= std::max(std::fabs(static_cast<double>(proj->ToView(mid).z)), 1.0);
    }
    int n = std::max(static_cast<int>(k), 1);

    char format[16];
    std::snprintf(format, sizeof format, "%%.%df",
                  CValueFormatter(m_calc->GetAverage()).GetValueDecimals());
    const CString sample = FormatNumber(format, m_calc->GetMaximum()) + " ";

    // The room between neighbouring points; with a single point along a
    // side there is no neighbour that way and the room is that of the other.
    CPoint p0, p1, p2;
    proj->ProjectPoint(GridPoint(0, 0), p0);
    const bool hasAB = nAB > 1 && proj->ProjectPoint(GridPoint(1, 0), p1);
    const bool hasAC = nAC > 1 && proj->ProjectPoint(GridPoint(0, 1), p2);
    if (!hasAB)
        p1 = p0;
    if (!hasAC)
        p2 = p0;
    int roomX = std::max(std::abs(p1.x - p0.x), std::abs(p2.x - p0.x));
    int roomY = std::max(std::abs(p1.y - p0.y), std::abs(p2.y - p0.y));
    if (!hasAB && !hasAC) {
        // A single point: room for the sample at the eighth-inch size.
        roomX = roomY = std::numeric_limits<int>::max() / 2;
    }

    const int smallest =
        std::max(1, static_cast<int>(std::abs(inch.cy) * kSmallestReadableInch + 0.5));
    CFont font;
    CFont* oldFont = nullptr;
    CSize t;
    bool fits = false;
    for (;;) {
        CreateResultFont(font, n);
        CFont* previous = dc->SelectObject(&font);
        if (oldFont == nullptr)
            oldFont = previous;
        t = dc->GetTextExtent(sample);
        fits = t.cx <= roomX && t.cy * 6 / 4 <= roomY;
        if (fits || n <= smallest)
            break;
        dc->SelectObject(oldFont);
        font.DeleteObject();
        --n;
    }
    m_fontHeight = n;
    // Every stride-th point along both sides, from A, when even the smallest
    // readable font does not fit between neighbours.
    m_stride = 1;
    const int most = std::max(std::max(nAB, nAC), 1);
    while (!fits && m_stride < most) {
        ++m_stride;
        fits = t.cx <= static_cast<long long>(roomX) * m_stride &&
               t.cy * 6 / 4 <= static_cast<long long>(roomY) * m_stride;
    }

    const int flip = proj->GetScaleY() < 0.0f;
    const CGrid* grid = m_calc->GetDefinition().GetGrid();
    // The numbers stand on white: the grid's frame, drawn first, does not
    // strike through the values of its outer rows.
    const int oldMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    for (int i = nAB - 1; i >= 0; --i) {
        for (int j = nAC - 1; j >= 0; --j) {
            CPoint p;
            if (!proj->ProjectPoint(GridPoint(i, j), p) || !dc->PtVisible(p.x, p.y))
                continue;
            if (i % m_stride != 0 || j % m_stride != 0)
                continue;
            if (grid != nullptr && !grid->IsPointIncluded(i, j))
                continue;
            const CString text = FormatNumber(format, values[j][i]);
            const CSize t = dc->GetTextExtent(text);
            dc->TextOut(KeptInside(dc, p.x, t.cx, p.y), p.y + (flip ? -t.cy : t.cy) * 5 / 4, text);
        }
    }
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
}

void CDrawGraphicalTableObj::GetExtent3D(CVector3D& first, CVector3D& second,
                                         CViewProjection* proj) {
    GridResultExtent3D(*m_calc, first, second, *proj);
}

void CDrawGraphicalTableObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    GridResultExtent2D(*m_calc, extent, *proj);
}
