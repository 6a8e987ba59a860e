//-----------------------------------------------------------------------------
// What the result drawings of a calculation share: the extents of its result
// grid, the iso-line plot data they make sure of, and the regions that clip
// a result drawing to the grid area without the grid's active shapes and
// frame that area.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "base/vector.h"
#include "platform/dc.h"
#include "platform/rgn.h"

class CCalc;
class CShape;
class CGrid;
class CViewProjection;

// A filled plot or legend without iso levels.
constexpr COLORREF kNoLevelsGrey = RGB(127, 127, 127);

// The four effective corners A, B, C, D of the result grid.
struct ResultCorners {
    explicit ResultCorners(const CCalc& calc);
    CVector3D a, b, c, d;
};

// The corners in view coordinates grow the box.
void GridResultExtent3D(const CCalc& calc, CVector3D& first, CVector3D& second,
                        const CViewProjection& proj);
// The corners that project grow the rectangle.
void GridResultExtent2D(const CCalc& calc, CRect& extent, const CViewProjection& proj);

// Traces the iso lines when the plot data is not ready or has none.
void EnsureIsoLines(CCalc& calc);

// The closed polygon of world points projected, cut at the near plane of a
// perspective view where it passes behind the eye; fewer than three points
// when nothing of it lies in front.
void ProjectPolygon(const std::vector<CVector3D>& world, const CViewProjection& proj,
                    std::vector<CPoint>& out);

// NUMCOLORS -1 or more than two colours.
int IsColorDevice(CDC* dc);

// Rounds half away from zero for positive values: x + 0.5 truncated.
inline int RoundHalfUp(double x) { return static_cast<int>(x + 0.5); }

// The light Arial of the result texts: a negative height asks for the
// character height, a positive one for the cell height; escapement in
// tenths of a degree.
void CreateResultFont(CFont& font, int height, int escapement = 0);

// The level as a label: "%.2f" without trailing zeros and point.
CString FormatLevel(float level);

// Adds the areas an active shape cuts out of its grid (with its mirror
// copies) to a region in logical and one in device units. Rectangles,
// sectors, polygons and single points; an outbound sector or polygon,
// which covers the grid outside its outline, is added as the grid
// rectangle minus that outline.
void AddShapeCutOuts(const CShape& shape, const CGrid& grid, CDC* dc, const CViewProjection& proj,
                     CRgn& logical, CRgn& device);

// The frame region (grid rectangle in logical units without the cut-outs)
// and the clip region (the same in device units).
class CResultRegions {
public:
    CResultRegions(const CCalc& calc, CDC* dc, const CViewProjection& proj);
    CRgn* GetClip() { return &m_clip; }
    CRgn* GetFrame() { return &m_frame; }
    // Frames the area in black, pen width + 1 units wide.
    void DrawFrame(CDC* dc, const CViewProjection& proj);

private:
    CRgn m_frame;
    CRgn m_clip;
};
