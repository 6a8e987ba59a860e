//-----------------------------------------------------------------------------
// The print dialog (Print, and Print Setup with PD_PRINTSETUP) and the
// print information a view's print job or preview carries. The dialog
// offers the printers (printer.h), print to file, and all pages or a page
// range; interactively it is a small Qt dialog, under the scripted
// answerer a "print dialog" (or "print setup dialog") question whose value
// reads "<printer>[|file][|<from>-<to>]": the printer, print to file, and
// the page range ("PDF|2-4"; a chosen "PDF" always prints to a file).
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/dc.h"
#include "platform/dialog.h"

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;

// What the dialog is asked and what it answers. hDC: the printer DC made
// with PD_RETURNDC (the dialog owns it).
struct PRINTDLG {
    DWORD Flags = PD_ALLPAGES;
    UINT nFromPage = 1;
    UINT nToPage = 0xFFFF;
    UINT nMinPage = 1;
    UINT nMaxPage = 0xFFFF;
    UINT nCopies = 1;
    CDC* hDC = nullptr;
};

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // printSetup: only the printer is chosen (Print Setup).
    explicit CPrintDialog(BOOL printSetup, DWORD flags = PD_ALLPAGES | PD_NOPAGENUMS,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;

    PRINTDLG m_pd;

    // IDOK with the choice made (and with PD_RETURNDC the DC in m_pd.hDC),
    // else IDCANCEL.
    int DoModal() override;
    // The chosen printer (the default printer before the dialog ran) and
    // its port and driver names.
    CString GetDeviceName() const { return m_device; }
    CString GetPortName() const { return m_port; }
    CString GetDriverName() const { return m_driver; }
    // The window the dialog belongs to.
    void SetDialogOwner(CWnd* owner) { m_pParentWnd = owner; }
    void SetDevice(const CString& device, const CString& driver = "", const CString& port = "");
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintAll() const { return !PrintRange(); }
    int GetFromPage() const { return static_cast<int>(m_pd.nFromPage); }
    int GetToPage() const { return static_cast<int>(m_pd.nToPage); }
    // The default printer's choice, without a dialog (PD_RETURNDEFAULT).
    BOOL GetDefaults();
    // A printer DC for the chosen printer, kept in m_pd.hDC; null when the
    // printer cannot be created.
    CDC* CreatePrinterDC();

private:
    // Applies a scripted answer; false when it names no printer of the list.
    bool ApplyAnswer(const std::string& value);
    std::string AnswerText() const;

    bool m_setup;
    CString m_device;
    CString m_driver;
    CString m_port;
};

// The print job's or preview's information: the dialog, the pages, the page
// being printed and where it is drawn.
class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    std::unique_ptr<CPrintDialog> m_pPD;
    // Printing without the dialog; a preview.
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    // OnPrepareDC clears it to end the job before the current page.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // Pages the preview shows at once (1 or 2).
    UINT m_nNumPreviewPages = 1;
    // The page's printable area in logical units of the printing DC.
    CRect m_rectDraw;
    void* m_lpUserData = nullptr;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = page; }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = page; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The range chosen in the dialog, else all pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    // The pages a job prints: from first by step while the page is not end.
    // Both ends of the range are kept within the minimum and maximum page;
    // step is -1 for a reversed range (printed backwards), else +1; end is
    // 0xFFFF when the last page is.
    void GetPrintRange(UINT* first, UINT* end, int* step) const;
};
