#include "drawing/orv_monitor.h"

#include "base/numbers.h"
#include "drawing/view_projection.h"
#include "model/placement.h"
#include "platform/command_ids.h"
#include "platform/dc.h"

#include <iterator>

IMPLEMENT_DYNCREATE(COrvMonitor, CView)

namespace {

// The scene takes 1 / kFitMargin of the window after a fit.
constexpr float kFitMargin = 1.2f;
constexpr int kScrollRange = 1000;

// The keys of the navigation buttons, by button index.
constexpr UINT kCommandKeys[] = {
    0x6B,     // numeric +: zoom in
    0x6D,     // numeric -: zoom out
    VK_LEFT,  // pan left
    VK_RIGHT, // pan right
    VK_UP,    // pan up
    VK_DOWN,  // pan down
    0x69,     // numeric 9: walk forward
    0x63,     // numeric 3: walk back
    0x65,     // numeric 5: reset view
    0x64,     // numeric 4: Rot plus one step
    0x66,     // numeric 6: Rot minus one step
    0x62,     // numeric 2: Tilt0 minus one step
    0x68,     // numeric 8: Tilt0 plus one step
    0x67,     // numeric 7: Tilt90 plus one step
    0x61,     // numeric 1: Tilt90 minus one step
};

bool IsArrowKey(UINT key) {
    return key >= VK_LEFT && key <= VK_DOWN;
}

// Keys that move the view and so only repaint it: arrows, numeric 1..9,
// numeric + and -.
bool MovesView(UINT key) {
    return IsArrowKey(key) || (key >= 0x61 && key <= 0x69) || key == 0x6B || key == 0x6D;
}

} // namespace

COrvMonitor::COrvMonitor() : m_projection(new CViewProjection) {
    m_projection->SetKind(kProjParallel);
    m_projection->SetViewType(kViewTop);
}

COrvMonitor::~COrvMonitor() {
    delete m_projection;
}

BOOL COrvMonitor::Create(const CRect& rect, CWnd* parentDialog, UINT id) {
    return CView::Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, rect,
                         parentDialog, id, nullptr);
}

void COrvMonitor::SetViewType(int type) {
    m_viewType = type;
    if (type >= kViewTop && type <= kViewBack) {
        m_projection->SetKind(kProjParallel);
        m_projection->SetViewType(type);
    } else if (type == kView3D) {
        // Without the objects (set them first) there is no room to look at
        // from the front: the 3-D view.
        bool hasRoom = false;
        if (m_objects)
            for (const CDrawObj* obj : *m_objects)
                hasRoom = hasRoom || (obj && obj->GetType() == kDrawRoom);
        m_projection->SetKind(kProjPerspective);
        m_projection->SetViewType(hasRoom ? kViewFront : kView3D);
    }
    m_fitted = 0;
    m_planRotation = 1;
    if (m_hWnd)
        Invalidate();
}

void COrvMonitor::ExecuteCommand(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(kCommandKeys)))
        HandleKey(kCommandKeys[index], 1);
}

void COrvMonitor::HandleKey(UINT key, UINT repeat) {
    m_projection->NavigateView(static_cast<int>(key), static_cast<int>(repeat));
    if (key == VK_PRIOR) {
        SetPlanRotation(m_planRotation == 1 ? 0 : 1);
    } else if (MovesView(key)) {
        if (m_hWnd)
            Invalidate();
    } else if (key == VK_INSERT || key == 0x60) {
        m_fitted = 0;
        if (m_hWnd)
            Invalidate();
    }
}

void COrvMonitor::SetPlanRotation(int state) {
    if (state == m_planRotation)
        return;
    CPlacement turned = m_projection->GetViewPlacement();
    turned.AddRot(state == 1 ? -kPi / 2 : kPi / 2);
    m_projection->SetTransform(turned);
    m_planRotation = state;
    m_fitted = 0;
    if (m_hWnd)
        Invalidate();
}

void COrvMonitor::SetTransform(const CPlacement& placement) {
    m_projection->SetTransform(placement);
}

