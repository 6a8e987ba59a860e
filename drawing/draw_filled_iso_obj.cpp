/*
 * Fills the bands between a calculation's iso lines with the level colours, painting from the
 * outside in. Drawing gets the lines and their colours ready, turns them into closed areas in the
 * result frame, then projects and paints each area over those before it. Open lines are closed
 * along the grid border one level at a time, and the areas are nested at the end. The direction of
 * a line decides which of its two colours lies inside, so its points must keep their order.
 */
#include "drawing/draw_filled_iso_obj.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/open_lines_list.h"
#include "drawing/result_regions.h"
#include "drawing/view_projection.h"
#include "platform/rgn.h"

namespace {

// The polygon is outlined with whatever pen the caller has selected. The old brush goes back
// before the local one is destroyed, because GDI cannot delete a brush that is still selected.
void FillPolygon(CDC* dc, const std::vector<CPoint>& points, COLORREF color) {
    CBrush brush(color);
    CBrush* old = dc->SelectObject(&brush);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(old);
}

} // namespace

double SignedArea(const CIsoLine& line) {
    const auto& p = line.GetPoints();
    double s = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        // The first point pairs with the last, which closes the ring. The square (0,0), (1,0),
        // (1,1), (0,1) sums to 0 + 0 + 1 + 1 = 2, and the reverse order to -2.
        const CVector2D& prev = p[k == 0 ? p.size() - 1 : k - 1];
        s += static_cast<double>(prev.x) * p[k].y - static_cast<double>(prev.y) * p[k].x;
    }
    return s;
}

CDrawFilledIsoObj::CDrawFilledIsoObj(CCalc* calc, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_calc(calc) {}

void CDrawFilledIsoObj::JoinOpenIsoLines(CIsoContourTracer& areas, COpenLinesList& open,
                                         const CVector2D& d, const CVector2D& b, const CVector2D& a,
                                         const CVector2D& c) {
    CVector2D corner[4] = {d, b, a, c};
    double angle[4];
    for (int k = 0; k < 4; ++k)
        angle[k] = open.AngleOf(corner[k]);
    // Rotate until the angles ascend (they run clockwise already); at most
    // a full turn, for corners that coincide.
    for (int turn = 0; turn < 4 && angle[0] > angle[3]; ++turn) {
        std::rotate(corner, corner + 1, corner + 4);
        std::rotate(angle, angle + 1, angle + 4);
    }
    // Each pass marks at least the first remaining line as used, so the list shrinks until it is
    // empty.
    while (!open.IsEmpty()) {
        CIsoLine& area = areas.AddLine();
        const CIsoLine& first = *open.GetAt(0)->line;
        area.SetClosed(1);
        area.SetLevel(first.GetLevel());
        area.SetDrawValue(0, first.GetDrawValue(0));
        area.SetDrawValue(1, first.GetDrawValue(1));
        int h = 0;
        for (;;) {
            COpenLine* line = open.GetAt(h);
            area.AppendPoints(*line->line);
            const int g = open.Next(h);
            const double e = line->endAngle, s = open.GetAt(g)->startAngle;
            // i becomes the first corner past the line's end. With corner angles 1, 2, 3, 4, an
            // end at 1.5 and a next start at 3.5 add the corners at 2 and 3; an end at 3.5 and a
            // start at 1.5 wrap round and add those at 4 and 1.
            int i = 0;
            while (i < 4 && angle[i] <= e)
                ++i;
            if (s >= e) {
                for (int k = i; k < 4 && angle[k] < s; ++k)
                    area.AddPoint(corner[k]);
            } else {
                for (int k = i; k < 4; ++k)
                    area.AddPoint(corner[k]);
                for (int k = 0; k < i; ++k)
                    if (angle[k] < s)
                        area.AddPoint(corner[k]);
            }
            line->used = 1;
            // The ring is complete at the line it began with, or at one already used, whose points
            // must not go in twice.
            if (g == 0 || open.GetAt(g)->used)
                break;
            h = g;
        }
        open.RemoveUsed();
    }
}

void CDrawFilledIsoObj::BuildAreas(const CIsoContourTracer& lines, const CVector2D (&corners)[4],
                                   CIsoContourTracer& areas) {
    // corners: A, B, C, D.
    const CVector2D& a = corners[0];
    const CVector2D& b = corners[1];
    const CVector2D& c = corners[2];
    const CVector2D& d = corners[3];
    const CVector2D centre((d.x + b.x + a.x + c.x) / 4.0f, (d.y + b.y + a.y + c.y) / 4.0f);
    COpenLinesList open(centre);
    const std::size_t count = lines.GetLineCount();
    float current = count > 0 ? lines.GetLine(0).GetLevel() : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const CIsoLine& line = lines.GetLine(i);
        // Lines of one level must be adjacent in the tracer: a change of level closes the open
        // lines gathered so far.
        if (line.GetLevel() != current)
            JoinOpenIsoLines(areas, open, d, b, a, c);
        if (line.IsClosed()) {
            CIsoLine& area = areas.AddLine();
            area = line;
            area.SetClosed(1);
        } else if (line.GetPointCount() > 0) {
            auto copy = std::make_unique<CIsoLine>(line);
            copy->SetClosed(0);
            open.Add(std::move(copy));
        }
        current = line.GetLevel();
    }
    // No change of level follows the last group, so its open lines are closed here.
    JoinOpenIsoLines(areas, open, d, b, a, c);
    areas.NestClosedLines();
}

