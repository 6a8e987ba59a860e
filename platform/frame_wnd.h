//-----------------------------------------------------------------------------
// Frame windows. A frame holds a view (or, as the main window of a
// multiple-document program, the child frames), a menu, control bars and a
// caption. It routes commands: the active view (and through it the
// document), then the frame, then, for the main window, the application.
// Before a menu opens and while the program is idle it asks the same route
// to update its menu items and tool bar buttons; an item nobody handles is
// greyed. The status bar's first pane shows the prompt of the command under
// the mouse.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/bars.h"
#include "platform/command_ids.h"
#include "platform/menu.h"
#include "platform/wnd.h"

class CControlBar;
class CDocument;
class CStatusBar;
class CToolBar;
class CView;
struct CCreateContext;

// A window's show state and its normal (not minimised or maximised) place.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    CRect rcNormalPosition;
};

// The desktop's work area (the screen less its panels).
constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame with the menu of resource id; PreCreateWindow and
    // OnCreate run in between. FALSE when either refused: the window is
    // gone then and the caller deletes the object.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The window exists; -1 stops the creation.
    virtual int OnCreate(LPCREATESTRUCT cs);

    // Shows the frame and brings it to the front (cmdShow -1: as it is).
    virtual void ActivateFrame(int cmdShow = -1);
    virtual CView* GetActiveView() const;
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The active child of a multiple-document frame, else this frame.
    virtual CFrameWnd* GetActiveFrame();

    // The caption: the title, with the active document's when the frame
    // has FWS_ADDTOTITLE and addToTitle is set.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title ? title : ""; }

    // The status-bar prompt of a command id; empty when there is none.
    virtual void GetMessageString(UINT id, CString& message) const;
    // Shows the text in the status bar's first pane.
    void SetMessageText(const char* text);
    // The tool tip of a tool bar button; TRUE when the request was answered.
    virtual BOOL OnToolTipText(UINT id, NMHDR* nmhdr, LRESULT* result);

    // Control bars: the sides they may dock on, where they are.
    void EnableDocking(DWORD sides);
    void DockControlBar(CControlBar* bar);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // Where the bars stand and whether they show, under the profile section.
    void SaveBarState(const char* section) const;
    void LoadBarState(const char* section);
    // Places the bars and the view in the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);

    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // Files dropped on the frame open as documents.
    void DragAcceptFiles(BOOL accept = TRUE);
    // The menu the frame shows.
    CMenu* GetMenu() const { return m_menu.m_hMenu ? const_cast<CMenu*>(&m_menu) : nullptr; }
    // Shows the menu bar again after its pop-ups or their titles changed
    // (the items in a pop-up show as they are when it opens).
    void DrawMenuBar();

    // The route: active view, this frame, the application for the main window.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    // Menu items and buttons ask their update handlers along the route.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) override;
    // The idle update of the control bars and the caption.
    virtual void OnIdleUpdateCmdUI();
    // Shortcuts of the standard commands: Ctrl+N, O, S, P and C.
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether an update request for the id finds a handler; with
    // disableIfNoHandler an item whose command has no handler is greyed.
    void UpdateCmdUI(CCmdUI* ui, BOOL disableIfNoHandler);

    BOOL m_bAutoMenuEnable = TRUE;
    // Set from WM_DESTROY on: the window is going.
    bool m_bDestroying = false;
    // The number of this frame among its document's frames (0: the only one).
    int m_nWindow = 0;
    // Set while the frame shows a print preview: what ends the preview.
    void (*m_lpfnCloseProc)(CFrameWnd* frame) = nullptr;

protected:
    void OnClose() override;
    // The session ends: the main window saves what it must.
    virtual BOOL OnQueryEndSession();
    virtual void OnEndSession(BOOL ending);
    virtual void OnSize(UINT type, int cx, int cy);
    // Opens each file through the application, the frame brought forward.
    virtual void OnDropFiles(const std::vector<CString>& files);
    // Makes the view of the context in the frame.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    void OnDestroy() override;
    // Frames belong to their windows.
    void PostNcDestroy() override;
    // The window class and the Qt side of frames.
    virtual const char* FrameClassName() const;
    // The bar of the id (AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR); null if none.
    CControlBar* BarOf(UINT id) const;

    CString m_strTitle;
    CMenu m_menu;
    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_bars;
    DWORD m_dockSides = 0;

    // A failed creation: the window goes, the object stays the caller's.
    void DestroyWithoutObject();

private:
    // The tool bar and status bar commands of a top-level frame.
    void MapBarCommands();
    bool m_keepObject = false;
    // Set while the main window's close asks the documents: a second close
    // meanwhile (a menu command, the close button) does nothing.
    bool m_closingProgram = false;

    friend class CControlBar;
    friend class CView;
};
