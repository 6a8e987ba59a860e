//-----------------------------------------------------------------------------
// CPropertyPage and CPropertySheet. The sheet lays itself out from the
// largest page template and its tab titles: the tab control with the pages
// in its pane, the buttons in a row under it, right-aligned.
//-----------------------------------------------------------------------------
#include "platform/property_sheet.h"

#include <algorithm>
#include <string>

#include "platform/backend/controls.h"
#include "platform/backend/desktop.h"
#include "platform/backend/dialog_manager.h"
#include "platform/backend/dialogs.h"
#include "platform/backend/frames.h"
#include "platform/backend/message_pump.h"
#include "platform/backend/window.h"

using namespace orv::backend;

namespace {

// Notification of the tab control when the user picks another tab.
constexpr int TCN_SELCHANGE = -551;

// Runs a modal sheet of tabbed pages, of which one is active at a time. DoModal builds the window,
// activates the start page and runs the modal loop until EndDialog stores a result. Tab clicks,
// keys and program calls all change pages through SetActivePage, which asks the old page for leave
// and creates the new page's window the first time it is needed. A page that was not opened
// therefore has no window, and OK and Cancel pass it over. m_active is the shared state: it is -1
// until the first page is up.
struct StandardButton {
    int id;
    const char* text;
};
// The sheet's own buttons, left to right.
constexpr StandardButton kButtons[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"}};

OrvWindow* CreateChild(OrvWindow* parent, const char* className, const char* text, DWORD style,
                       int id, const CRect& rect) {
    WindowParams params;
    params.className = className;
    params.text = text;
    params.style = WS_CHILD | style;
    params.id = id;
    params.rect = rect;
    params.parent = parent;
    return CreateWindowRecord(params);
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId, nullptr) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

// The page's data is taken from its controls when it is left or OK is pressed; FALSE keeps the
// page active.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// TRUE lets PressOK go on to the next page; an override that returns FALSE keeps the sheet open.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

// An explicit title needs both the flag and a text; otherwise the template's caption serves, or an
// empty title when there is no template.
CString CPropertyPage::GetTabTitle() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const DialogTemplate* t = FindDialogTemplate(static_cast<int>(m_templateId));
    return t ? t->caption : CString();
}

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet, const CRect& rect) {
    m_pParentWnd = sheet;
    if (!CreateFromTemplate(FALSE, TRUE))
        return FALSE;
    // The page gets its final place before WM_INITDIALOG, so its initialisation sees the real
    // size.
    MoveWindow(rect, FALSE);
    // FALSE from the page's initialisation: it has put the focus on a
    // control of its own choice.
    m_setOwnFocus = SendMessage(WM_INITDIALOG) == 0;
    // Read at once, before the sheet moves the focus; FocusPageField returns to this control
    // later.
    m_ownFocus = m_setOwnFocus ? FocusChildOf(m_hWnd) : nullptr;
    // The initialisation may have destroyed the window, so success is judged only now.
    return IsLive(m_hWnd);
}

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_startPage(selectPage), m_title(caption ? caption : ""), m_pParentWnd(parent) {}

CPropertySheet::~CPropertySheet() {
    DestroyWindow();
}

// The sheet keeps the bare pointer and does not delete it, so the page must outlive its use in the
// sheet. Null is ignored.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page)
        m_pages.push_back(page);
}

// An index out of range gives null, which callers use to handle m_active being -1.
CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_hWnd ? m_active : static_cast<int>(m_startPage));
}

