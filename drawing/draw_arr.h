//-----------------------------------------------------------------------------
// An arrangement as a group of the view's luminaire and aim-arrow objects:
// an equals-sign mark on each of its luminaires (inverted, so that drawing
// it twice removes it) and the selection of the arrangement as a whole.
// It has no extent and cannot be picked.
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"

class CArr;

class CDrawArrObj : public CDrawObj {
public:
    // Links every luminaire and aim-arrow object of the array whose
    // luminaire belongs to the arrangement; the array stays the caller's
    // and must outlive the group.
    CDrawArrObj(const CArr* arr, CDrawObjArray* objects, int includeInFit, COLORREF color);
    // Unlinks the members.
    ~CDrawArrObj() override;
    int GetType() const override { return kDrawArr; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
    // A selected group selects all its members too.
    void SetSelected(int state, CDC* dc, CViewProjection* proj) override;
    // The number of selected members; the group itself no longer counts as
    // selected as a whole.
    int CountSelectedMembers();

    const CArr* GetArr() const { return m_arr; }

private:
    bool IsMember(const CDrawObj* obj) const;

    const CArr* m_arr;
    CDrawObjArray* m_objects;
};
