//-----------------------------------------------------------------------------
// Control bars and the tool bar.
//-----------------------------------------------------------------------------
#include "platform/tool_bar.h"

#include <algorithm>

#include "platform/backend/frames.h"
#include "platform/backend/window.h"
#include "platform/resources.h"

using namespace orv::backend;

// Binds bar objects to the backend's tool bar windows and to the frame that keeps their buttons up
// to date. A bar is first created as a child window, then enters the frame's m_bars and is placed
// at a side; its buttons are loaded separately, once the window exists. Callers name buttons by
// command id while the backend wants positions, so IndexOf translates between them. During an
// update the bar offers its buttons to the frame, and the answers return through CToolCmdUI.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// A button's update request.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(HWND bar) : m_bar(bar) {}
    void Enable(BOOL on) override { ToolBarSetEnabled(m_bar, static_cast<int>(m_nIndex), on); }
    void SetCheck(int check) override {
        // Any nonzero check shows as pressed, so 2 looks the same as 1.
        ToolBarSetChecked(m_bar, static_cast<int>(m_nIndex), check != 0);
    }
    void SetText(const char*) override {}

private:
    HWND m_bar;
};

} // namespace

CFrameWnd* CControlBar::GetDockingFrame() const {
    CWnd* parent = GetParent();
    return parent ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent->m_hWnd)) : nullptr;
}

BOOL CControlBar::Join(CWnd* parent, DWORD side) {
    auto* frame = parent ? dynamic_cast<CFrameWnd*>(parent) : nullptr;
    // A null parent, or one that is no frame, is refused before the frame's list or layout
    // changes.
    if (!frame)
        return FALSE;
    frame->m_bars.push_back(this);
    FramePlace(frame->m_hWnd, m_hWnd, side);
    return TRUE;
}

void CControlBar::OnDestroy() {
    // The frame is found through the parent window, and the entry must go or m_bars would keep a
    // pointer to a destroyed bar.
    if (CFrameWnd* frame = GetDockingFrame())
        std::erase(frame->m_bars, this);
    CWnd::OnDestroy();
}

int CToolBarCtrl::GetButtonCount() const {
    return ToolBarCount(m_bar);
}

namespace {
// The first match wins and separators count as positions: with ids 10, 0, 11, id 11 gives 2.
int IndexOf(HWND bar, UINT id) {
    for (int i = 0; i < ToolBarCount(bar); ++i)
        if (ToolBarId(bar, i) == id)
            return i;
    return -1;
}
} // namespace

BOOL CToolBarCtrl::HideButton(UINT id, BOOL hide) {
    const int index = IndexOf(m_bar, id);
    if (index < 0)
        return FALSE;
    ToolBarSetHidden(m_bar, index, hide);
    return TRUE;
}

BOOL CToolBarCtrl::IsButtonHidden(UINT id) const {
    const int index = IndexOf(m_bar, id);
    // An unknown id also gives FALSE, so FALSE does not prove that the button exists.
    return index >= 0 && ToolBarHidden(m_bar, index);
}

BOOL CToolBarCtrl::IsButtonEnabled(UINT id) const {
    const int index = IndexOf(m_bar, id);
    return index >= 0 && ToolBarEnabled(m_bar, index);
}

BOOL CToolBarCtrl::IsButtonChecked(UINT id) const {
    const int index = IndexOf(m_bar, id);
    return index >= 0 && ToolBarChecked(m_bar, index);
}

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id) {
    if (!CWnd::CreateEx(0, kToolBarClass, "", style | WS_CHILD, CRect(), parent, id))
        return FALSE;
    // Until here m_ctrl holds a null handle.
    m_ctrl = CToolBarCtrl(m_hWnd);
    return Join(parent, style & CBRS_ALIGN_ANY);
}

BOOL CToolBar::LoadToolBar(UINT id) {
    const ToolBarTemplate* t = FindToolBarTemplate(static_cast<int>(id));
    return t && ToolBarLoad(m_hWnd, *t);
}

UINT CToolBar::GetItemID(int index) const {
    return ToolBarId(m_hWnd, index);
}

int CToolBar::CommandToIndex(UINT id) const {
    return IndexOf(m_hWnd, id);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    CToolCmdUI ui(m_hWnd);
    for (int i = 0; i < ToolBarCount(m_hWnd); ++i) {
        ui.m_nID = ToolBarId(m_hWnd, i);
        if (ui.m_nID == ID_SEPARATOR)
            continue;
        // One request object serves the whole loop, so the position must be set before the frame
        // answers: Enable and SetCheck act on it.
        ui.m_nIndex = static_cast<UINT>(i);
        target->UpdateCmdUI(&ui, disableIfNoHandler);
    }
}
