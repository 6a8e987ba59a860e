//-----------------------------------------------------------------------------
// Regions: sets of whole pixels built from rectangles and polygons and
// combined. A region has no unit of its own: clip regions are in device
// units, the regions FrameRgn draws in logical units.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/backend/dc.h"

// CombineRgn modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// Region kinds, as CombineRgn, OffsetRgn and SelectClipRgn return them.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

class CRgn : public CGdiObject {
public:
    struct Impl;
    CRgn();
    ~CRgn() override;
    // [left, right) x [top, bottom), corners in either order.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const CRect* rect);
    // The inside of the polygon by ALTERNATE or WINDING filling.
    BOOL CreatePolygonRgn(const CPoint* points, int count, int fillMode);
    // This region becomes a mode b (RGN_COPY: a); returns the kind.
    int CombineRgn(CRgn* a, CRgn* b, int mode);
    int OffsetRgn(int dx, int dy);
    BOOL PtInRegion(int x, int y) const;
    // The smallest rectangle around the region; returns the kind.
    int GetRgnBox(CRect* rect) const;
    BOOL DeleteObject() override;
    std::unique_ptr<Impl> m_impl;
};
