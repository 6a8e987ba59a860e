//-----------------------------------------------------------------------------
// The view's commands, its mouse and its context menu: directions, zoom and
// the quarter turn; selecting and dragging luminaires; the object commands
// of the scene builder.
//-----------------------------------------------------------------------------
#include "app/orv_view.h"

#include "app/edition.h"
#include "app/orvalite_document.h"
#include "app/scene_builder.h"
#include "drawing/draw_primitives.h"
#include "drawing/view_projection.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "platform/dc.h"

namespace {

struct DirectionCommand {
    UINT id;
    int direction;
};
constexpr DirectionCommand kDirectionCommands[] = {
    {kCmdViewTop, kViewTop},     {kCmdViewBottom, kViewBottom}, {kCmdViewLeft, kViewLeft},
    {kCmdViewRight, kViewRight}, {kCmdViewFront, kViewFront},   {kCmdViewBack, kViewBack},
    {kCmdView3D, kView3D}};

// The main frame's tool bar shows the rotate button of the toggle's state,
// when the edition offers it.
void ShowRotateButton(bool rotated, const DocumentServices& services) {
    if (services.edition && !services.edition->Flags().OffersToolBarButton(kCmdRotate))
        return;
    services.ShowRotateButton(rotated);
}

} // namespace

void COrvView::MapViewCommands() {
    for (const DirectionCommand& c : kDirectionCommands) {
        const int kind = c.direction == kView3D ? kViewProject3D : kViewProject2D;
        MapCommand(c.id, [this, kind, direction = c.direction] {
            if (IsResultView())
                return;
            SetViewKind(kind);
            SetViewDirection(direction);
            Invalidate(FALSE);
        });
        MapUpdate(c.id, [this, direction = c.direction](CCmdUI* ui) {
            ui->Enable(!IsResultView());
            ui->SetCheck(GetViewDirection() == direction ? 1 : 0);
        });
    }
    MapCommand(kCmdZoomIn, [this] { HandleViewKey(kViewKeyZoomIn, 1); });
    MapCommand(kCmdZoomOut, [this] { HandleViewKey(kViewKeyZoomOut, 1); });
    for (UINT id : {kCmdRotate, kCmdRotateBack}) {
        MapCommand(id, [this] {
            if (GetViewKind() != kViewMountainPlot)
                HandleViewKey(kViewKeyRotate, 1);
        });
        MapUpdate(id, [this](CCmdUI* ui) {
            ui->Enable(GetViewKind() != kViewMountainPlot);
            const auto* doc = dynamic_cast<const COrvaliteDocument*>(GetDocument());
            if (doc)
                ShowRotateButton(m_rotated, doc->Services());
        });
    }
}

void COrvView::MapObjectCommands() {
    // Editing an individual luminaire opens its sheet with its row
    // selected, a luminaire of an arrangement the arrangement sheet;
    // grouping selected individual luminaires opens the arrangement sheet
    // on them; desymmetrizing splits a symmetric point arrangement.
    MapCommand(kCmdEditObject, [this] { EditHitObject(); });
    MapUpdate(kCmdEditObject, [this](CCmdUI* ui) { ui->Enable(CSceneBuilder::IsEditable(m_hit)); });
    MapCommand(kCmdGroupIntoArr, [this] { GroupSelectedIntoArrangement(); });
    MapUpdate(kCmdGroupIntoArr, [this](CCmdUI* ui) {
        // The pressed luminaire and every other selected one individual.
        ui->Enable(CSceneBuilder::IsEditableIndividually(m_hit) &&
                   CSceneBuilder::AreAllSelectedIndividual(m_objects));
    });
    MapCommand(kCmdDesymmetrizeArr,
               [this] { RunObjectCommand(&CSceneBuilder::DesymmetrizeArrangement); });
    MapUpdate(kCmdDesymmetrizeArr, [this](CCmdUI* ui) {
        auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
        ui->Enable(doc && CSceneBuilder(doc->GetProject(), doc->Services()).CanDesymmetrize(m_hit));
    });
    MapCommand(kCmdDeleteSelected, [this] { DeleteSelectedObjects(); });
    MapCommand(kCmdMakeArrFree, [this] { RunObjectCommand(&CSceneBuilder::MakeArrangementFree); });
    MapCommand(kCmdUngroupArr, [this] { RunObjectCommand(&CSceneBuilder::UngroupArrangement); });
}

void COrvView::ObjectsChanged() {
    CDocument* doc = GetDocument();
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, kHintModel, nullptr);
}

void COrvView::RunObjectCommand(int (CSceneBuilder::*command)(CDrawObj*) const) {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc || !m_hit)
        return;
    if ((CSceneBuilder(doc->GetProject(), doc->Services()).*command)(m_hit))
        ObjectsChanged();
}

void COrvView::EditHitObject() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc || !m_hit)
        return;
    if (CSceneBuilder(doc->GetProject(), doc->Services()).EditObject(m_hit, &doc->GetCoordinator()))
        ObjectsChanged();
}

