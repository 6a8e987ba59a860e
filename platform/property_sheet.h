//-----------------------------------------------------------------------------
// Property sheets: a tab control, the pages as child dialogs created when
// first shown, and OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help (with
// PSH_HASHELP). OK asks the active page to leave and every created page to
// apply; Cancel and WM_CLOSE ask the active page and reset every page.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "platform/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId);

    // The page's flags (PSP_*) and, with PSP_USETITLE, its tab title; the
    // title must stay valid while the page exists.
    struct PageHeader {
        DWORD dwFlags = 0;
        const char* pszTitle = nullptr;
    } m_psp;

    virtual BOOL OnSetActive();
    // Leaving the page: UpdateData (TRUE); FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK of the sheet: OnOK, TRUE.
    virtual BOOL OnApply();
    // Cancel of the sheet: OnCancel.
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override {}
    void OnCancel() override {}

    // The text of the page's tab.
    CString GetTabTitle() const;

private:
    friend class CPropertySheet;
    BOOL CreatePage(CPropertySheet* sheet, const CRect& rect);

    // The page's initialisation chose the control with the focus: that
    // control, which the page's field takes each time the keys show it.
    bool m_setOwnFocus = false;
    HWND m_ownFocus = nullptr;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(const char* caption = "", CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    struct SheetHeader {
        DWORD dwFlags = 0;
    } m_psh;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Before the sheet runs: the page shown first.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(const char* title, UINT style = 0);

    // Runs the sheet until it ends; IDOK or IDCANCEL, -1 without pages.
    virtual int DoModal();
    // After the sheet's window and first page exist; TRUE puts the focus on
    // the first field of the page shown (unless the page's own
    // initialisation chose one): its first tab stop that takes input, a
    // read-only edit passed over; the tab control only when the page has
    // no tab stop.
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and
    // Ctrl+Page Up the previous one, wherever the sheet's focus is.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Derived sheets may add their pages here, just before the sheet runs.
    virtual void BuildPropPageArray() {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void CreateSheetWindow();
    void PressOK();
    void PressCancel();
    void FocusFirstField();
    // The focus on the page's field: the control its initialisation chose,
    // while it can take the focus, else its first tab stop that takes input.
    void FocusPageField(CPropertyPage* page);
    // The page that many steps on, round the ends; the focus goes to its
    // field unless the tab control had it.
    void StepPage(int steps);

    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    UINT m_startPage = 0;
    CString m_title;
    CWnd* m_pParentWnd = nullptr;
    CRect m_pageRect;
    int m_result = -1;
};
