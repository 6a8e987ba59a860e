/*
 * Draws calculated values as a wire surface over the result area, with a black frame and corner
 * posts below the coloured mesh lines. The mesh belongs to the calculation, and EnsureMesh has to
 * run before it is fetched, both for drawing and for the extents. Each row and column is then fed
 * point by point to a CBrokenLine, which leaves gaps where points drop out. The extents do not
 * visit the mesh points but use the area's corners and the same corners raised by the mesh scale.
 */
#include "drawing/draw_mountain_obj.h"

#include <vector>

#include "calc/calculation.h"
#include "calc/value_mesh.h"
#include "drawing/result_regions.h"
#include "drawing/view_projection.h"

namespace {

// Moves to the first point that takes part, draws on through the following
// ones and breaks at a point that does not (below the floor or behind the
// eye); the next point that does starts a new piece.
class CBrokenLine {
public:
    CBrokenLine(CDC* dc, const CViewProjection& proj) : m_dc(dc), m_proj(proj) {}
    void Add(const CVector3D& p) {
        CPoint q;
        // The floor test comes first, so a point below it is never projected.
        if (p.z < 0.0f || !m_proj.ProjectPoint(p, q)) {
            m_open = false;
            return;
        }
        if (m_open)
            m_dc->LineTo(q.x, q.y);
        else
            m_dc->MoveTo(q.x, q.y);
        m_open = true;
    }

private:
    CDC* m_dc;
    const CViewProjection& m_proj;
    bool m_open = false;
};

} // namespace

CDrawMountainObj::CDrawMountainObj(CCalc* calc, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_calc(calc) {}

// Updates the plot data only when it is out of date or has no mesh. Callers still test the mesh
// for null afterwards.
void CDrawMountainObj::EnsureMesh() {
    if (!m_calc->GetPlotDataValid() || m_calc->GetValueMesh() == nullptr)
        m_calc->UpdatePlotData(0, 1);
}

void CDrawMountainObj::Draw(CDC* dc, CViewProjection* proj) {
    const int width = proj->GetPenWidth(dc);
    CPen colored(PS_SOLID, width, GetColor(dc));
    CPen black(PS_SOLID, width, RGB(0, 0, 0));
    // The original pen is kept and selected again at the end, before the two local pens are
    // destroyed.
    CPen* oldPen = dc->SelectObject(&black);
    EnsureMesh();
    const CValueMesh* mesh = m_calc->GetValueMesh();
    const ResultCorners k(*m_calc);
    CPoint out[2];
    // Without a mesh both counts are zero, which skips the posts and grid lines and leaves just
    // the frame.
    const int rows = mesh != nullptr ? mesh->GetRowCount() : 0;
    const int cols = mesh != nullptr ? mesh->GetColumnCount() : 0;
    if (rows > 0 && cols > 0) {
        const struct {
            const CVector3D& base;
            const CVector3D& top;
        } posts[] = {{k.a, mesh->GetPoint(0, 0)},
                     {k.b, mesh->GetPoint(0, cols - 1)},
                     {k.c, mesh->GetPoint(rows - 1, 0)},
                     {k.d, mesh->GetPoint(rows - 1, cols - 1)}};
        // A post is left out when its mesh point lies below the floor, as in CBrokenLine.
        for (const auto& post : posts)
            if (post.top.z >= 0.0f)
                proj->DrawClippedLine(post.base, post.top, out, dc);
    }
    // The order is a, b, d, c because b and c are opposite corners; going from b to c would draw a
    // diagonal.
    proj->DrawClippedLine(k.a, k.b, out, dc);
    proj->DrawClippedLine(k.b, k.d, out, dc);
    proj->DrawClippedLine(k.d, k.c, out, dc);
    proj->DrawClippedLine(k.c, k.a, out, dc);

    dc->SelectObject(&colored);
    for (int r = 0; r < rows; ++r) {
        // A new object for each row begins with a move, so no line joins the end of one row to the
        // start of the next.
        CBrokenLine line(dc, *proj);
        for (int c = 0; c < cols; ++c)
            line.Add(mesh->GetPoint(r, c));
    }
    for (int c = 0; c < cols; ++c) {
        CBrokenLine line(dc, *proj);
        for (int r = 0; r < rows; ++r)
            line.Add(mesh->GetPoint(r, c));
    }
    dc->SelectObject(oldPen);
}

std::vector<CVector3D> CDrawMountainObj::ExtentPoints() {
    EnsureMesh();
    const ResultCorners k(*m_calc);
    const CValueMesh* mesh = m_calc->GetValueMesh();
    // Without a mesh the lift is zero and the upper corners coincide with the lower ones.
    const CVector3D lift = m_calc->GetResultNormal() * (mesh != nullptr ? mesh->GetScale() : 0.0f);
    return {k.a, k.b, k.c, k.d, k.a + lift, k.b + lift, k.c + lift, k.d + lift};
}

void CDrawMountainObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    for (const CVector3D& p : ExtentPoints())
        GrowBox3D(first, second, proj->ToView(p));
}

void CDrawMountainObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    for (const CVector3D& p : ExtentPoints()) {
        CPoint s;
        // Corners that do not project are left out of the rectangle.
        if (proj->ProjectPoint(p, s))
            GrowRect2D(extent, s);
    }
}
