//-----------------------------------------------------------------------------
// The view that draws the project and its results: kinds and directions,
// painting, fitting, keys, scroll bars and size changes.
//-----------------------------------------------------------------------------
#include "app/orv_view.h"

#include <cstdio>
#include <cstdlib>

#include "app/orvalite_document.h"
#include "app/scene_builder.h"
#include "base/numbers.h"
#include "calc/calculation.h"
#include "controls/string_printf.h"
#include "drawing/draw_textual_table_obj.h"
#include "drawing/view_projection.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/placement.h"
#include "platform/bitmap.h"
#include "platform/dc.h"

namespace {

// A quarter turn, as the single-precision angle the views always used.
constexpr double kQuarterTurn = static_cast<float>(kHalfPi);
// Both scroll bars run from 0 to this position.
constexpr int kScrollRange = 1000;
// The scale's margin around the scene: a little around given bounds,
// more around the objects' own extent.
constexpr float kBoundsMargin = 1.05f;
constexpr float kExtentMargin = 1.2f;

} // namespace

IMPLEMENT_DYNCREATE(COrvView, CProjectView)

COrvView::COrvView() : m_proj(std::make_unique<CViewProjection>()) {
    // A new view is a top view until the document gives it its kind.
    m_proj->SetKind(kProjParallel);
    m_proj->SetViewType(kViewTop);
    MapViewCommands();
    MapObjectCommands();
    MapPrintCommands();
}

COrvView::~COrvView() {
    // The drag copies go before the drawing objects, in the same order as in Rebuild.
    CSceneBuilder::ClearDragCopies(m_dragCopies);
    DeleteDrawObjects(m_objects);
}

// Both project kinds share one scene kind; what differs between 2-D and 3-D reaches the scene
// builder as a separate flag. Any other kind gives 0.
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

BOOL COrvView::PreCreateWindow(CREATESTRUCT& cs) {
    // The view answers its own scroll bars' requests (no scrolling base).
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CProjectView::PreCreateWindow(cs);
}

void COrvView::OnDestroy() {
    // The table's window is the view's child: it goes while the view is
    // still a window.
    m_textTable.reset();
    // Otherwise the coordinates of the last mouse position would stay in the status pane after the
    // view is gone.
    SetStatusText({});
    CProjectView::OnDestroy();
}

void COrvView::SetStatusText(const std::string& text) {
    if (const auto* doc = dynamic_cast<const COrvaliteDocument*>(GetDocument()))
        doc->Services().ShowStatusText(text);
}

// ---------------------------------------------------------------------------
// Kind and direction

void COrvView::SetViewKind(int kind) {
    // The direction commands call this before they set their direction, so an unchanged kind must
    // not cost a rebuild.
    if (kind == GetViewKind())
        return;
    CProjectView::SetViewKind(kind);
    m_rebuild = true;
    if (kind == kViewTextualTable) {
        // A null projection is the sign by which Render, HandleViewKey, Scroll and OnSize
        // recognize the textual table.
        m_proj.reset();
        return;
    }
    if (!m_proj)
        return;
    if (kind == kViewProject3D) {
        m_proj->SetKind(kProjPerspective);
        ApplyViewDirection(kView3D);
    } else {
        m_proj->SetKind(kProjParallel);
        ApplyViewDirection(kViewTop);
    }
}

bool COrvView::SetViewDirection(int direction) {
    // The range test relies on the direction numbers running without a gap from kViewTop to
    // kView3D.
    if (IsResultView() || direction < kViewTop || direction > kView3D)
        return false;
    ApplyViewDirection(direction);
    return true;
}

void COrvView::ApplyViewDirection(int direction) {
    if (!m_proj)
        return;
    // This looks at the objects built so far; a rebuild requested just before runs only at the
    // next Render.
    if (direction == kView3D && ContainsRoomObject(m_objects))
        direction = kViewFront;
    m_proj->SetViewType(direction);
    // The toggle starts anew with each direction, so the next rotate key adds a quarter turn
    // instead of taking one back.
    m_rotated = false;
    m_fit = true;
    SetStatusText({});
}

int COrvView::GetViewDirection() const {
    return m_proj ? m_proj->GetViewType() : 0;
}

