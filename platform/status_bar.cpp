//-----------------------------------------------------------------------------
// The status bar.
//-----------------------------------------------------------------------------
#include "platform/status_bar.h"

#include "platform/backend/frames.h"
#include "platform/backend/window.h"

using namespace orv::backend;

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// A pane with an indicator id: the update may set its text or blank it.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar* bar) : m_bar(bar) {}
    void Enable(BOOL on) override {
        if (!on)
            m_bar->SetPaneText(static_cast<int>(m_nIndex), "", FALSE);
    }
    void SetCheck(int) override {}
    void SetText(const char* text) override {
        m_bar->SetPaneText(static_cast<int>(m_nIndex), text, FALSE);
    }

private:
    CStatusBar* m_bar;
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!CWnd::CreateEx(0, kStatusBarClass, "", style | WS_CHILD, CRect(), parent, id))
        return FALSE;
    return Join(parent, CBRS_ALIGN_BOTTOM);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (!CWnd::IsWindow(m_hWnd) || count < 0 || (count > 0 && !ids))
        return FALSE;
    std::vector<StatusPane> panes;
    for (int i = 0; i < count; ++i) {
        StatusPane pane;
        pane.id = ids[i];
        // There is no indicator text to measure: a quarter of the screen.
        pane.width = GetSystemMetrics(SM_CXSCREEN) / 4;
        pane.style = i == 0 ? (SBPS_STRETCH | SBPS_NOBORDERS) : SBPS_NORMAL;
        panes.push_back(pane);
    }
    StatusSetPanes(m_hWnd, panes);
    return TRUE;
}

int CStatusBar::GetCount() const {
    return static_cast<int>(StatusPanes(m_hWnd).size());
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    const std::vector<StatusPane> panes = StatusPanes(m_hWnd);
    if (index < 0 || index >= static_cast<int>(panes.size()))
        return;
    const StatusPane& pane = panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    const std::vector<StatusPane> panes = StatusPanes(m_hWnd);
    if (index < 0 || index >= static_cast<int>(panes.size()))
        return;
    StatusPane pane = panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    StatusSetPane(m_hWnd, index, pane);
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    StatusSetText(m_hWnd, index, text ? text : "", update);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    const std::vector<StatusPane> panes = StatusPanes(m_hWnd);
    return index >= 0 && index < static_cast<int>(panes.size())
               ? panes[static_cast<size_t>(index)].text
               : CString();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
    CStatusCmdUI ui(this);
    const std::vector<StatusPane> panes = StatusPanes(m_hWnd);
    for (size_t i = 0; i < panes.size(); ++i) {
        if (panes[i].id == ID_SEPARATOR)
            continue;
        ui.m_nID = panes[i].id;
        ui.m_nIndex = static_cast<UINT>(i);
        target->UpdateCmdUI(&ui, FALSE);
    }
}