void COrvView::GroupSelectedIntoArrangement() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc)
        return;
    if (CSceneBuilder(doc->GetProject(), doc->Services())
            .GroupIntoArrangement(m_objects, &doc->GetCoordinator()))
        ObjectsChanged();
}

void COrvView::DeleteSelectedObjects() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc || m_objects.empty())
        return;
    if (CSceneBuilder(doc->GetProject(), doc->Services()).DeleteSelected(m_objects))
        ObjectsChanged();
}

// ---------------------------------------------------------------------------
// Mouse

void COrvView::HandlePress(UINT flags, CPoint point) {
    m_dragging = false;
    m_handleIndex = 0;
    m_hit = nullptr;
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    // Before the first layout nothing is where the mouse is.
    if (!doc || !m_proj || m_fit)
        return;
    m_hit = m_proj->HitTestObjects(point, m_objects, &m_handleIndex);
    const int shift = (flags & MK_SHIFT) ? 1 : 0;
    CClientDC dc(this);
    CSceneBuilder builder(doc->GetProject(), doc->Services());
    if (m_hit)
        m_dragging = builder.ClickSelect(&dc, shift, m_hit, m_objects, m_dragCopies, m_handleIndex,
                                         m_proj.get()) == 1;
    else if (!shift)
        builder.DeselectAll(&dc, m_objects, m_dragCopies, m_proj.get());
    builder.BeginDrag(m_objects, m_dragCopies);
    m_lastPoint = point;
    Invalidate(FALSE);
}

void COrvView::OnLButtonDown(UINT flags, CPoint point) {
    CProjectView::OnLButtonDown(flags, point);
    if ((flags & (MK_RBUTTON | MK_MBUTTON)) || GetViewKind() == kViewTextualTable)
        return;
    HandlePress(flags, point);
    m_moved = false;
    SetCapture();
}

void COrvView::OnMouseMove(UINT flags, CPoint point) {
    CProjectView::OnMouseMove(flags, point);
    if (GetViewKind() == kViewTextualTable || !m_proj || m_fit)
        return;
    SetStatusText(CoordinateText(m_proj->GetViewType(), m_proj->IsPerspective(),
                                 m_proj->UnprojectPoint(point)));
    if (!(flags & MK_LBUTTON) || !m_dragging)
        return;
    const CPoint delta(point.x - m_lastPoint.x, point.y - m_lastPoint.y);
    m_lastPoint = point;
    auto* handle = dynamic_cast<CDrawHandleObj*>(m_hit);
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if ((flags & MK_SHIFT) || !handle || !doc)
        return;
    CClientDC dc(this);
    if (CSceneBuilder(doc->GetProject(), doc->Services())
            .DragMove(&dc, handle, m_objects, m_handleIndex, point.x, point.y, delta.x, delta.y,
                      m_proj.get()))
        m_moved = true;
    Invalidate(FALSE);
}

void COrvView::OnLButtonUp(UINT flags, CPoint point) {
    CProjectView::OnLButtonUp(flags, point);
    // The mouse is let go before the question whether to give up results,
    // so that the question's buttons take clicks.
    if (GetCapture() == this)
        ReleaseCapture();
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    auto* handle = dynamic_cast<CDrawHandleObj*>(m_hit);
    if (m_moved && doc && handle) {
        CSceneBuilder builder(doc->GetProject(), doc->Services());
        if (builder.ConfirmMoveIfResults(handle, m_objects)) {
            builder.CommitMove(&doc->GetCoordinator(), handle, m_objects);
            // The drawing objects show the records themselves, so a
            // repaint shows the move in every view and the cross over the
            // results it invalidated.
            doc->UpdateAllViews(nullptr, kHintRepaint, nullptr);
            doc->SetModifiedFlag(TRUE);
        } else {
            builder.RestoreDragCopies(m_objects, m_dragCopies);
            Invalidate(TRUE);
        }
    }
    m_moved = false;
    m_dragging = false;
    CSceneBuilder::ClearDragCopies(m_dragCopies);
}

void COrvView::OnLButtonDblClk(UINT flags, CPoint point) {
    CProjectView::OnLButtonDblClk(flags, point);
    if (GetViewKind() == kViewTextualTable || m_contextMenu)
        return;
    // Posted only while the command has a handler: a double click does
    // nothing visible rather than run a command that is greyed.
    if (OnCmdMsg(kCmdEditObject, CN_QUERY_COMMAND, nullptr))
        PostMessage(WM_COMMAND, kCmdEditObject, 0);
}

void COrvView::OnRButtonDown(UINT flags, CPoint point) {
    CProjectView::OnRButtonDown(flags, point);
    if (flags & (MK_LBUTTON | MK_MBUTTON))
        return;
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc)
        return;
    m_contextMenu = true;
    // The textual table has nothing to hit: its menu is that of empty space.
    m_hit = nullptr;
    if (GetViewKind() != kViewTextualTable)
        HandlePress(flags, point);
    CSceneBuilder(doc->GetProject(), doc->Services()).ShowContextMenu(m_hit, m_objects, this);
    m_contextMenu = false;
}
