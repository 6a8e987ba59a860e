//-----------------------------------------------------------------------------
// Control bars of a frame, and the tool bar: the buttons of a tool bar
// resource, each a command id with an image of a PNG strip. Buttons post their command to the
// frame, ask the frame for their tool tip and their status-bar prompt, and are enabled and checked
// by the frame's idle update.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/frame_wnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The frame's idle update of the bar's items.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
    // Sides the bar may dock on (CBRS_ALIGN_*).
    void EnableDocking(DWORD sides) { m_dockSides = sides; }
    DWORD GetDockSides() const { return m_dockSides; }
    CFrameWnd* GetDockingFrame() const;

protected:
    // Joins the frame's bars and stands at side of it.
    BOOL Join(CWnd* parent, DWORD side);
    void OnDestroy() override;

    DWORD m_dockSides = CBRS_ALIGN_ANY;
};

// The button states a tool bar shows.
class CToolBarCtrl {
public:
    explicit CToolBarCtrl(HWND bar) : m_bar(bar) {}
    BOOL HideButton(UINT id, BOOL hide = TRUE);
    BOOL IsButtonHidden(UINT id) const;
    BOOL IsButtonEnabled(UINT id) const;
    BOOL IsButtonChecked(UINT id) const;
    int GetButtonCount() const;

private:
    HWND m_bar;
};

// Tool bar styles.
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;
    // The bar in the frame (id AFX_IDW_TOOLBAR by default).
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // The buttons and images of tool bar resource id.
    BOOL LoadToolBar(UINT id);
    CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }
    // The command id of button index (0 for a separator).
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

private:
    CToolBarCtrl m_ctrl{nullptr};
};
