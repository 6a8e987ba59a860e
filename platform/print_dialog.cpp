//-----------------------------------------------------------------------------
// The print dialog's record and its scripted answers, and the print
// information; the form itself is the backend's.
//-----------------------------------------------------------------------------
#include "platform/print_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/common_dialogs.h"
#include "platform/backend/printer.h"
#include "platform/win_app.h"

// Holds the choice of printer, file output and page range in m_device and the flags of m_pd, and
// lets a print job or preview read it through CPrintInfo. DoModal hands the current choice to the
// backend form, takes the answer back from the filled PrintFormChoice or through ApplyAnswer, and
// makes the printer DC last. CPrintInfo owns a dialog that need not be run and keeps its page
// limits and range there, so the two cannot disagree.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL printSetup, DWORD flags, CWnd* parent) : m_setup(printSetup) {
    m_pd.Flags = flags | (printSetup ? PD_PRINTSETUP : 0);
    m_pParentWnd = parent;
    // The program's printer (chosen in Print Setup), else the default.
    const CWinApp* app = AfxGetApp();
    const CString current = app ? app->m_strPrinterName : CString();
    // A stored name that is not a known printer, or a missing program object, falls back to the
    // default printer.
    m_device = IsKnownPrinter(current) ? current : GetDefaultPrinterName();
}

CPrintDialog::~CPrintDialog() {
    // The DC from CreatePrinterDC belongs to the dialog, so a caller must not delete it or use it
    // once the dialog is gone.
    delete m_pd.hDC;
}

void CPrintDialog::SetDevice(const CString& device, const CString& driver, const CString& port) {
    m_device = device;
    m_driver = driver;
    m_port = port;
}

BOOL CPrintDialog::GetDefaults() {
    m_device = GetDefaultPrinterName();
    m_port.clear();
    m_pd.Flags &= ~(PD_PRINTTOFILE | PD_PAGENUMS);
    if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC())
        return FALSE;
    return TRUE;
}

CDC* CPrintDialog::CreatePrinterDC() {
    delete m_pd.hDC;
    // Cleared before the new attempt, so that a failure leaves null here and the destructor does
    // not delete the old DC again.
    m_pd.hDC = nullptr;
    auto dc = std::make_unique<CDC>();
    if (!dc->CreateDC(m_driver.c_str(), m_device.c_str(), m_port.c_str()))
        return nullptr;
    m_pd.hDC = dc.release();
    return m_pd.hDC;
}

std::string CPrintDialog::AnswerText() const {
    std::string text = m_device;
    if (PrintToFile())
        text += "|file";
    if (PrintRange())
        text += "|" + std::to_string(m_pd.nFromPage) + "-" + std::to_string(m_pd.nToPage);
    return text;
}

bool CPrintDialog::ApplyAnswer(const std::string& value) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Splits at each bar: "PDF|2-4" gives "PDF" and "2-4". Even an empty text gives one field, so
    // fields[0] exists.
    for (size_t bar = value.find('|');; bar = value.find('|', start)) {
        fields.push_back(value.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (!IsKnownPrinter(fields[0]))
        return false;
    m_device = fields[0];
    m_port.clear();
    m_pd.Flags &= ~(PD_PRINTTOFILE | PD_PAGENUMS);
    for (size_t i = 1; i < fields.size(); ++i) {
        unsigned from = 0;
        unsigned to = 0;
        if (fields[i] == "file")
            m_pd.Flags |= PD_PRINTTOFILE;
        else if (std::sscanf(fields[i].c_str(), "%u-%u", &from, &to) == 2) {
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = from;
            m_pd.nToPage = to;
        } else
            return false;
    }
    return true;
}

int CPrintDialog::DoModal() {
    PrintFormChoice choice;
    choice.printer = m_device;
    choice.toFile = PrintToFile();
    choice.range = PrintRange();
    choice.minPage = m_pd.nMinPage;
    choice.maxPage = m_pd.nMaxPage;
    choice.from = m_pd.nFromPage;
    choice.to = m_pd.nToPage;
    const bool pages = !m_setup && !(m_pd.Flags & PD_NOPAGENUMS);
    const PrintFormResult result = RunPrintForm(
        m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, m_setup, pages, choice,
        [this] { return AnswerText(); },
        [this](const std::string& value) { return ApplyAnswer(value); });
    if (result == PrintFormResult::Cancelled)
        return IDCANCEL;
    // Only the form's own choice is copied; ApplyAnswer writes an accepted answer straight into
    // the members.
    if (result == PrintFormResult::Chosen) {
        m_device = choice.printer;
        m_port.clear();
        m_pd.Flags &= ~(PD_PRINTTOFILE | PD_PAGENUMS);
        if (choice.toFile)
            m_pd.Flags |= PD_PRINTTOFILE;
        if (choice.range) {
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = choice.from;
            m_pd.nToPage = choice.to;
        }
    }
    // Printing on "PDF" writes a file: the caller asks for its name.
    if (!m_setup && m_device == kPdfPrinterName)
        m_pd.Flags |= PD_PRINTTOFILE;
    // The DC comes last because it depends on the final device; if it cannot be made, the caller
    // gets IDCANCEL.
    if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC())
        return IDCANCEL;
    return IDOK;
}

// PD_ALLPAGES replaces the default flags, whose PD_NOPAGENUMS would keep DoModal from asking for a
// page range.
CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES)) {
    m_pPD->m_pd.nMinPage = 1;
    m_pPD->m_pd.nMaxPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}

void CPrintInfo::GetPrintRange(UINT* first, UINT* end, int* step) const {
    const UINT minPage = GetMinPage();
    // std::clamp needs a low bound not above the high one, so a maximum below the minimum counts
    // as the minimum.
    const UINT maxPage = std::max(minPage, GetMaxPage());
    *first = std::clamp(GetFromPage(), minPage, maxPage);
    // With limits 1 to 10, the range 2-4 gives first 2, step 1, end 5; the range 4-2 gives first
    // 4, step -1, end 1, so the pages are 4, 3, 2.
    const UINT last = std::clamp(GetToPage(), minPage, maxPage);
    *step = last >= *first ? 1 : -1;
    *end = last == 0xFFFF ? 0xFFFF : static_cast<UINT>(static_cast<int>(last) + *step);
}
