//-----------------------------------------------------------------------------
// The print preview's bar.
//-----------------------------------------------------------------------------
#include "platform/preview_bar.h"

#include <algorithm>

#include "platform/command_ids.h"
#include "platform/preview_view.h"

// Lays out the preview's buttons and routes their commands, the paging keys and Escape to the
// preview. Create records where the template put each button, and Arrange then works from those
// records, not from current positions, so it can run again at any width. Create must succeed
// first, since Arrange does nothing without a window and recorded buttons.
BOOL CPreviewBar::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    // The template's layout: one row, its buttons a gap apart, with a
    // margin around the row.
    CRect bar;
    GetClientRect(&bar);
    CRect first(0, 0, 0, 0);
    int previousRight = -1;
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        w->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The first button gives the margin; the gap is the first positive distance found between
        // neighbours.
        if (m_buttons.empty())
            first = rect;
        else if (m_gap == 0 && previousRight >= 0)
            m_gap = std::max(0, rect.left - previousRight);
        previousRight = rect.right;
        m_buttons.push_back({w, rect});
    }
    m_margin = CSize(std::max(0, first.left), std::max(0, first.top));
    Arrange(bar.Width());
    return TRUE;
}

void CPreviewBar::Arrange(int width) {
    if (!CWnd::IsWindow(m_hWnd) || m_buttons.empty())
        return;
    int widest = 0;
    int rowEnd = 0;
    for (const Button& b : m_buttons) {
        widest = std::max(widest, b.placed.Width());
        rowEnd = std::max(rowEnd, b.placed.right);
    }
    // Never narrower than its widest button.
    width = std::max(width, widest + 2 * m_margin.cx);
    // The row needs its right edge plus one margin. Three 80 wide buttons with gap 4 and margin 8
    // end at 256, so they need 264.
    if (rowEnd + m_margin.cx <= width) {
        // The template's row fits.
        int bottom = 0;
        for (const Button& b : m_buttons) {
            b.wnd->MoveWindow(b.placed);
            bottom = std::max(bottom, b.placed.bottom);
        }
        MoveWindow(0, 0, width, bottom + m_margin.cy);
        return;
    }
    int x = m_margin.cx;
    int y = m_margin.cy;
    int rowHeight = 0;
    for (const Button& b : m_buttons) {
        const CSize size = b.placed.Size();
        // The first test keeps a row from starting empty. At width 200, with the same buttons, the
        // third would span 176 to 256, past 192, so it wraps.
        if (x > m_margin.cx && x + size.cx > width - m_margin.cx) {
            x = m_margin.cx;
            y += rowHeight + m_margin.cy;
            rowHeight = 0;
        }
        b.wnd->MoveWindow(x, y, size.cx, size.cy);
        x += size.cx + m_gap;
        rowHeight = std::max(rowHeight, size.cy);
    }
    MoveWindow(0, 0, width, y + rowHeight + m_margin.cy);
}

BOOL CPreviewBar::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    // The range test needs the preview's ids to be consecutive from close to zoom out.
    if (code == CN_COMMAND && id >= AFX_ID_PREVIEW_CLOSE && id <= AFX_ID_PREVIEW_ZOOMOUT)
        return m_preview->OnCmdMsg(id, code, ui);
    return CDialog::OnCmdMsg(id, code, ui);
}

BOOL CPreviewBar::PreTranslateMessage(MSG* msg) {
    // Tested before CDialog handles the message, so a focused button doesn't get these keys.
    if (msg->message == WM_KEYDOWN && m_preview->IsPreviewKey(static_cast<UINT>(msg->wParam)))
        return m_preview->PreviewKey(static_cast<UINT>(msg->wParam));
    return CDialog::PreTranslateMessage(msg);
}

void CPreviewBar::OnCancel() {
    m_preview->OnPreviewClose();
}