void CDrawFilledIsoObj::Draw(CDC* dc, CViewProjection* proj) {
    CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
    // Lines and colours come before the areas, which copy their draw values from the lines.
    EnsureIsoLines(*m_calc);
    CIsoContourTracer* lines = m_calc->GetIsoLines();
    if (lines != nullptr)
        AssignLevelColors(*lines, IsColorDevice(dc));

    const ResultCorners k(*m_calc);
    const CPlacement frame = m_calc->GetResultFrame();
    std::vector<CPoint> grid;
    ProjectPolygon({k.a, k.b, k.d, k.c}, *proj, grid);
    const auto local = [&frame](const CVector3D& p) {
        const CVector3D l = frame.ToLocal(p);
        return CVector2D(l.x, l.y);
    };
    if (lines == nullptr || lines->GetLineCount() == 0) {
        if (grid.size() >= 3)
            FillPolygon(dc, grid, kNoLevelsGrey);
        return;
    }
    const CVector2D corners[4] = {local(k.a), local(k.b), local(k.c), local(k.d)};
    CIsoContourTracer areas;
    BuildAreas(*lines, corners, areas);

    CResultRegions regions(*m_calc, dc, *proj);
    const int saved = dc->SaveDC();
    dc->ExtSelectClipRgn(regions.GetClip(), RGN_AND);
    std::vector<CPoint> points;
    std::vector<CVector3D> world;
    bool first = true;
    for (std::size_t j = 0; j < areas.GetLineCount(); ++j) {
        const CIsoLine& area = areas.GetLine(j);
        if (area.GetPointCount() == 0)
            continue;
        const auto below = static_cast<COLORREF>(area.GetDrawValue(0));
        const auto above = static_cast<COLORREF>(area.GetDrawValue(1));
        // A counter-clockwise area, or one of zero size, takes the first draw value inside; a
        // clockwise one takes the second.
        const COLORREF fill = SignedArea(area) >= 0.0 ? below : above;
        // Where the area passes behind the eye it is cut at the near plane.
        world.clear();
        for (const CVector2D& p : area.GetPoints())
            world.push_back(frame.ToWorld(CVector3D(p.x, p.y, 0.0f)));
        ProjectPolygon(world, *proj, points);
        // The outermost area can leave part of the grid uncovered, so the whole grid first gets
        // the colour of that area's other side: above when the fill is below, and the reverse.
        if (first) {
            if (grid.size() >= 3)
                FillPolygon(dc, grid, above != fill ? above : below);
            first = false;
        }
        if (points.size() >= 2)
            FillPolygon(dc, points, fill);
    }
    // The clip is lifted first so that it does not cut into the frame.
    dc->RestoreDC(saved);
    regions.DrawFrame(dc, *proj);
}

void CDrawFilledIsoObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    GridResultExtent3D(*m_calc, first, second, *proj);
}

void CDrawFilledIsoObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    GridResultExtent2D(*m_calc, extent, *proj);
}
