//-----------------------------------------------------------------------------
// The print dialog over a small Qt dialog of its own, and the print
// information.
//-----------------------------------------------------------------------------
#include "platform/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "platform/backend/printer.h"
#include "platform/qt/common_dialogs.h"
#include "platform/win_app.h"

using namespace orv::qt;

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

// The widgets of the interactive dialog.
struct PrintForm {
    QComboBox* printer = nullptr;
    QCheckBox* toFile = nullptr;
    QRadioButton* all = nullptr;
    QRadioButton* range = nullptr;
    QSpinBox* from = nullptr;
    QSpinBox* to = nullptr;
};

} // namespace

CPrintDialog::CPrintDialog(BOOL printSetup, DWORD flags, CWnd* parent) : m_setup(printSetup) {
    m_pd.Flags = flags | (printSetup ? PD_PRINTSETUP : 0);
    m_pParentWnd = parent;
    // The program's printer (chosen in Print Setup), else the default.
    const CWinApp* app = AfxGetApp();
    const CString current = app ? app->m_strPrinterName : CString();
    m_device = IsKnownPrinter(current) ? current : GetDefaultPrinterName();
}

CPrintDialog::~CPrintDialog() {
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
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return IDCANCEL;
    QDialog dialog(DialogParentWidget(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr));
    dialog.setWindowTitle(m_setup ? "Print Setup" : "Print");
    PrintForm form;
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout;
    form.printer = new QComboBox;
    for (const CString& name : GetPrinterNames())
        form.printer->addItem(ToQt(name));
    form.printer->setCurrentText(ToQt(m_device));
    fields->addRow("&Printer:", form.printer);
    layout->addLayout(fields);
    const bool pages = !m_setup && !(m_pd.Flags & PD_NOPAGENUMS);
    if (!m_setup) {
        form.toFile = new QCheckBox("Print to fi&le");
        form.toFile->setChecked(PrintToFile());
        layout->addWidget(form.toFile);
        form.all = new QRadioButton("&All");
        form.range = new QRadioButton("Pa&ges");
        form.from = new QSpinBox;
        form.to = new QSpinBox;
        for (QSpinBox* box : {form.from, form.to})
            box->setRange(static_cast<int>(m_pd.nMinPage),
                          static_cast<int>(std::min<UINT>(m_pd.nMaxPage, 99999)));
        form.from->setValue(static_cast<int>(m_pd.nFromPage));
        form.to->setValue(static_cast<int>(std::min<UINT>(m_pd.nToPage, 99999)));
        auto* range = new QHBoxLayout;
        range->addWidget(form.all);
        range->addWidget(form.range);
        range->addWidget(form.from);
        range->addWidget(form.to);
        layout->addLayout(range);
        (PrintRange() && pages ? form.range : form.all)->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(form.range), static_cast<QWidget*>(form.from),
                           static_cast<QWidget*>(form.to)})
            w->setEnabled(pages);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    bool scripted = false;
    const int result = RunChooser(
        dialog,
        [this, &dialog] {
            AnswererQuestion q;
            q.kind = m_setup ? "print setup dialog" : "print dialog";
            q.caption = FromQt(dialog.windowTitle());
            q.value = AnswerText();
            return q;
        },
        [this, &dialog, &scripted](const AnswererAnswer& answer) {
            if (answer.value) {
                if (!ApplyAnswer(*answer.value)) {
                    Answerer::Complain("the print dialog has no printer \"" + *answer.value + "\"");
                    dialog.reject();
                    return;
                }
                scripted = true;
                dialog.accept();
            } else if (answer.press == IDOK) {
                scripted = true;
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
    if (result != QDialog::Accepted)
        return IDCANCEL;
    if (!scripted) {
        m_device = FromQt(form.printer->currentText());
        m_port.clear();
        m_pd.Flags &= ~(PD_PRINTTOFILE | PD_PAGENUMS);
        if (form.toFile && form.toFile->isChecked())
            m_pd.Flags |= PD_PRINTTOFILE;
        if (form.range && form.range->isChecked()) {
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = static_cast<UINT>(form.from->value());
            m_pd.nToPage = static_cast<UINT>(form.to->value());
        }
    }
    // Printing on "PDF" writes a file: the caller asks for its name.
    if (!m_setup && m_device == kPdfPrinterName)
        m_pd.Flags |= PD_PRINTTOFILE;
    if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC())
        return IDCANCEL;
    return IDOK;
}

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
    const UINT maxPage = std::max(minPage, GetMaxPage());
    *first = std::clamp(GetFromPage(), minPage, maxPage);
    const UINT last = std::clamp(GetToPage(), minPage, maxPage);
    *step = last >= *first ? 1 : -1;
    *end = last == 0xFFFF ? 0xFFFF : static_cast<UINT>(static_cast<int>(last) + *step);
}
