//-----------------------------------------------------------------------------
// The view that draws the project and its results.
//-----------------------------------------------------------------------------
#include "app/orv_view.h"

#include <cstdio>
#include <cstdlib>

#include "app/main_frame.h"
#include "app/orvalite_document.h"
#include "app/scene_builder.h"
#include "calc/calculation.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/placement.h"
#include "platform/dc.h"

IMPLEMENT_DYNCREATE(COrvView, CProjectView)

COrvView::COrvView() : m_proj(std::make_unique<CViewProjection>()) {
    MapPrintCommands();
}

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

bool COrvView::HandleViewKey(UINT key) {
    const bool pan = (key >= 0x25 && key <= 0x28) || key == kNavPageUp || key == kNavPageDown ||
                     key == kNavPageLeft || key == kNavPageRight;
    const bool turn = key == kNavInsert || (key >= 0x60 && key <= 0x69);
    if (!pan && !(turn && IsProjectView()))
        return false;
    m_proj->NavigateView(static_cast<int>(key), 0);
    Invalidate();
    return true;
}

void COrvView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!HandleViewKey(key))
        CProjectView::OnKeyDown(key, repeat, flags);
}

std::string COrvView::CoordinateText(int viewType, bool perspective, const CVector3D& world) {
    char text[80];
    switch (viewType) {
    case kView3D:
        return {};
    case kViewLeft:
    case kViewRight:
        std::snprintf(text, sizeof text, "Y = %8.2f m;  Z = %8.2f m", static_cast<double>(world.y),
                      static_cast<double>(world.z));
        break;
    case kViewFront:
    case kViewBack:
        std::snprintf(text, sizeof text, "X = %8.2f m;  Z = %8.2f m", static_cast<double>(world.x),
                      static_cast<double>(world.z));
        break;
    default:
        if (perspective)
            return {};
        std::snprintf(text, sizeof text, "X = %8.2f m;  Y = %8.2f m", static_cast<double>(world.x),
                      static_cast<double>(world.y));
        break;
    }
    return text;
}

void COrvView::OnLButtonDown(UINT flags, CPoint point) {
    CProjectView::OnLButtonDown(flags, point);
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc || !IsProjectView() || m_fit)
        return;
    int handleIndex = 0;
    CDrawObj* hit = m_proj->HitTestObjects(point, m_objects, &handleIndex);
    CClientDC dc(this);
    CSceneBuilder builder(doc->GetProject());
    if (!hit) {
        builder.DeselectAll(&dc, m_objects, m_dragCopies, m_proj.get());
        Invalidate();
        return;
    }
    const int extend = (flags & (MK_SHIFT | MK_CONTROL)) ? 1 : 0;
    if (builder.ClickSelect(&dc, extend, hit, m_objects, m_dragCopies, handleIndex, m_proj.get()) ==
        1) {
        m_dragHandle = dynamic_cast<CDrawHandleObj*>(hit);
        if (!m_dragHandle)
            return;
        builder.BeginDrag(m_objects, m_dragCopies);
        m_dragIndex = handleIndex;
        m_dragLast = point;
        SetCapture();
    }
    Invalidate();
}

void COrvView::OnLButtonUp(UINT flags, CPoint point) {
    CProjectView::OnLButtonUp(flags, point);
    if (!m_dragHandle)
        return;
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    CDrawHandleObj* handle = m_dragHandle;
    m_dragHandle = nullptr;
    if (GetCapture() == this)
        ReleaseCapture();
    CSceneBuilder builder(doc->GetProject());
    if (builder.ConfirmMoveIfResults(handle, m_objects)) {
        builder.CommitMove(&doc->GetCoordinator(), handle, m_objects);
        CSceneBuilder::ClearDragCopies(m_dragCopies);
        doc->SetModifiedFlag(TRUE);
        // The drawing objects show the records themselves, so a repaint
        // shows the move in every view and the cross over the results it
        // invalidated.
        doc->UpdateAllViews(nullptr, kHintRepaint, nullptr);
    } else {
        builder.RestoreDragCopies(m_objects, m_dragCopies);
        CSceneBuilder::ClearDragCopies(m_dragCopies);
        Invalidate();
    }
}

void COrvView::OnMouseMove(UINT flags, CPoint point) {
    CProjectView::OnMouseMove(flags, point);
    if (m_dragHandle) {
        auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
        CClientDC dc(this);
        CSceneBuilder(doc->GetProject())
            .DragMove(&dc, m_dragHandle, m_objects, m_dragIndex, point.x, point.y,
                      point.x - m_dragLast.x, point.y - m_dragLast.y, m_proj.get());
        m_dragLast = point;
        Invalidate();
    }
    auto* frame = dynamic_cast<COrvaliteMainFrame*>(AfxGetMainWnd());
    if (!frame || !frame->StatusBar().m_hWnd || m_fit)
        return;
    const CVector3D world = m_proj->UnprojectPoint(point);
    frame->StatusBar().SetPaneText(
        0, CoordinateText(m_proj->GetViewType(), m_proj->IsPerspective(), world).c_str());
}

void COrvView::Scroll(int bar, UINT code, UINT pos) {
    const bool horizontal = bar == SB_HORZ;
    int nav = -1;
    switch (code) {
    case SB_LINEUP: // SB_LINELEFT
        nav = horizontal ? 0x25 : 0x26;
        break;
    case SB_LINEDOWN: // SB_LINERIGHT
        nav = horizontal ? 0x27 : 0x28;
        break;
    case SB_PAGEUP: // SB_PAGELEFT
        nav = horizontal ? kNavPageLeft : kNavPageUp;
        break;
    case SB_PAGEDOWN: // SB_PAGERIGHT
        nav = horizontal ? kNavPageRight : kNavPageDown;
        break;
    case SB_THUMBPOSITION:
        nav = horizontal ? kNavScrollX : kNavScrollY;
        break;
    case SB_THUMBTRACK:
        SetScrollPos(bar, static_cast<int>(pos));
        return;
    default:
        return;
    }
    m_proj->NavigateView(nav, static_cast<int>(pos));
    SetScrollPos(bar, static_cast<int>(pos));
    Invalidate();
}

void COrvView::OnHScroll(UINT code, UINT pos) {
    Scroll(SB_HORZ, code, pos);
}

void COrvView::OnVScroll(UINT code, UINT pos) {
    Scroll(SB_VERT, code, pos);
}
