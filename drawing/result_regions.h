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

// NUMCOLORS -1 or more than two colours.
int IsColorDevice(CDC* dc);

// Rounds half away from zero for positive values: x + 0.5 truncated.
inline int RoundHalfUp(double x) {
    return static_cast<int>(x + 0.5);
}

// The light Arial of the result texts: a negative height asks for the
// character height, a positive one for the cell height; escapement in
// tenths of a degree.
void CreateResultFont(CFont& font, int height, int escapement = 0);

// The level as a label: "%.2f" without trailing zeros and point.
CString FormatLevel(float level);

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
