//-----------------------------------------------------------------------------
// The multiple-document frames: the main frame holds a client area with
// the child frames (one per view), knows which child is active, cascades
// and tiles them; a child frame holds one view of a document and is titled
// after it ("title", or "title:2" for the second frame of a document).
// Commands go to the active child (its view, document and itself) before
// the main frame and the application.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/frame_wnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    // The active child frame (null when there is none); maximised: whether
    // it fills the client area.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDICascade();
    void MDITile();
    // Lines the minimised children up along the bottom of the client area.
    void MDIIconArrange();
    // The client area that holds the child frames.
    CWnd* GetMDIClient() { return &m_wndMDIClient; }

    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    void OnIdleUpdateCmdUI() override;
    // Ctrl+F4 closes the active child frame, as its close button does.
    BOOL PreTranslateMessage(MSG* msg) override;

    CMDIFrameWnd();

protected:
    // Makes the client area.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    const char* FrameClassName() const override;
    // Window New: another frame with a view on the active document.
    void OnWindowNew();

private:
    CWnd m_wndMDIClient;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    // Makes the child in the main frame's client area.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    // Destroys the child frame (its view goes with it).
    void MDIDestroy();
    void MDIActivate();
    // Shows the child and makes it the active one.
    void ActivateFrame(int cmdShow = -1) override;
    // The document's title, numbered when it has several frames.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    const char* FrameClassName() const override;
    // Activated (TRUE) or deactivated: the view gets the focus.
    virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
};
