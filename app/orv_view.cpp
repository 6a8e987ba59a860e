//-----------------------------------------------------------------------------
// The view that draws the project and its results.
//-----------------------------------------------------------------------------
#include "app/orv_view.h"

#include <cstdlib>

#include "app/orvalite_document.h"
#include "app/scene_builder.h"
#include "calc/calculation.h"
#include "drawing/view_projection.h"
#include "model/placement.h"
#include "platform/dc.h"

IMPLEMENT_DYNCREATE(COrvView, CProjectView)

COrvView::COrvView() : m_proj(std::make_unique<CViewProjection>()) {}

COrvView::~COrvView() {
    DeleteDrawObjects(m_objects);
}

int COrvView::SceneKindOf(int viewKind) {
    switch (viewKind) {
    case kViewProject2D:
    case kViewProject3D:
        return kSceneProject;
    case kViewIsoContours:
        return kSceneIsoLines;
    case kViewFilledIsoContours:
        return kSceneFilledIso;
    case kViewMountainPlot:
        return kSceneMountain;
    case kViewGraphicalTable:
        return kSceneGraphicalTable;
    case kViewTextualTable:
        return kSceneTextualTable;
    default:
        return 0;
    }
}

bool COrvView::SetViewDirection(int direction) {
    if (IsResultView() || direction < kViewTop || direction > kView3D)
        return false;
    m_direction = direction;
    m_fit = true;
    return true;
}

void COrvView::OnUpdate(CView*, LPARAM hint, CObject*) {
    if (hint == kHintRebuild || hint == kHintModel)
        m_rebuild = true;
    else if (hint == kHintLayout)
        m_fit = true;
    Invalidate();
}

void COrvView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    Render(dc, client);
}

void COrvView::Rebuild() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    DeleteDrawObjects(m_objects);
    m_objects.clear();
    m_builtKind = GetViewKind();
    m_builtCalc = GetCalc();
    m_rebuild = false;
    m_fit = true;
    if (!doc || !doc->GetProject())
        return;
    const int is3D = GetViewKind() == kViewProject3D ? 1 : 0;
    CSceneBuilder(doc->GetProject())
        .BuildResultScene(SceneKindOf(GetViewKind()), m_objects, is3D, 0, GetCalc(),
                          &doc->GetCoordinator());
}

void COrvView::Fit(CDC* dc) {
    m_fit = false;
    CViewProjection& proj = *m_proj;
    if (IsResultView() && GetCalc()) {
        CPlacement frame;
        CSceneBuilder::GetResultViewTransform(frame, SceneKindOf(GetViewKind()), *GetCalc());
        proj.SetKind(kProjParallel);
        proj.SetTransform(frame);
    } else if (GetViewKind() == kViewProject3D || m_direction == kView3D) {
        proj.SetKind(kProjPerspective);
        proj.SetViewType(kView3D);
    } else {
        proj.SetKind(kProjParallel);
        proj.SetViewType(m_direction ? m_direction : kViewTop);
    }
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    CVector3D first, second;
    int useBounds = 0;
    if (doc && doc->GetProject()) {
        const int is3D = GetViewKind() == kViewProject3D ? 1 : 0;
        CSceneBuilder builder(doc->GetProject());
        if (builder.UsesUserBounds(GetCalc(), is3D) || builder.UsesGridBounds(GetCalc(), is3D)) {
            builder.GetSceneBounds(first, second, GetCalc(), is3D);
            useBounds = 1;
        }
    }
    proj.FitToScene(dc, m_objects, useBounds, first, second);
}

void COrvView::Render(CDC* dc, const CRect& rect) {
    if (m_rebuild || m_builtKind != GetViewKind() || m_builtCalc != GetCalc())
        Rebuild();
    m_proj->SetDeviceRect(dc, rect);
    if (m_fit)
        Fit(dc);
    m_proj->DrawObjectList(dc, m_objects);
    if (IsResultView() && GetCalc() && !GetCalc()->GetResultsValid())
        DrawInvalidCross(dc, rect);
}

// A red cross over the whole view: the results no longer match the model.
void COrvView::DrawInvalidCross(CDC* dc, const CRect& rect) const {
    const int width = (std::abs(rect.Width()) + std::abs(rect.Height())) / 60;
    CPen pen(PS_SOLID, width, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(old);
}
