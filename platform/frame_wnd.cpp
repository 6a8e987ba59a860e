//-----------------------------------------------------------------------------
// Frame windows: creation from a resource, command routing and updates,
// control bars and their state, placement, prompts and closing.
//-----------------------------------------------------------------------------
#include "platform/frame_wnd.h"

#include <algorithm>

#include "platform/backend/frames.h"
#include "platform/backend/window.h"
#include "platform/document.h"
#include "platform/status_bar.h"
#include "platform/tool_bar.h"
#include "platform/view.h"
#include "platform/win_app.h"

using namespace orv::backend;

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

// An update request that only records what the handlers asked for.
class CProbeCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int) override {}
    void SetText(const char*) override {}
    BOOL enabled = TRUE;
};

// The shortcuts of the standard commands (Ctrl and the letter).
struct Shortcut {
    UINT key;
    UINT command;
};
constexpr Shortcut kShortcuts[] = {{'N', ID_FILE_NEW},
                                   {'O', ID_FILE_OPEN},
                                   {'S', ID_FILE_SAVE},
                                   {'P', ID_FILE_PRINT},
                                   {'C', ID_EDIT_COPY}};

} // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
    if (action != SPI_GETWORKAREA || !value)
        return FALSE;
    *static_cast<CRect*>(value) = WorkArea();
    return TRUE;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

const char* CFrameWnd::FrameClassName() const {
    return kFrameClass;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    CREATESTRUCT cs;
    cs.style = style;
    cs.hwndParent = parent;
    cs.lpCreateParams = context;
    if (CWinApp* app = AfxGetApp())
        cs.lpszName = app->m_pszAppName;
    if (!PreCreateWindow(cs))
        return FALSE;
    CRect rect;
    if (cs.cx == CW_USEDEFAULT || cs.cy == CW_USEDEFAULT) {
        // Three quarters of the work area, in its middle.
        const CRect area = WorkArea();
        rect = CRect(area.left + area.Width() / 8, area.top + area.Height() / 8,
                     area.left + area.Width() * 7 / 8, area.top + area.Height() * 7 / 8);
    } else {
        const int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
        const int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
        rect = CRect(x, y, x + cs.cx, y + cs.cy);
    }
    m_strTitle = cs.lpszName;
    if (!CreateEx(cs.dwExStyle, FrameClassName(), m_strTitle.c_str(),
                  cs.style & ~(WS_VISIBLE | WS_CHILD), rect, cs.hwndParent, 0))
        return FALSE;
    // The rectangle is the frame's, the window manager's frame included.
    MoveWindow(rect, FALSE);
    if (m_menu.LoadMenu(resourceId))
        FrameSetMenu(m_hWnd, m_menu.m_hMenu);
    if (!(GetStyle() & WS_CHILD))
        MapBarCommands();
    if (OnCreate(&cs) == -1) {
        DestroyWithoutObject();
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::DestroyWithoutObject() {
    m_keepObject = true;
    DestroyWindow();
    m_keepObject = false;
}

void CFrameWnd::MapBarCommands() {
    // Show or hide the bar of the command's id; checked while it shows.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        MapCommand(id, [this, id] {
            if (CControlBar* bar = BarOf(id))
                ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE), FALSE);
        });
        MapUpdate(id, [this, id](CCmdUI* ui) {
            CControlBar* bar = BarOf(id);
            ui->Enable(bar != nullptr);
            ui->SetCheck(bar && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        });
    }
}

CControlBar* CFrameWnd::BarOf(UINT id) const {
    for (CControlBar* bar : m_bars)
        if (bar->GetDlgCtrlID() == static_cast<int>(id))
            return bar;
    return nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    return OnCreateClient(cs, cs ? cs->lpCreateParams : nullptr) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (!context || !context->m_pNewViewClass)
        return TRUE;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return FALSE;
    }
    if (!view->Create(WS_VISIBLE, FrameViewArea(m_hWnd), this, AFX_IDW_PANE_FIRST, context)) {
        delete view;
        return FALSE;
    }
    if (!HasClass(m_hWnd, kMdiChildClass))
        FramePlace(m_hWnd, view->m_hWnd, 0);
    if (!m_pViewActive)
        m_pViewActive = view;
    return TRUE;
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    if (cmdShow == -1)
        cmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(cmdShow);
}

CView* CFrameWnd::GetActiveView() const {
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    m_pViewActive = view;
    if (view && notify && CWnd::IsWindow(view->m_hWnd))
        view->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* doc = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc)
        SetWindowText(m_strTitle + " - " + doc->GetTitle());
    else
        SetWindowText(m_strTitle);
}

void CFrameWnd::GetMessageString(UINT, CString& message) const {
    message.clear();
}

void CFrameWnd::SetMessageText(const char* text) {
    for (CControlBar* bar : m_bars)
        if (auto* status = dynamic_cast<CStatusBar*>(bar); status && status->GetCount() > 0) {
            status->SetPaneText(0, text ? text : "");
            return;
        }
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR*, LRESULT*) {
    return FALSE;
}

