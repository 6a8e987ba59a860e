//-----------------------------------------------------------------------------
// An observer: a small circle with a cross through it at its position. It
// cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CObserver;

class CDrawObsObj : public CDrawObj {
public:
    CDrawObsObj(const CObserver* observer, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawObs; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;

private:
    const CObserver* m_observer;
};
