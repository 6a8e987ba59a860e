//-----------------------------------------------------------------------------
// The values of the drawing editors.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/drawing_values.h"

#include <cmath>

#include "base/numbers.h"
#include "model/drawing.h"

namespace {

// Translates between a drawing's stored geometry and the flat list of numbers its editor shows.
// DrawingValues reads and SetDrawingValues writes the same order per kind, so their switches have
// to change together. Angles are converted between radians and degrees on the way, and line points
// between the placement's local coordinates and world coordinates.
constexpr double kDegrees = kDegPerRad;
constexpr double kRadians = kRadPerDeg;

// Degrees without the noise of a float angle (2π as a float is 360.000005
// degrees), so that a full circle stays 360.
double CleanDegrees(double radians) {
    // Keeps four decimals: 360.000005 becomes 3600000.05, rounds to 3600000 and returns as 360.
    return std::round(radians * kDegrees * 1e4) / 1e4;
}

CVector3D Point(const std::vector<double>& values, std::size_t first) {
    return CVector3D(values[first], values[first + 1], values[first + 2]);
}

void SetOrigin(CDrawing& drawing, const CVector3D& origin) {
    drawing.GetPlacement().SetPosition(origin, kAimTilt90);
}

void SetRot(CDrawing& drawing, double degrees) {
    drawing.GetPlacement().SetAngles(degrees * kRadians, 0, 0, 0);
}

} // namespace

std::vector<double> DrawingValues(const CDrawing& drawing) {
    const CPlacement& placement = drawing.GetPlacement();
    const CVector3D& o = placement.GetPosition();
    const double rot = CleanDegrees(placement.GetRot());
    switch (static_cast<DrawingKind>(drawing.GetKind())) {
    case DrawingKind::Rectangle:
        return {o.x, o.y, o.z, drawing.GetHeight(), drawing.GetWidth(), rot};
    case DrawingKind::Arc: {
        // The end is the start plus the sweep, folded by one turn at most. Start 300 and sweep 120
        // give 420, shown as 60. Exactly 360 stays, so a full circle from 0 does not collapse to
        // an end of 0.
        double end = rot + CleanDegrees(drawing.GetAngle());
        if (end < -360)
            end += 360;
        else if (end > 360)
            end -= 360;
        return {o.x, o.y, o.z, drawing.GetRadius(), rot, end};
    }
    case DrawingKind::Line: {
        // Checked access: a missing point reads as the local origin.
        const CListD3& points = drawing.GetPoints().GetPoints();
        const CVector3D a = placement.ToWorld(points.GetAt(0));
        const CVector3D b = placement.ToWorld(points.GetAt(1));
        return {a.x, a.y, a.z, b.x, b.y, b.z};
    }
    case DrawingKind::Text:
        return {o.x, o.y, o.z};
    }
    return {};
}

void SetDrawingValues(CDrawing& drawing, const std::vector<double>& values) {
    // DrawingValues supplies the count the kind needs: six, or three for a text. The Point calls
    // and indexes below rely on it.
    if (values.size() < DrawingValues(drawing).size() || values.empty())
        return;
    switch (static_cast<DrawingKind>(drawing.GetKind())) {
    case DrawingKind::Rectangle:
        drawing.SetHeight(static_cast<float>(values[3]));
        drawing.SetWidth(static_cast<float>(values[4]));
        SetOrigin(drawing, Point(values, 0));
        SetRot(drawing, values[5]);
        return;
    case DrawingKind::Arc: {
        SetOrigin(drawing, Point(values, 0));
        drawing.SetRadius(static_cast<float>(values[3]));
        SetRot(drawing, values[4]);
        // The way from start to end, brought into 0 to 360. From 300 to 60 gives -240 and then
        // 120, while 0 to 360 stays a full circle and equal angles give 0.
        double sweep = values[5] - values[4];
        while (sweep < 0)
            sweep += 360;
        while (sweep > 360)
            sweep -= 360;
        drawing.SetAngle(static_cast<float>(sweep * kRadians));
        return;
    }
    case DrawingKind::Line: {
        CompleteLinePoints(drawing);
        const CVector3D a = Point(values, 0);
        const CVector3D b = Point(values, 3);
        // The origin moves to A before the points are converted, because ToLocal has to work with
        // the new placement.
        SetOrigin(drawing, a);
        const CPlacement& placement = drawing.GetPlacement();
        CListD3& points = drawing.GetPoints().GetPoints();
        CListD3 edited;
        edited.Add(placement.ToLocal(a));
        edited.Add(placement.ToLocal(b));
        // Further points keep their local coordinates, so they move along with the new origin.
        for (int32_t i = 2; i < points.GetCount(); ++i)
            edited.Add(points.GetAt(i));
        points.Copy(edited);
        return;
    }
    case DrawingKind::Text:
        SetOrigin(drawing, Point(values, 0));
        return;
    }
}

void CompleteLinePoints(CDrawing& drawing) {
    if (drawing.GetKind() != static_cast<int16_t>(DrawingKind::Line))
        return;
    CListD3& points = drawing.GetPoints().GetPoints();
    // A failed Add ends the loop, which would otherwise run forever as the count stays below two.
    while (points.GetCount() < 2)
        if (points.Add(CVector3D(0, 0, 0)) < 0)
            return;
}