void CFrameWnd::EnableDocking(DWORD sides) {
    m_dockSides = sides & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
    if (!bar || !CWnd::IsWindow(bar->m_hWnd))
        return;
    const DWORD allowed = bar->GetDockSides() & m_dockSides;
    FrameAllowDocking(bar->m_hWnd, allowed);
    const DWORD preferred = bar->GetStyle() & CBRS_ALIGN_ANY;
    FramePlace(m_hWnd, bar->m_hWnd, (preferred & allowed) ? preferred : allowed);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    if (bar)
        bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CFrameWnd::SaveBarState(const char* section) const {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WriteProfileBinary(section, "Layout", FrameSaveState(m_hWnd));
    for (const CControlBar* bar : m_bars)
        app->WriteProfileInt(section, ("Visible" + std::to_string(bar->GetDlgCtrlID())).c_str(),
                             (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

void CFrameWnd::LoadBarState(const char* section) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    std::vector<BYTE> layout;
    if (app->GetProfileBinary(section, "Layout", &layout))
        FrameRestoreState(m_hWnd, layout);
    for (CControlBar* bar : m_bars) {
        const UINT visible = app->GetProfileInt(
            section, ("Visible" + std::to_string(bar->GetDlgCtrlID())).c_str(), -1);
        if (visible != static_cast<UINT>(-1))
            ShowControlBar(bar, visible != 0, FALSE);
    }
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!CWnd::IsWindow(m_hWnd) || !HasClass(m_hWnd, kMdiChildClass))
        return;
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST)))
        pane->MoveWindow(FrameViewArea(m_hWnd));
}

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    if (!placement || !CWnd::IsWindow(m_hWnd))
        return FALSE;
    placement->showCmd = WindowShowState(m_hWnd);
    placement->rcNormalPosition = WindowNormalRect(m_hWnd);
    return TRUE;
}

BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    if (!placement || !CWnd::IsWindow(m_hWnd))
        return FALSE;
    MoveWindow(placement->rcNormalPosition);
    if (IsWindowVisible())
        ShowWindow(static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, ui))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, ui))
        return TRUE;
    // Top-level frames hand on to the application.
    CWinApp* app = AfxGetApp();
    return !(GetStyle() & WS_CHILD) && app && app->OnCmdMsg(id, code, ui);
}

void CFrameWnd::UpdateCmdUI(CCmdUI* ui, BOOL disableIfNoHandler) {
    if (ui->DoUpdate(this, FALSE))
        return;
    if (disableIfNoHandler)
        ui->Enable(OnCmdMsg(ui->m_nID, CN_QUERY_COMMAND, nullptr));
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
    if (!popup || sysMenu)
        return;
    CCmdUI ui;
    ui.m_pMenu = popup;
    int count = popup->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        const UINT id = popup->GetMenuItemID(i);
        // Separators and sub-menus.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        UpdateCmdUI(&ui, m_bAutoMenuEnable && id < SC_FIRST);
        // An update may add items (the recent files); they need none.
        const int now = popup->GetMenuItemCount();
        i += now - count;
        count = now;
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    const std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* bar : bars)
        if (CWnd::IsWindow(bar->m_hWnd))
            bar->OnUpdateCmdUI(this, TRUE);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN || (GetStyle() & WS_CHILD) || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0)
        return FALSE;
    for (const Shortcut& s : kShortcuts) {
        if (s.key != msg->wParam)
            continue;
        // A shortcut does what its menu item would: nothing while greyed.
        CProbeCmdUI probe;
        probe.m_nID = s.command;
        UpdateCmdUI(&probe, m_bAutoMenuEnable);
        if (probe.enabled)
            SendMessage(WM_COMMAND, s.command);
        return TRUE;
    }
    return FALSE;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETMESSAGESTRING: {
        CString text;
        if (wParam)
            GetMessageString(static_cast<UINT>(wParam), text);
        SetMessageText(text.c_str());
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TTN_NEEDTEXT) {
            LRESULT result = 0;
            return OnToolTipText(static_cast<UINT>(header->idFrom), header, &result);
        }
        break;
    }
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
               HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    case WM_DROPFILES:
        if (wParam)
            OnDropFiles(*reinterpret_cast<const std::vector<CString>*>(wParam));
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_ENDSESSION:
        OnEndSession(static_cast<BOOL>(wParam));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::DrawMenuBar() {
    if (CWnd::IsWindow(m_hWnd))
        FrameSetMenu(m_hWnd, m_menu.m_hMenu);
}

void CFrameWnd::DragAcceptFiles(BOOL accept) {
    FrameAcceptDrops(m_hWnd, accept);
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& files) {
    ActivateFrame();
    if (CWinApp* app = AfxGetApp())
        for (const CString& file : files)
            app->OpenDocumentFile(file.c_str());
}

void CFrameWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (m_closingProgram)
            return;
        // The program ends: every document is asked first.
        m_closingProgram = true;
        if (!app->SaveAllModified()) {
            m_closingProgram = false;
            return;
        }
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;)
            if (CView* view = doc->GetNextView(pos); view->GetParentFrame() != this)
                otherFrame = true;
        // The document's last frame closes the document.
        if (!otherFrame) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession() {
    CWinApp* app = AfxGetApp();
    return !app || app->m_pMainWnd != this || app->SaveAllModified();
}

void CFrameWnd::OnEndSession(BOOL ending) {
    CWinApp* app = AfxGetApp();
    if (ending && app && app->m_pMainWnd == this)
        app->CloseAllDocuments(TRUE);
}

void CFrameWnd::OnDestroy() {
    m_bDestroying = true;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    if (CWinApp* app = AfxGetApp())
        app->MainWindowDestroyed(this);
    if (!m_keepObject)
        delete this;
}
