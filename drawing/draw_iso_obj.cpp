/*
 * Draws the contour lines of a calculation's result grid inside the grid's outline and writes each
 * level along its line. Draw makes sure the lines exist, clips to the result's region, settles the
 * label height and then handles one line at a time. Projected points go to Polyline and on to
 * DrawLevelLabels, which picks segments with ChooseLabelSegments, boxes them with PlaceLabel and
 * takes turned fonts from a cache. Those fonts are built for m_labelHeight, so a new height has to
 * empty the cache before labels are written.
 */
#include "drawing/draw_iso_obj.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "calc/iso_contour_tracer.h"
#include "drawing/result_regions.h"
#include "drawing/view_projection.h"
#include "model/placement.h"
#include "platform/rgn.h"

namespace {

// Labels start this many text widths apart.
constexpr int kLabelSpacingWidths = 18;
// Segments this short (device units) get no label.
constexpr double kMinLabelSegment = 4.0;
// The first candidate segment is at most this far into a line.
constexpr int kMaxFirstLabelPoint = 10;
// Labels no higher than this (logical units) are left out.
constexpr int kMinDrawnLabelHeight = 5;

// The line segment by segment, each cut where it passes behind the eye.
void DrawCutLine(const CIsoLine& line, const CPlacement& frame, const CViewProjection& proj,
                 CDC* dc) {
    const auto& p = line.GetPoints();
    const std::size_t n = p.size();
    // Four points give 4 segments when closed and 3 when open. A single point gives none, and an
    // empty line is caught before n - 1 could wrap round.
    const std::size_t segments = line.IsClosed() && n > 1 ? n : (n > 0 ? n - 1 : 0);
    CPoint out[2];
    for (std::size_t k = 0; k < segments; ++k) {
        const CVector2D& a = p[k];
        const CVector2D& b = p[(k + 1) % n];
        proj.DrawClippedLine(frame.ToWorld(CVector3D(a.x, a.y, 0.0f)),
                             frame.ToWorld(CVector3D(b.x, b.y, 0.0f)), out, dc);
    }
}

} // namespace

