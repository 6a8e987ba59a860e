//-----------------------------------------------------------------------------
// The observer's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_observer.h"

#include <algorithm>

#include "drawing/view_projection.h"
#include "model/observer.h"

CDrawObsObj::CDrawObsObj(const CObserver* observer, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_observer(observer) {}

void CDrawObsObj::Draw(CDC* dc, CViewProjection* proj) {
    CPoint p;
    // The whole symbol hangs on its centre: when that point does not project or lies outside the
    // clip region, nothing is drawn, even if part of the circle would still reach in.
    if (!proj->ProjectPoint(m_observer->GetPosition(), p) || !dc->PtVisible(p.x, p.y))
        return;
    CSelectedPen pen(dc, std::max(proj->GetPenWidth(dc), 1), GetColor(dc));
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    const int c = proj->GetViewSizeUnit(dc) / 2;
    // Ellipse leaves out the right and bottom edges of its box, so the extra 1 keeps the circle
    // centred on p: with c = 5 the box runs from -5 to +6.
    dc->Ellipse(p.x - c, p.y - c, p.x + c + 1, p.y + c + 1);
    dc->MoveTo(p.x, p.y - c);
    dc->LineTo(p.x, p.y + c);
    dc->MoveTo(p.x - c, p.y);
    dc->LineTo(p.x + c, p.y);
    dc->SelectObject(oldBrush);
}

void CDrawObsObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    // Only the position counts, not the symbol around it, whose size comes from the view.
    GrowBox3D(first, second, proj->ToView(m_observer->GetPosition()));
}

void CDrawObsObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    CPoint p;
    if (proj->ProjectPoint(m_observer->GetPosition(), p))
        GrowRect2D(extent, p);
}