int CPropertySheet::GetActiveIndex() const {
    return m_hWnd ? m_active : static_cast<int>(m_startPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it != m_pages.end() && SetActivePage(static_cast<int>(it - m_pages.begin()));
}

// Before the window exists this only notes the start page. Afterwards it leaves the current page,
// creates the new one if needed and shows it; FALSE means a bad index or a page that refused to be
// left.
BOOL CPropertySheet::SetActivePage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page)
        return FALSE;
    if (!IsLive(m_hWnd)) {
        m_startPage = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    OrvWindow* tab = GetDlgItem(AFX_IDC_TAB_CONTROL)->m_hWnd;
    if (CPropertyPage* current = GetPage(m_active)) {
        if (!current->OnKillActive()) {
            // After a click the tab control already shows the new tab, so a refusal has to put the
            // old one back.
            TabSetCurrent(tab, m_active);
            return FALSE;
        }
        current->ShowWindow(SW_HIDE);
    }
    if (!page->m_hWnd) {
        page->CreatePage(this, m_pageRect);
        // The page's controls follow the tab control in the tab order.
        PlaceAfter(page->m_hWnd, tab, false);
    }
    // Set before the tab control is told, so that a selection notice for this index would end at
    // the early return above.
    m_active = index;
    TabSetCurrent(tab, index);
    // Called while the page is still hidden, so that it can prepare its controls before they are
    // seen.
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::SetTitle(const char* title, UINT) {
    m_title = title ? title : "";
    if (IsLive(m_hWnd))
        SetWindowText(m_title);
}

// Needs at least one page, which DoModal has checked. The font is settled first, then the page
// size, the tab control from both, and the buttons from the tab control's edges.
void CPropertySheet::CreateSheetWindow() {
    const DialogTemplate* first = FindDialogTemplate(static_cast<int>(m_pages[0]->m_templateId));
    const std::string fontName = first ? first->fontName : std::string("Arial");
    const int fontPoints = first ? first->fontPoints : 8;
    // The largest page with the pages' fonts fewer points than their
    // templates'.
    auto pagesSize = [this](int fewer) {
        CSize size;
        for (CPropertyPage* page : m_pages) {
            if (const DialogTemplate* t =
                    FindDialogTemplate(static_cast<int>(page->m_templateId))) {
                // Each page shrinks from its own size: if the sheet goes from 8 to 6 points, a
                // page of 10 points is measured at 8.
                const DialogFont f = MakeDialogFont(t->fontName, t->fontPoints - fewer);
                size.cx = std::max(size.cx, f.X(t->cx));
                size.cy = std::max(size.cy, f.Y(t->cy));
            }
        }
        return size;
    };
    const int pad = 4;
    // A sheet too large for the screen takes smaller fonts, its pages alike
    // (the tab strip's height estimated as a button's).
    const DialogFont font = MakeFittingDialogFont(fontName, fontPoints, [&](const DialogFont& f) {
        const CSize pages = pagesSize(fontPoints - f.points);
        // These units repeat the layout below: top margin, tab strip, gap, button row and bottom
        // margin. A change to one must be made in the other.
        return CSize(pages.cx + 2 * pad + 2 * f.X(6),
                     pages.cy + 2 * pad + f.Y(6 + 14 + 7 + 14 + 6));
    });
    const int fewer = fontPoints - font.points;
    // Must be set before SetActivePage creates any page, so that the pages match the size measured
    // here.
    for (CPropertyPage* page : m_pages)
        if (const DialogTemplate* t = FindDialogTemplate(static_cast<int>(page->m_templateId)))
            page->m_fontPoints = fewer > 0 ? t->fontPoints - fewer : 0;
    const CSize pages = pagesSize(fewer);
    const int pageWidth = pages.cx, pageHeight = pages.cy;
    OrvWindow* owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // The size is a placeholder; ResizeWidget sets the real one once the buttons are placed.
    OrvWindow* sheet =
        CreateDialogWindow(m_title, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                           WS_EX_CONTROLPARENT, font, CRect(0, 0, 1, 1), owner);
    Attach(sheet);

    const int marginX = font.X(6), marginY = font.Y(6);
    OrvWindow* tab = CreateChild(sheet, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                                 AFX_IDC_TAB_CONTROL, CRect(0, 0, 10, 10));
    // The titles go in before the strip is measured, since its width depends on them.
    for (CPropertyPage* page : m_pages)
        TabAdd(tab, page->GetTabTitle());
    const int strip = TabStripHeight(tab);
    // The sheet is wide enough for the largest page and for every tab's
    // title in full, but no wider than the screen's work area; there the
    // tab bar scrolls its tabs.
    const int widest = WorkArea().Width() - 2 * marginX - 16;
    // With a page 300 wide, a strip of 500 and a widest of 400, the pane is max(308, min(508,
    // 400)) = 400. A page wider than the limit still gets its full width.
    const int paneWidth =
        std::max(pageWidth + 2 * pad, std::min(TabStripWidth(tab) + 2 * pad, widest));
    const CRect tabRect(marginX, marginY, marginX + paneWidth,
                        marginY + strip + pageHeight + 2 * pad);
    SetWidgetGeometry(tab, tabRect);
    // All pages share this rectangle, sized for the largest; a pane widened for its tabs leaves
    // room at the right.
    m_pageRect = CRect(tabRect.left + pad, tabRect.top + strip + pad,
                       tabRect.left + pad + pageWidth, tabRect.top + strip + pad + pageHeight);

    // Buttons right-aligned under the tab control; those the flags leave
    // out are hidden at the right end of the row.
    const int width = font.X(50), height = font.Y(14), gap = font.X(4);
    const int top = tabRect.bottom + font.Y(7);
    auto shown = [this](int id) {
        return (id != ID_APPLY_NOW || !(m_psh.dwFlags & PSH_NOAPPLYNOW)) &&
               (id != IDHELP || (m_psh.dwFlags & PSH_HASHELP));
    };
    int visible = 0;
    for (const StandardButton& b : kButtons)
        visible += shown(b.id) ? 1 : 0;
    // Three buttons 100 wide with gaps of 8 and a right edge at 500 start at 500 - 300 - 16 = 184,
    // and the last ends at 500.
    int left = tabRect.right - visible * width - (visible - 1) * gap;
    for (const StandardButton& b : kButtons) {
        const bool show = shown(b.id);
        const int x = show ? left : tabRect.right - width;
        DWORD style = WS_TABSTOP | (show ? WS_VISIBLE : 0) |
                      (b.id == IDOK ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
        CreateChild(sheet, "Button", b.text, style, b.id, CRect(x, top, x + width, top + height));
        if (show)
            left += width + gap;
    }
    SetDefaultId(sheet, IDOK);
    ResizeWidget(sheet, tabRect.right + marginX, top + height + marginY);
    // Centring depends on the size, so it follows the resize.
    CenterOverOwner(sheet);
}

// Returns the value given to EndDialog, or -1 when there are no pages, the sheet already has a
// window, or it closes without EndDialog.
int CPropertySheet::DoModal() {
    BuildPropPageArray();
    if (m_pages.empty() || m_hWnd)
        return -1;
    const CActivationReturn giveBack;
    CreateSheetWindow();
    // Kept apart from m_hWnd, so that the checks below still ask about this window if a handler
    // destroys it.
    OrvWindow* w = m_hWnd;
    // With -1 there is no page to leave, and start page 0 is not mistaken for one already active.
    m_active = -1;
    m_result = -1;
    const int start = m_startPage < m_pages.size() ? static_cast<int>(m_startPage) : 0;
    // The first page exists before the sheet's WM_INITDIALOG, so OnInitDialog can already work
    // with it.
    SetActivePage(start);
    const BOOL focus = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    // The initialisation may have closed the sheet; entering the loop is then skipped.
    if (IsLive(w) && !ModalEnded(w)) {
        if (focus)
            FocusFirstField();
        RunModal(w);
    }
    // The page last active becomes the start page of the next run, and what GetActiveIndex reports
    // once the window is gone.
    m_startPage = static_cast<UINT>(std::max(m_active, 0));
    DestroyWindow();
    return m_result;
}

BOOL CPropertySheet::OnInitDialog() {
    return TRUE;
}

void CPropertySheet::EndDialog(int result) {
    // Stored before the loop is ended, since DoModal returns it as soon as RunModal comes back.
    m_result = result;
    if (IsLive(m_hWnd))
        EndModal(m_hWnd);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

// Only the active page is asked here, because the others were asked when they were left. Pages are
// then applied in order; the first refusal keeps the sheet open, with the earlier pages already
// applied.
void CPropertySheet::PressOK() {
    if (CPropertyPage* active = GetPage(m_active); active && !active->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && !page->OnApply())
            return;
    EndDialog(IDOK);
}

// Only the active page can refuse; after that every page with a window is reset.
void CPropertySheet::PressCancel() {
    if (CPropertyPage* active = GetPage(m_active); active && !active->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
        PressOK();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
        PressCancel();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    // GetKeyState is negative while a key is down, so this passes on everything but keys pressed
    // with Ctrl and without Alt.
    if (msg->message != WM_KEYDOWN || !IsLive(m_hWnd) || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0)
        return CWnd::PreTranslateMessage(msg);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    int steps = 0;
    if (msg->wParam == VK_TAB)
        steps = shift ? -1 : 1;
    else if (msg->wParam == VK_NEXT && !shift)
        steps = 1;
    else if (msg->wParam == VK_PRIOR && !shift)
        steps = -1;
    if (steps == 0)
        return CWnd::PreTranslateMessage(msg);
    // The key is used up even when the page does not change, so it does not also reach the focused
    // control.
    StepPage(steps);
    return TRUE;
}

void CPropertySheet::FocusFirstField() {
    CPropertyPage* page = GetPage(m_active);
    if (page && page->m_setOwnFocus)
        return;
    FocusPageField(page);
}

// Tries the control the page chose itself, then its first tab stop that is not a read-only edit,
// then its first tab stop, and last the tab control.
void CPropertySheet::FocusPageField(CPropertyPage* page) {
    OrvWindow* tab = GetDlgItem(AFX_IDC_TAB_CONTROL)->m_hWnd;
    if (!page || !IsLive(page->m_hWnd)) {
        DialogSetFocus(tab);
        return;
    }
    const auto onPage = [page](OrvWindow* w) {
        CWnd* control = w ? CWnd::FromHandle(w) : nullptr;
        // Shown on the page, though the sheet may not be shown yet.
        return control && page->IsChild(control) && (control->GetStyle() & WS_VISIBLE) &&
               control->IsWindowEnabled();
    };
    // The remembered control may since have been destroyed, hidden or disabled.
    if (IsLive(page->m_ownFocus) && onPage(page->m_ownFocus)) {
        DialogSetFocus(page->m_ownFocus);
        return;
    }
    // The first tab stop that takes input, so that the first keys typed
    // reach a field: a read-only edit (a name shown for reference, say)
    // takes none. The first tab stop when none does; the tab control only
    // for a page without one.
    OrvWindow* first = NextTabItem(page->m_hWnd, nullptr, false);
    if (!onPage(first)) {
        DialogSetFocus(tab);
        return;
    }
    OrvWindow* field = first;
    while (HasClass(field, "Edit") && (CWnd::FromHandle(field)->GetStyle() & ES_READONLY)) {
        OrvWindow* next = NextTabItem(page->m_hWnd, field, false);
        // Coming round to the first stop, or getting no further, means that all were read-only;
        // this also ends the loop.
        if (!onPage(next) || next == first || next == field) {
            field = first;
            break;
        }
        field = next;
    }
    DialogSetFocus(field);
}

void CPropertySheet::StepPage(int steps) {
    const int count = GetPageCount();
    if (count < 2 || m_active < 0)
        return;
    OrvWindow* tab = GetDlgItem(AFX_IDC_TAB_CONTROL)->m_hWnd;
    // Read before the change, which may move the focus. A user stepping through the tabs
    // themselves keeps the focus there.
    const bool tabHadFocus = FocusWindow() == tab;
    // Adding count keeps the remainder from being negative: with 3 pages, from page 0 a step of -1
    // gives (-1 + 3) % 3 = 2, the last page.
    if (!SetActivePage(((m_active + steps) % count + count) % count) || tabHadFocus)
        return;
    FocusPageField(GetPage(m_active));
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == TCN_SELCHANGE && header->idFrom == AFX_IDC_TAB_CONTROL) {
        // The tab control has already switched; SetActivePage follows it, or switches it back if
        // the old page refuses.
        SetActivePage(TabCurrent(header->hwndFrom));
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