void COrvMonitor::OnPaint() {
    BeginWaitCursor();
    CPaintDC dc(this);
    OnDraw(&dc);
    EndWaitCursor();
}

void COrvMonitor::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int saved = dc->SaveDC();
    dc->FillSolidRect(client, RGB(255, 255, 255));
    if (m_objects) {
        if (!m_fitted) {
            SetScrollRange(SB_HORZ, 0, kScrollRange);
            SetScrollRange(SB_VERT, 0, kScrollRange);
            m_projection->SetDeviceRect(dc, client);
            m_projection->FitToScene(dc, *m_objects, 0, CVector3D(), CVector3D());
            m_projection->SetScale(dc, kFitMargin * m_projection->GetScale(dc));
            m_fitted = 1;
        }
        m_projection->DrawObjectList(dc, *m_objects);
    }
    SetScrollPos(SB_HORZ, m_projection->GetScrollPosX());
    SetScrollPos(SB_VERT, m_projection->GetScrollPosY());
    // The focus frame.
    CPen pen(PS_SOLID, 1, m_focus ? RGB(0, 0, 0) : RGB(255, 255, 255));
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(client.left, client.top, client.right, client.bottom);
    dc->RestoreDC(saved);
}

void COrvMonitor::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (IsArrowKey(key))
        HandleKey(key, repeat);
    CView::OnKeyDown(key, repeat, flags);
}

void COrvMonitor::OnSetFocus(CWnd* oldWnd) {
    m_focus = 1;
    Invalidate();
    CView::OnSetFocus(oldWnd);
}

void COrvMonitor::OnKillFocus(CWnd* newWnd) {
    m_focus = 0;
    Invalidate();
    CView::OnKillFocus(newWnd);
}

void COrvMonitor::Scroll(UINT code, UINT pos, int lineLess, int lineMore, int pageLess,
                         int pageMore, int thumb) {
    int navigation = 0;
    switch (code) {
    case SB_LINEUP:
        navigation = lineLess;
        break;
    case SB_LINEDOWN:
        navigation = lineMore;
        break;
    case SB_PAGEUP:
        navigation = pageLess;
        break;
    case SB_PAGEDOWN:
        navigation = pageMore;
        break;
    case SB_THUMBPOSITION:
        navigation = thumb;
        break;
    case SB_THUMBTRACK:
        // The thumb follows the mouse; the view waits for the release.
        return;
    default:
        break;
    }
    if (navigation)
        m_projection->NavigateView(navigation, static_cast<int>(pos));
    Invalidate();
}

void COrvMonitor::OnHScroll(UINT code, UINT pos) {
    Scroll(code, pos, VK_LEFT, VK_RIGHT, kNavPageLeft, kNavPageRight, kNavScrollX);
}

void COrvMonitor::OnVScroll(UINT code, UINT pos) {
    Scroll(code, pos, VK_UP, VK_DOWN, kNavPageUp, kNavPageDown, kNavScrollY);
}

void COrvMonitor::OnLButtonDown(UINT flags, CPoint point) {
    if (m_ownerPage && m_ownerPage->GetSafeHwnd())
        m_ownerPage->SendMessage(kMonitorClickMessage, flags, reinterpret_cast<LPARAM>(&point));
    SetFocus();
    CView::OnLButtonDown(flags, point);
}

BOOL COrvMonitor::PreTranslateMessage(MSG* msg) {
    // The arrow keys pan the view instead of moving the dialog's focus;
    // Tab, Return and Escape stay the dialog's.
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN &&
        IsArrowKey(static_cast<UINT>(msg->wParam))) {
        SendMessage(msg->message, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CView::PreTranslateMessage(msg);
}

BOOL CreateMonitorOverPlaceholder(COrvMonitor& monitor, CWnd* dialog, int placeholderId) {
    CWnd* placeholder = dialog ? dialog->GetDlgItem(placeholderId) : nullptr;
    if (!placeholder)
        return FALSE;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    placeholder->ShowWindow(SW_HIDE);
    dialog->ScreenToClient(&rect);
    if (!monitor.Create(rect, dialog, static_cast<UINT>(placeholderId)))
        return FALSE;
    monitor.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}
