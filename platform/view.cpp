//-----------------------------------------------------------------------------
// Views: painting, updates, mouse, keys, sizes and scroll bars.
//-----------------------------------------------------------------------------
#include "platform/view.h"

#include "platform/backend/frames.h"
#include "platform/backend/window.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/print_dialog.h"

using namespace orv::backend;

// Ties a view's window to its document and its frame. Create makes the window and then joins the
// document; WindowProc unpacks messages into virtual handlers, whose bases mostly do nothing.
// Updates invalidate the window, and the later paint runs OnPrepareDC and then OnDraw. Destruction
// undoes the links in OnDestroy, after which PostNcDestroy deletes the object, so a view with a
// window must come from new.
IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
    // A view may be deleted without passing through OnDestroy, and the document must not keep a
    // pointer to it.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    // The search starts above the view and climbs through any windows between, so the nearest
    // frame wins.
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(w->m_hWnd)))
            return frame;
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CView::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, CCreateContext* context) {
    CREATESTRUCT cs;
    cs.style = style | WS_CHILD;
    cs.hwndParent = parent;
    cs.lpCreateParams = context;
    // Views erase to the window colour.
    RegisterWindowClass(kViewClass, GetSysColorBrush(COLOR_WINDOW));
    // PreCreateWindow runs first because it may change cs. Only the two styles are read back from
    // it; parent and rectangle stay as passed. WS_CHILD is added again in case an override
    // replaced the style.
    if (!PreCreateWindow(cs) ||
        !CreateEx(cs.dwExStyle, kViewClass, "", cs.style | WS_CHILD, rect, parent, id))
        return FALSE;
    // Joining comes last, so a failed creation leaves the document's views as they were.
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CView::Invalidate(BOOL erase) {
    CWnd::Invalidate(erase);
}

void CView::SetScrollRange(int bar, int minPos, int maxPos, BOOL) {
    ViewSetScrollRange(m_hWnd, bar, minPos, maxPos);
}

void CView::GetScrollRange(int bar, int* minPos, int* maxPos) const {
    *minPos = 0;
    *maxPos = 0;
    ViewGetScrollRange(m_hWnd, bar, minPos, maxPos);
}

int CView::SetScrollPos(int bar, int pos, BOOL) {
    return ViewSetScrollPos(m_hWnd, bar, pos);
}

int CView::GetScrollPos(int bar) const {
    return ViewGetScrollPos(m_hWnd, bar);
}

void CView::ShowScrollBar(int bar, BOOL show) {
    ViewShowScrollBar(m_hWnd, bar, show);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnInitialUpdate() {
    // The call is virtual, so an override of OnUpdate also handles the first update, with no
    // sender and no hint object.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
    // With the maximum at 0xFFFF, page 1 continues and page 2 stops; with a maximum of 5 this test
    // stops no page. An override that finds the end while printing must set the flag itself.
    if (info)
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // No print information is passed, which is how OnPrepareDC tells the screen from a page.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    if (CWnd::OnCmdMsg(id, code, ui))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto word = static_cast<uintptr_t>(lParam);
    // The halves are signed, so a point left of or above the origin survives: 0xFFFB becomes -5,
    // not 65531. WM_SIZE takes the same halves unsigned.
    const CPoint point(static_cast<int16_t>(LOWORD(word)), static_cast<int16_t>(HIWORD(word)));
    const auto flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        return 0;
    case WM_SIZE:
        OnSize(flags, LOWORD(word), HIWORD(word));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel's delta is signed too: 0xFF88 is -120. Unlike the other cases, the handler's
        // result is returned.
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CView::OnLButtonDblClk(UINT, CPoint) {}
void CView::OnRButtonDown(UINT, CPoint) {}
void CView::OnRButtonUp(UINT, CPoint) {}
void CView::OnSize(UINT, int, int) {}
void CView::OnHScroll(UINT, UINT) {}
void CView::OnVScroll(UINT, UINT) {}
BOOL CView::OnMouseWheel(UINT, short, CPoint) {
    return FALSE;
}

void CView::OnDestroy() {
    // The frame is looked up before the base handler runs, while the parent chain can be followed.
    // Its active view is cleared only if it is this one.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->m_pViewActive == this)
        frame->m_pViewActive = nullptr;
    CWnd::OnDestroy();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::PostNcDestroy() {
    // Nothing may touch the object after this.
    delete this;
}
