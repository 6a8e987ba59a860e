//-----------------------------------------------------------------------------
// The orientation triad: three axes a twentieth of the view's size long
// from a point a tenth of the view in from its lower left corner, each
// named at its end where it is seen.
//-----------------------------------------------------------------------------
#include "drawing/draw_orientation.h"

#include <cmath>

#include "drawing/ruler.h"
#include "drawing/view_projection.h"

namespace {

// The axes are this fraction of the view's width plus height long.
constexpr double kAxisFraction = 0.05;
// The names are a sixth of an inch high.
constexpr int kNameHeightDivisor = 6;

} // namespace

CDrawOrientationObj::CDrawOrientationObj(COLORREF color) : CDrawObj(0, color) {}

void CDrawOrientationObj::Draw(CDC* dc, CViewProjection* proj) {
    const COLORREF color = GetColor(dc);
    CSelectedPen pen(dc, proj->GetPenWidth(dc), color);
    const COLORREF oldText = dc->SetTextColor(color);
    const CRect r = proj->GetDeviceRect(dc);
    const CVector3D origin =
        proj->UnprojectPoint(CPoint((r.right + 9 * r.left) / 10, (r.top + 9 * r.bottom) / 10));
    const float length =
        static_cast<float>((std::abs(r.right - r.left) / std::fabs(proj->GetScaleX()) +
                            std::abs(r.bottom - r.top) / std::fabs(proj->GetScaleY())) *
                           kAxisFraction);
    CFont font;
    CreateRulerFont(font, std::abs(LogicalInch(dc).cx) / kNameHeightDivisor, 0, FW_LIGHT);
    CFont* oldFont = dc->SelectObject(&font);
    const CSize size = dc->GetTextExtent("X");
    const int dy = proj->GetScaleY() > 0.0f ? -size.cy : size.cy;
    static const char* const kNames[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        CVector3D end = origin;
        (axis == 0 ? end.x : axis == 1 ? end.y : end.z) += length;
        CPoint out[2];
        if (proj->DrawClippedLine(origin, end, out, dc))
            dc->TextOut(out[1].x - size.cx / 2, out[1].y - dy / 2, kNames[axis], 1);
    }
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
}