// For the drawn kinds this only raises flags. Render does the work at the next paint, so hints
// that arrive before it share one rebuild and one fit.
void COrvView::OnUpdate(CView*, LPARAM hint, CObject*) {
    if (hint == kHintRebuild || hint == kHintModel) {
        m_rebuild = true;
        m_fit = true;
    } else if (hint == kHintLayout) {
        m_fit = true;
    }
    if (GetViewKind() == kViewTextualTable && m_textTable) {
        // The table marks results that no longer match the model; hints that
        // only repaint (a dragged luminaire) fill it again when that changed.
        // It covers the view, so it is filled here rather than at a paint.
        if (GetCalc() && GetCalc()->GetResultsValid() != m_tableValid)
            m_fit = true;
        if (m_fit)
            FillTextualTable();
    }
    // No erasing is needed, as OnDraw fills its bitmap with white and copies it over the whole
    // client area.
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Painting

void COrvView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    if (GetViewKind() == 0 || !dc->RectVisible(&client))
        return;
    // The textual table is a child window that paints itself, so no bitmap is needed.
    if (!m_proj) {
        Render(dc, client);
        return;
    }
    CDC memory;
    CBitmap bitmap;
    // When the memory context or its bitmap cannot be created, the scene is drawn straight into
    // the given context instead.
    if (!memory.CreateCompatibleDC(dc) ||
        !bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        Render(dc, client);
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(client, RGB(255, 255, 255));
    Render(&memory, client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the context before both are destroyed, because GDI does not delete
    // a bitmap that is still selected.
    memory.SelectObject(old);
    // Set after Render, since a fit in there may have moved the view; this is also how panning by
    // key reaches the thumbs.
    SetScrollPos(SB_HORZ, m_proj->GetScrollPosX());
    SetScrollPos(SB_VERT, m_proj->GetScrollPosY());
}

void COrvView::Rebuild() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    CSceneBuilder::ClearDragCopies(m_dragCopies);
    DeleteDrawObjects(m_objects);
    m_objects.clear();
    // What was built is noted before the early return below. Otherwise a view without a project
    // would be rebuilt at every paint.
    m_builtKind = GetViewKind();
    m_builtCalc = GetCalc();
    m_rebuild = false;
    // Render tests this flag right after the rebuild, so the new scene is fitted in the same pass.
    m_fit = true;
    m_dragging = false;
    // The pointer came from a hit test on the objects just deleted. The object commands and the
    // mouse handlers check it for null, so a drag under way simply ends.
    m_hit = nullptr;
    if (!doc || !doc->GetProject())
        return;
    // The flag follows the projection, not the view kind, and Fit asks for its bounds in the same
    // way.
    const int is3D = m_proj->IsPerspective() ? 1 : 0;
    CSceneBuilder(doc->GetProject(), doc->Services())
        .BuildResultScene(SceneKindOf(GetViewKind()), m_objects, is3D, 0, GetCalc(),
                          &doc->GetCoordinator());
    if (IsResultView() && GetCalc()) {
        // A rebuilt result view shows its results unturned.
        CPlacement frame;
        CSceneBuilder::GetResultViewTransform(frame, SceneKindOf(GetViewKind()), *GetCalc());
        m_proj->SetTransform(frame);
        m_rotated = false;
    }
}

void COrvView::Fit(CDC* dc, const CRect& client) {
    m_proj->SetDeviceRect(dc, client);
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    CVector3D first, second;
    int useBounds = 0;
    float margin = kExtentMargin;
    // The mountain plot is fitted to the extent of its objects, with the wider margin, even if the
    // project could give bounds.
    if (doc && doc->GetProject() && GetViewKind() != kViewMountainPlot) {
        const int is3D = m_proj->IsPerspective() ? 1 : 0;
        const CSceneBuilder builder(doc->GetProject(), doc->Services());
        if (builder.HasSceneBounds(GetCalc(), is3D)) {
            builder.GetSceneBounds(first, second, GetCalc(), is3D);
            useBounds = 1;
            margin = kBoundsMargin;
        }
    }
    m_proj->FitToScene(dc, m_objects, useBounds, first, second);
    // The margin enlarges the fitted scale: 100 becomes about 105 with given bounds and about 120
    // with the objects' extent.
    m_proj->SetScale(dc, m_proj->GetScale(dc) * margin);
}

// Without a window it returns with m_fit still set, so a later call tries again.
void COrvView::FillTextualTable() {
    // The table is a child window of the view's window.
    if (!CWnd::IsWindow(m_hWnd))
        return;
    ShowScrollBar(SB_HORZ, FALSE);
    ShowScrollBar(SB_VERT, FALSE);
    // The table is created once, when there is a calculation to show; later calls only fill it
    // again, with rows and columns exchanged if the view is rotated.
    if (!m_textTable && GetCalc())
        m_textTable = std::make_unique<CDrawTextualTableObj>(GetCalc(), this);
    if (m_textTable)
        m_textTable->Fill(m_rotated ? 1 : 0);
    // OnUpdate compares this with the calculation's present state to see whether the table must be
    // filled again.
    m_tableValid = GetCalc() && GetCalc()->GetResultsValid();
    m_fit = false;
}

void COrvView::Render(CDC* dc, const CRect& rect) {
    if (GetViewKind() == 0)
        return;
    if (!m_proj) {
        if (m_fit)
            FillTextualTable();
        return;
    }
    BeginWaitCursor();
    // The order is rebuild, fit, draw, because a rebuild asks for a fit. The calculation is
    // compared by its pointer, so another calculation rebuilds the scene even without a hint.
    if (m_rebuild || m_builtKind != GetViewKind() || m_builtCalc != GetCalc())
        Rebuild();
    if (m_fit) {
        Fit(dc, rect);
        auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
        if (doc && doc->GetProject())
            m_proj->SetZoom(CSceneBuilder(doc->GetProject(), doc->Services())
                                .GetScaleFactor(GetCalc(), m_proj->IsPerspective() ? 1 : 0));
        // The scroll bars belong to the window; a view without one can still be drawn into a
        // context.
        if (CWnd::IsWindow(m_hWnd)) {
            SetScrollRange(SB_HORZ, 0, kScrollRange);
            SetScrollRange(SB_VERT, 0, kScrollRange);
        }
        m_fit = false;
    } else {
        // Nothing is fitted here, so zoom and pan stay as they were and only the rectangle follows
        // the caller.
        m_proj->SetDeviceRect(dc, rect);
    }
    if (!m_objects.empty()) {
        const bool crossed = IsResultView() && GetCalc() && !GetCalc()->GetResultsValid();
        // The filled areas lie under the cross, everything else over it.
        const bool filled = GetViewKind() == kViewFilledIsoContours;
        if (filled)
            m_proj->DrawObjectList(dc, m_objects);
        if (crossed)
            DrawInvalidCross(dc, rect);
        if (!filled)
            m_proj->DrawObjectList(dc, m_objects);
    }
    EndWaitCursor();
}

// A red cross over the whole view: the results no longer match the model.
void COrvView::DrawInvalidCross(CDC* dc, const CRect& rect) const {
    // The pen grows with the area: 800 by 600 gives 1400 / 60 = 23. The absolute values allow for
    // a rectangle with reversed sides, and a result of 0 still draws a line one pixel wide.
    const int width = (std::abs(rect.Width()) + std::abs(rect.Height())) / 60;
    CPen pen(PS_SOLID, width, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    // The pen has to leave the context before its destructor deletes it.
    dc->SelectObject(old);
}

// ---------------------------------------------------------------------------
// Keys, scroll bars and size

void COrvView::HandleViewKey(UINT key, UINT repeat) {
    // A turn raises the flag again, so further keys are dropped until a paint has fitted the
    // turned view.
    if (m_fit)
        return;
    if (!m_proj) {
        if (m_textTable)
            m_textTable->HandleKey(key);
        if (key == kViewKeyRotate)
            m_rotated = !m_rotated;
        // Turning and zooming both change the table's layout, so the next paint fills it again.
        if (key == kViewKeyRotate || key == kViewKeyZoomIn || key == kViewKeyZoomOut) {
            m_fit = true;
            Invalidate(FALSE);
        }
        return;
    }
    m_proj->NavigateView(static_cast<int>(key), static_cast<int>(repeat));
    if (key == kViewKeyRotate) {
        m_rotated = !m_rotated;
        // The second press turns back by the same angle, so two presses restore the placement
        // rather than adding up to a half turn.
        const double angle = m_rotated ? kQuarterTurn : -kQuarterTurn;
        CPlacement placement;
        placement.Copy(m_proj->GetViewPlacement());
        // The mountain plot keeps the oblique look its frame gives it.
        if (GetViewKind() == kViewProject3D)
            placement.AddRot(angle);
        else if (GetViewKind() != kViewMountainPlot)
            placement.AddSpin(angle);
        m_proj->SetTransform(placement);
        // A turned scene exchanges its width and height, 20 by 10 becoming 10 by 20, so the old
        // scale may no longer suit the window.
        m_fit = true;
        Invalidate(FALSE);
    } else if ((key >= 0x25 && key <= 0x28) || key == kViewKeyZoomIn || key == kViewKeyZoomOut) {
        Invalidate(FALSE);
    }
}

void COrvView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // 0x25 to 0x28 are the left, up, right and down arrows. The turn and zoom keys go to the base
    // class here; the mapped commands pass them to HandleViewKey themselves.
    if (key >= 0x25 && key <= 0x28)
        HandleViewKey(key, repeat);
    else
        CProjectView::OnKeyDown(key, repeat, flags);
}

void COrvView::OnSize(UINT type, int cx, int cy) {
    CProjectView::OnSize(type, cx, cy);
    // With a fit already due, the next Render takes the new size anyway, so a series of size
    // messages does this work only once between paints.
    if (GetViewKind() == 0 || m_fit)
        return;
    BeginWaitCursor();
    if (!m_proj) {
        if (m_textTable)
            m_textTable->SizeToView();
    } else {
        CPlacement kept;
        kept.Copy(m_proj->GetViewPlacement());
        const float zoom = m_proj->GetZoom();
        CClientDC dc(this);
        Fit(&dc, CRect(0, 0, cx, cy));
        m_proj->SetTransform(kept);
        m_proj->SetZoom(zoom);
        // Until the next Render has fitted the scene to the new size, mouse presses and keys are
        // ignored, since both test this flag.
        m_fit = true;
        Invalidate(FALSE);
    }
    EndWaitCursor();
}

// Only the two axes lying in the picture plane are shown, in metres to two decimals. The width of
// eight keeps the text from shifting as numbers grow: 3.5 becomes 3.50 with four blanks before it.
std::string COrvView::CoordinateText(int viewType, bool perspective, const CVector3D& world) {
    if (perspective)
        return {};
    const auto x = static_cast<double>(world.x), y = static_cast<double>(world.y),
               z = static_cast<double>(world.z);
    switch (viewType) {
    case kViewTop:
    case kViewBottom:
        return StringPrintf("X = %8.2f m;  Y = %8.2f m", x, y);
    case kViewLeft:
    case kViewRight:
        return StringPrintf("Y = %8.2f m;  Z = %8.2f m", y, z);
    case kViewFront:
    case kViewBack:
        return StringPrintf("X = %8.2f m;  Z = %8.2f m", x, z);
    default:
        return {};
    }
}

void COrvView::Scroll(int bar, UINT code, UINT pos) {
    if (!m_proj)
        return;
    SetScrollRange(bar, 0, kScrollRange);
    const bool horizontal = bar == SB_HORZ;
    int nav = -1;
    switch (code) {
    // Windows gives the horizontal and vertical codes the same values, so one case serves both
    // bars and the bar decides the direction. Line steps reuse the arrow key codes that
    // NavigateView takes from the keyboard.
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
        // Returns without a repaint; the scene follows when the thumb is released and
        // SB_THUMBPOSITION arrives.
        SetScrollPos(bar, static_cast<int>(pos));
        return;
    default:
        Invalidate(FALSE);
        return;
    }
    // The position has a meaning only for a released thumb, where 500 is the middle of the range;
    // the line and page steps pass 0. The repaint then sets both thumbs from the projection.
    m_proj->NavigateView(nav, code == SB_THUMBPOSITION ? static_cast<int>(pos) : 0);
    Invalidate(FALSE);
}

void COrvView::OnHScroll(UINT code, UINT pos) {
    Scroll(SB_HORZ, code, pos);
}

void COrvView::OnVScroll(UINT code, UINT pos) {
    Scroll(SB_VERT, code, pos);
}
