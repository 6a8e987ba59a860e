//-----------------------------------------------------------------------------
// The arrangement group's drawing object.
//-----------------------------------------------------------------------------
#include "drawing/draw_arr.h"

#include "drawing/draw_aim_arrow.h"
#include "drawing/draw_lum.h"
#include "drawing/view_projection.h"
#include "model/luminaire.h"

namespace {

constexpr int kMarkPenWidth = 3;

// The type decides which cast is valid. Null for any other kind of object, so callers must test it
// unless they have checked the type.
const CLum* LumOf(const CDrawObj* obj) {
    if (obj->GetType() == kDrawLum)
        return static_cast<const CDrawLumObj*>(obj)->GetLum();
    if (obj->GetType() == kDrawAimArrow)
        return static_cast<const CDrawAimArrowObj*>(obj)->GetLum();
    return nullptr;
}

} // namespace

// Membership lives only in each object's group pointer. Objects added to the array later are not
// members, and a later group for the same arrangement takes the members over.
CDrawArrObj::CDrawArrObj(const CArr* arr, CDrawObjArray* objects, int includeInFit, COLORREF color)
    : CDrawObj(includeInFit, color), m_arr(arr), m_objects(objects) {
    for (CDrawObj* obj : *m_objects) {
        const CLum* lum = LumOf(obj);
        if (lum && lum->GetArrangement() == m_arr)
            obj->SetArrGroup(this);
    }
}

// Clears only links that still point here, so members taken over by another group keep theirs. The
// array's objects must still be alive.
CDrawArrObj::~CDrawArrObj() {
    for (CDrawObj* obj : *m_objects)
        if (obj->GetArrGroup() == this)
            obj->SetArrGroup(nullptr);
}

bool CDrawArrObj::IsMember(const CDrawObj* obj) const {
    return obj->GetArrGroup() == this;
}

void CDrawArrObj::Draw(CDC* dc, CViewProjection* proj) {
    CSelectedPen pen(dc, kMarkPenWidth, GetColor(dc));
    // Inverted so that the same drawing again takes the marks away.
    const int oldMode = dc->GetROP2();
    // A context already in R2_NOTCOPYPEN keeps that mode; any other is switched for the marks and
    // put back at the end.
    if (oldMode != R2_NOTCOPYPEN)
        dc->SetROP2(R2_NOTXORPEN);
    for (const CDrawObj* obj : *m_objects) {
        // Aim arrows are members too but get no mark; past this test LumOf cannot return null.
        if (obj->GetType() != kDrawLum || !IsMember(obj))
            continue;
        const CLum* lum = LumOf(obj);
        for (int i = 0; i < lum->GetPlacementCount(); ++i) {
            CPoint p;
            if (!proj->ProjectPoint(lum->GetPosition(i), p))
                continue;
            // Two strokes, 4 units long and 3 apart, around the projected position.
            dc->MoveTo(p.x - 2, p.y - 2);
            dc->LineTo(p.x + 2, p.y - 2);
            dc->MoveTo(p.x - 2, p.y + 1);
            dc->LineTo(p.x + 2, p.y + 1);
        }
    }
    dc->SetROP2(oldMode);
}

// Deselecting clears the group's own flag only; the members keep their selection.
void CDrawArrObj::SetSelected(int state, CDC* dc, CViewProjection* proj) {
    m_selected = state;
    if (!state)
        return;
    for (CDrawObj* obj : *m_objects)
        if (IsMember(obj))
            obj->SetSelected(1, dc, proj);
}

// Changes state as well as counting: the group's flag is cleared even when all members are
// selected. A luminaire and its aim arrow count separately.
int CDrawArrObj::CountSelectedMembers() {
    int count = 0;
    for (const CDrawObj* obj : *m_objects)
        if (IsMember(obj) && obj->GetSelected())
            ++count;
    m_selected = 0;
    return count;
}