CDrawIsoObj::CDrawIsoObj(CCalc* calc, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_calc(calc) {}

CDrawIsoObj::~CDrawIsoObj() {
    ClearFontCache();
}

void CDrawIsoObj::ClearFontCache() {
    for (auto& font : m_fonts)
        font.reset();
}

int CDrawIsoObj::FontSlot(int angleDegrees) {
    // The offset of 2700 maps -90 degrees to slot 0, and 180 / 30 makes each slot 6 degrees wide:
    // 0 to 5 degrees give slot 15, 6 degrees gives 16.
    const int k = ((30 * angleDegrees + 2700) / 180) % kIsoFontSlots;
    // The remainder of a negative number is negative: -96 degrees gives -1 and so slot 29, keeping
    // the index inside the array.
    return k < 0 ? k + kIsoFontSlots : k;
}

// Builds the font on the slot's first use. The escapement of that first call, in tenths of a
// degree, then serves every angle of the slot until ClearFontCache; the cache keeps ownership.
CFont* CDrawIsoObj::SlotFont(int slot, int escapement) {
    if (!m_fonts[slot]) {
        m_fonts[slot] = std::make_unique<CFont>();
        CreateResultFont(*m_fonts[slot], -m_labelHeight, escapement);
    }
    return m_fonts[slot].get();
}

int CDrawIsoObj::ComputeLabelHeight(CDC* dc, const CViewProjection& proj) const {
    // One inch of device pixels turned into logical units gives the point sizes: with 1440 units
    // to the inch, full is 200 and least is 80. The sign is dropped because the y axis may point
    // either way.
    CSize inch(0, dc->GetDeviceCaps(LOGPIXELSY));
    dc->DPtoLP(&inch);
    const int full = std::abs(inch.cy) * 10 / 72;
    const int least = RoundHalfUp(full * 0.4);
    const CVector3D b = m_calc->GetGridPointB(), c = m_calc->GetGridPointC();
    double p = static_cast<double>((b - c).Length()) * proj.GetScaleX() * 0.02;
    if (proj.IsPerspective()) {
        // In perspective the size shrinks with the depth of the middle between the two grid
        // points. The floor of 1 keeps a grid close to the eye from dividing by nearly nothing.
        const double z = proj.ToView((b + c) * 0.5f).z;
        p /= std::max(std::fabs(z), 1.0);
    }
    int h = RoundHalfUp(p);
    if (h > full)
        h = full;
    if (h < least)
        h = least;
    return h;
}

void CDrawIsoObj::Draw(CDC* dc, CViewProjection* proj) {
    EnsureIsoLines(*m_calc);
    CResultRegions regions(*m_calc, dc, *proj);
    const int saved = dc->SaveDC();
    // The clip also decides which labels appear, since DrawLevelLabels asks PtVisible. RestoreDC
    // removes it again, so the frame drawn last is not cut by it.
    dc->ExtSelectClipRgn(regions.GetClip(), RGN_AND);
    {
        CSelectedPen pen(dc, proj->GetPenWidth(dc), GetColor(dc));
        const ResultCorners k(*m_calc);
        CPoint out[2];
        proj->DrawClippedLine(k.a, k.b, out, dc);
        proj->DrawClippedLine(k.b, k.d, out, dc);
        proj->DrawClippedLine(k.d, k.c, out, dc);
        proj->DrawClippedLine(k.c, k.a, out, dc);

        const int height = ComputeLabelHeight(dc, *proj);
        // Compared before m_labelHeight is overwritten; otherwise fonts of the old height would
        // stay in their slots and be used with boxes of another size.
        if (height != m_labelHeight)
            ClearFontCache();
        m_labelHeight = height;
        const int flip = proj->GetScaleY() < 0.0f;

        const CIsoContourTracer* lines = m_calc->GetIsoLines();
        const CPlacement frame = m_calc->GetResultFrame();
        std::vector<CPoint> points;
        for (std::size_t i = 0; lines != nullptr && i < lines->GetLineCount(); ++i) {
            const CIsoLine& line = lines->GetLine(i);
            points.clear();
            for (const CVector2D& p : line.GetPoints()) {
                CPoint q;
                if (proj->ProjectPoint(frame.ToWorld(CVector3D(p.x, p.y, 0.0f)), q))
                    points.push_back(q);
            }
            const int n = static_cast<int>(points.size());
            if (static_cast<std::size_t>(n) != line.GetPointCount()) {
                // Points behind the eye have no position: the segments are
                // cut at the near plane, and the line gets no labels.
                DrawCutLine(line, frame, *proj, dc);
                continue;
            }
            if (n == 0)
                continue;
            dc->Polyline(points.data(), n);
            // Polyline leaves the ring open, so the closing segment is drawn separately. It is not
            // in the array handed to DrawLevelLabels and therefore gets no label.
            if (line.IsClosed() && n > 1) {
                dc->MoveTo(points[n - 1].x, points[n - 1].y);
                dc->LineTo(points[0].x, points[0].y);
            }
            DrawLevelLabels(dc, points.data(), n, line.GetLevel(), flip);
        }
    }
    dc->RestoreDC(saved);
    regions.DrawFrame(dc, *proj);
}

std::vector<int> CDrawIsoObj::ChooseLabelSegments(const CPoint* points, int count, int textWidth,
                                                  const std::function<bool(int)>& fits) {
    std::vector<int> chosen;
    const double spacing = static_cast<double>(kLabelSpacingWidths) * textWidth;
    // Starting at the full spacing lets the first long enough segment take a label at once. For a
    // text 30 wide the next must then be more than 540 units further on.
    double along = spacing;
    for (int i = std::min(count / 2, kMaxFirstLabelPoint); i + 1 < count; ++i) {
        const double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
        const double length = std::hypot(dx, dy);
        along += length;
        if (along > spacing && length > kMinLabelSegment) {
            // The distance restarts even when the label does not fit, so a hidden place stays
            // empty instead of pushing its label onto the next segment.
            along = 0.0;
            if (fits(i))
                chosen.push_back(i);
        }
    }
    return chosen;
}

CDrawIsoObj::LabelPlace CDrawIsoObj::PlaceLabel(const CPoint* points, int i, CSize text, int ascent,
                                                int flip) {
    double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
    const double length = std::hypot(dx, dy);
    const CPoint m((points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2);
    // Texts never stand upside down.
    if (dx < 0.0) {
        dx = -dx;
        dy = -dy;
    }
    LabelPlace place;
    place.angle = RoundHalfUp(std::atan2(dy, dx) / kRadPerDeg);
    if (flip)
        place.angle = -place.angle;
    const int w = text.cx, h = text.cy, e = ascent;
    // Points that coincide have no direction and are treated as a horizontal segment, which avoids
    // dividing by 0.
    const double u = length > 0.0 ? dx / length : 1.0, v = length > 0.0 ? dy / length : 0.0;
    const CPoint o(m.x + RoundHalfUp(v * h / 2 - u * w / 2),
                   m.y + RoundHalfUp(-(u * h / 2 + v * w / 2)));
    const double ca = std::cos(place.angle * kRadPerDeg), sa = std::sin(place.angle * kRadPerDeg);
    // For a level segment with a text 40 wide and 16 high and an ascent of 12, the origin is 20
    // left of the middle and 8 less in y; the box runs 40 along and 12 across, leaving out the
    // descent.
    place.box[0] = o;
    place.box[1] = CPoint(o.x + static_cast<int>(w * ca), o.y - static_cast<int>(w * sa));
    place.box[2] = CPoint(place.box[1].x + static_cast<int>(e * sa),
                          place.box[1].y + static_cast<int>(e * ca));
    place.box[3] = CPoint(o.x + static_cast<int>(e * sa), o.y + static_cast<int>(e * ca));
    return place;
}

int CDrawIsoObj::DrawLevelLabels(CDC* dc, const CPoint* points, int count, float level, int flip) {
    if (m_labelHeight <= kMinDrawnLabelHeight)
        return 0;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&white);
    const CString text = FormatLevel(level);
    CFont* oldFont = dc->SelectObject(SlotFont(FontSlot(0), 0));
    const CSize extent = dc->GetTextExtent(text);
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    const int w = extent.cx;
    const int e = extent.cy - metrics.tmDescent;

    // A label is written only where its whole box shows: one that the
    // grid's border or a cut-out would clip loses its place like one whose
    // middle is hidden.
    const std::vector<int> segments = ChooseLabelSegments(points, count, w, [&](int i) {
        // The same inputs give the same place in the drawing loop below, so the box tested here is
        // the box drawn there.
        const LabelPlace place = PlaceLabel(points, i, extent, e, flip);
        return std::all_of(std::begin(place.box), std::end(place.box),
                           [dc](CPoint p) { return dc->PtVisible(p.x, p.y) != FALSE; });
    });
    for (int i : segments) {
        const LabelPlace place = PlaceLabel(points, i, extent, e, flip);
        dc->SelectObject(SlotFont(FontSlot(place.angle), place.angle * 10));
        CPoint box[4] = {place.box[0], place.box[1], place.box[2], place.box[3]};
        // The box is painted before the text to blank out the line under it; the white pen keeps
        // its border from showing.
        dc->Polygon(box, 4);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(place.box[0].x, place.box[0].y, text);
    }
    // The cached font and the local pen must leave the device context before either is destroyed,
    // the pen at the end of this method and the font by ClearFontCache.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
    return static_cast<int>(segments.size());
}

void CDrawIsoObj::GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) {
    GridResultExtent3D(*m_calc, first, second, *proj);
}

void CDrawIsoObj::GetExtent2D(CRect& extent, CViewProjection* proj) {
    GridResultExtent2D(*m_calc, extent, *proj);
}
