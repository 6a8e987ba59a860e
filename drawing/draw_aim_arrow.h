//-----------------------------------------------------------------------------
// The aiming arrows of a luminaire: from every placement to where its axis
// meets the aiming plane, with a head whose style follows the luminaire
// type; an axis that misses the plane draws a long line without a head.
// Picked near the shaft; a selected arrow has a handle on every aim point.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "drawing/draw_obj.h"
#include "model/luminaire.h"

class CDrawAimArrowObj : public CDrawObj {
public:
    CDrawAimArrowObj(const CLum* lum, const CPlacement& aimingPlane, int lumTypeIndex,
                     int includeInFit, COLORREF color);
    ~CDrawAimArrowObj() override;
    int GetType() const override { return kDrawAimArrow; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    // Only the aim points where the axes go down enough to the plane.
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;
    // The smallest |dx| + |dy| to the shafts drawn last.
    float HitTest(CPoint point, CViewProjection* proj) override;
    void OnSelectionChanged(CDC* dc, CViewProjection* proj) override;

    const CLum* GetLum() const { return m_lum; }
    const CPlacement& GetAimingPlane() const { return *m_plane; }
    // Logical start and end of placement i's arrow as last drawn, and
    // whether any of it was visible.
    CPoint GetStart(int i) const { return m_start[i]; }
    CPoint GetEnd(int i) const { return m_end[i]; }
    bool IsVisible(int i) const { return m_visible[i] != 0; }

private:
    int PlacementCount() const;
    // The aim point of placement i that the extents use; false when the
    // placement adds none.
    bool ExtentPoint(int i, CVector3D& world) const;
    void DrawHead(CDC* dc, CViewProjection* proj, int i, CPoint& shaftEnd) const;

    const CLum* m_lum;
    std::unique_ptr<CPlacement> m_plane;
    CPoint m_start[kMaxLumPlacements];
    CPoint m_end[kMaxLumPlacements];
    CVector3D m_worldStart[kMaxLumPlacements];
    CVector3D m_worldEnd[kMaxLumPlacements];
    int m_visible[kMaxLumPlacements] = {};
    int m_lumTypeIndex;
};
