//-----------------------------------------------------------------------------
// The status bar of a frame: panes of text, the first one stretching; the
// frame shows command prompts in the first pane.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/bars.h"
#include "platform/tool_bar.h"

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    // The bar at the bottom of the frame (id AFX_IDW_STATUS_BAR).
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR makes a pane without an indicator.
    // The first pane stretches.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    // width: pixels of the pane's text area (a stretching pane takes the room left).
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    // Sets the text and, with update, shows it at once.
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};
