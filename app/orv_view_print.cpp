//-----------------------------------------------------------------------------
// The view's printing: report mode, the report's print job with the
// printing dialog and the abort procedure, the print preview, and the copy
// of the view to the clipboard.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <filesystem>

#include "app/orv_metafile_dc.h"
#include "app/orv_preview_view.h"
#include "app/orv_printing_dlg.h"
#include "app/orv_view.h"
#include "app/orvalite_document.h"
#include "base/text_encoding.h"
#include "controls/control_text.h"
#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "controls/string_table.h"
#include "drawing/draw_textual_table_obj.h"
#include "model/rep_layout.h"
#include "platform/command_ids.h"
#include "platform/command_line.h"
#include "platform/frame_wnd.h"
#include "platform/message_pump.h"
#include "platform/print_dialog.h"
#include "platform/printer.h"
#include "platform/report_mapping.h"
#include "platform/safe_file_write.h"
#include "project/proj_data.h"
#include "report/rep_generator.h"

namespace {

// Messages.
constexpr int kMessagePreviewFailed = 244;
constexpr int kMessagePrinterFailed = 264;
constexpr int kMessageCannotWrite = 92;
constexpr int kMessagePrintOverProject = 286;
constexpr int kMessagePrintOverOpenProject = 296;

// Dialog texts of the print job: the page line, the file dialog of a print
// to file, and the port line (on a port, to a file).
constexpr int kTextPage = 2101;
constexpr int kTextFileExtension = 2103;
constexpr int kTextFileName = 2104;
constexpr int kTextFileFilter = 2105;
constexpr int kTextFileTitle = 2106;
constexpr int kTextOnPort = 2107;
constexpr int kTextToFile = 2108;

// A print job's name is at most this long.
constexpr std::size_t kDocNameLength = 31;

// Message 264 in a plain OK box (on standard error when nobody can see it).
void ShowPrinterFailure() {
    const CStringTable* table = GetMessageTextTable();
    ShowPlainMessage(table ? table->GetText(kMessagePrinterFailed) : std::string());
}

// A dialog text with its one value; the text never acts as a format itself.
CString FormatText(int text, const MessageArg& value) {
    return FormatMessageText(GetControlText(text), {value});
}

// The file a print to file writes: asked in the save dialog, next to the
// project; empty when cancelled.
CString AskOutputFile(const CString& projectPath, CWnd* parent) {
    const CString folder =
        projectPath.empty() ? CString() : std::filesystem::path(projectPath).parent_path().string();
    const CString extension = GetControlText(kTextFileExtension);
    const CString name = GetControlText(kTextFileName);
    const CString filter = GetControlText(kTextFileFilter);
    COrvFileDialog dialog(kTextFileTitle, FALSE, extension.c_str(), folder.c_str(), name.c_str(),
                          filter.c_str(), parent);
    return dialog.DoModal() == IDOK ? dialog.GetFilePath() : CString();
}

CString FileName(const CString& path) {
    return std::filesystem::path(path).filename().string();
}

// The project open in the program whose file the output is, whatever name
// or link leads there; null when none. The print would leave it without
// its file while it is open.
const CDocument* OpenProjectAt(const CString& output, const COrvaliteDocument* document) {
    if (!document)
        return nullptr;
    for (const CDocument* open : document->Services().OpenProjects())
        if (IsSameFile(output, open->GetPathName()))
            return open;
    return nullptr;
}

} // namespace

void COrvView::ReportDeleter::operator()(CRepGenerator* generator) const {
    delete generator;
}

void COrvView::MapPrintCommands() {
    MapCommand(ID_FILE_PRINT, [this] { PrintReport(FALSE); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { PrintReport(TRUE); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { PreviewReport(); });
    MapUpdate(ID_FILE_PRINT, [this](CCmdUI* ui) { ui->Enable(CanPrintReport()); });
    MapUpdate(ID_FILE_PRINT_PREVIEW, [this](CCmdUI* ui) { ui->Enable(CanPrintReport()); });
    MapCommand(ID_EDIT_COPY, [this] { CopyToClipboard(); });
    MapCommand(kCommandCopy, [this] { CopyToClipboard(); });
}

bool COrvView::CanPrintReport() const {
    const auto* doc = dynamic_cast<const COrvaliteDocument*>(GetDocument());
    const CProjData* project = doc ? doc->GetProject() : nullptr;
    if (!project || project->GetRepLayout().GetLanguage().empty())
        return false;
    return !(doc->Services().edition &&
             doc->Services().Flags().commandVariant == CommandVariant::Indoor &&
             !project->HasRoom());
}

// ---------------------------------------------------------------------------
// The framework's print steps

BOOL COrvView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void COrvView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!m_reportMode || !doc)
        return;
    BeginWaitCursor();
    OnPrepareDC(dc, info);
    m_repGenerator.reset(new CRepGenerator(doc->ReportSources()));
    m_repGenerator->Generate(dc);
    info->SetMaxPage(static_cast<UINT>(m_repGenerator->GetPageCount()));
    EndWaitCursor();
}

void COrvView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CProjectView::OnPrepareDC(dc, info);
    if (m_reportMode && dc->IsPrinting())
        SetReportMapping(dc);
}

void COrvView::OnPrint(CDC* dc, CPrintInfo* info) {
    if (m_reportMode && m_repGenerator)
        m_repGenerator->PrintPage(dc, static_cast<uint16_t>(info->m_nCurPage));
    else if (!m_reportMode)
        OnDraw(dc);
}

void COrvView::OnEndPrinting(CDC*, CPrintInfo*) {
    m_reportMode = 0;
    m_repGenerator.reset();
}

// ---------------------------------------------------------------------------
// Print and preview commands

BOOL COrvView::PrintReport(BOOL direct) {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    BOOL printed = FALSE;
    if (doc && doc->PrepareReport()) {
        m_reportMode = 1;
        printed = RunReportJob(direct);
        // A job that ended before it began leaves report mode as well.
        OnEndPrinting(nullptr, nullptr);
    }
    // A print from the command line ends with a failure then.
    if (!printed && doc)
        doc->Services().ReportPrintFailed();
    return printed;
}

BOOL COrvView::PreviewReport() {
    auto* doc = dynamic_cast<COrvaliteDocument*>(GetDocument());
    if (!doc || !doc->PrepareReport())
        return FALSE;
    m_reportMode = 1;
    if (DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(COrvPreviewView)))
        return TRUE;
    OnEndPrinting(nullptr, nullptr);
    ShowMessage(kMessageWarning, kMessagePreviewFailed);
    return FALSE;
}

BOOL COrvView::RunReportJob(BOOL direct) {
    const auto* document = dynamic_cast<const COrvaliteDocument*>(GetDocument());
    const bool ui = document && document->Services().UserInterface();
    CPrintInfo info;
    CPrintDialog& printDialog = *info.m_pPD;
    if (direct) {
        // A print-to on the command line names the printer.
        const CCommandLineInfo* command = document ? document->Services().CommandLine() : nullptr;
        if (command && command->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
            printDialog.SetDevice(command->m_strPrinterName, command->m_strDriverName,
                                  command->m_strPortName);
            if (!printDialog.CreatePrinterDC()) {
                ShowPrinterFailure();
                return FALSE;
            }
        }
        info.m_bDirect = TRUE;
    }
    // Without a user interface the default printer is prepared as for a
    // preview, without the print dialog.
    info.m_bPreview = ui ? FALSE : TRUE;
    const BOOL prepared = OnPreparePrinting(&info);
    info.m_bPreview = FALSE;
    if (!prepared || !printDialog.m_pd.hDC)
        return FALSE;
    CDC* dc = printDialog.m_pd.hDC;

    // Where the pages go: a file chosen now, or the PDF printer's file (the
    // print-to's port, else beside the project); the line that says so.
    const CDocument* doc = GetDocument();
    const CString path = doc ? doc->GetPathName() : CString();
    CString output;
    if (printDialog.PrintToFile()) {
        output = AskOutputFile(path, this);
        if (output.empty())
            return FALSE;
    } else if (printDialog.GetDeviceName() == kPdfPrinterName) {
        output = printDialog.GetPortName();
        if (output.empty() && !path.empty())
            output = PdfPathBeside(path);
        if (output.empty() && ui)
            output = AskOutputFile(path, this);
        if (output.empty())
            return FALSE;
    }
    // The print never replaces the project it prints, nor another one open
    // in the program, under its own name or through a link: the PDF beside
    // a project named "plan.pdf" is the project itself.
    if (IsSameFile(output, path)) {
        if (ui)
            ShowMessage(kMessageError, kMessagePrintOverProject, output);
        return FALSE;
    }
    if (const CDocument* open = OpenProjectAt(output, document)) {
        if (ui)
            ShowMessage(kMessageError, kMessagePrintOverOpenProject, output, open->GetTitle());
        return FALSE;
    }
    const CString portText = output.empty() ? FormatText(kTextOnPort, printDialog.GetPortName())
                                            : FormatText(kTextToFile, FileName(output));

    CString title;
    if (doc)
        title = doc->GetTitle();
    else if (CFrameWnd* frame = GetParentFrame())
        title = frame->GetWindowText();
    const CString name = std::string(FirstCharacters(title, kDocNameLength));

    OnBeginPrinting(dc, &info);
    dc->SetAbortProc(AbortProc);
    CWnd* mainWindow = document ? document->Services().MainWindow() : nullptr;
    if (mainWindow && !CWnd::IsWindow(mainWindow->m_hWnd))
        mainWindow = nullptr;
    // No command may reach the project while the job runs.
    const bool disabled = mainWindow && mainWindow->IsWindowEnabled();
    if (disabled)
        mainWindow->EnableWindow(FALSE);
    // Nor from another window while the abort procedure pumps messages; the
    // printing dialog, made after it, keeps its Cancel.
    CTopLevelInputBlock runBlock;
    if (ui)
        runBlock.Block(nullptr);
    COrvPrintingDialog printing(this, document ? document->Services().mainWindow
                                               : std::function<CWnd*()>());
    if (ui && printing.Create(kPrintingDialogTemplate, mainWindow)) {
        printing.SetItemText(kPrintingDocumentItem, name);
        printing.SetItemText(kPrintingPrinterItem, printDialog.GetDeviceName());
        printing.SetItemText(kPrintingPortItem, portText);
        printing.ShowWindow(SW_SHOW);
    }
    const auto finish = [&] {
        if (disabled)
            mainWindow->EnableWindow(TRUE);
        OnEndPrinting(dc, &info);
        if (CWnd::IsWindow(printing.m_hWnd))
            printing.DestroyWindow();
    };

    const auto failed = [&] {
        if (ui && !output.empty())
            ShowMessage(kMessageError, kMessageCannotWrite, output);
        else if (ui)
            ShowPrinterFailure();
    };
    DOCINFO docInfo;
    docInfo.lpszDocName = name.c_str();
    docInfo.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (dc->StartDoc(&docInfo) <= 0) {
        finish();
        // A file is refused when it may not be replaced, or when a device,
        // a pipe or a folder stands in its place.
        failed();
        return FALSE;
    }

    const BOOL printed = PrintPages(dc, &info, [&](UINT page) {
        if (ui && CWnd::IsWindow(printing.m_hWnd))
            printing.SetItemText(kPrintingPageItem, FormatText(kTextPage, page));
    });
    // Neither cancelled by the user nor ended with the program: the pages
    // were drawn and the printer, or the file (a full disk), took them not.
    const bool quitting = mainWindow && !CWnd::IsWindow(mainWindow->m_hWnd);
    finish();
    if (!printed && !IsPrintAborted() && !quitting)
        failed();
    return printed;
}

// ---------------------------------------------------------------------------
// Copy

void COrvView::CopyToClipboard() {
    if (GetViewKind() == kViewTextualTable) {
        // The table is made at the first paint; before it there is nothing
        // to copy.
        if (CDrawTextualTableObj* table = GetTextualTable())
            table->CopyToClipboard();
        return;
    }
    // "application\0picture\0\0": the main window's and this child window's texts.
    const auto* document = dynamic_cast<const COrvaliteDocument*>(GetDocument());
    const CWnd* mainWindow = document ? document->Services().MainWindow() : nullptr;
    const CFrameWnd* frame = GetParentFrame();
    std::string description =
        mainWindow && CWnd::IsWindow(mainWindow->m_hWnd) ? mainWindow->GetWindowText() : CString();
    description += '\0';
    description += frame ? frame->GetWindowText() : CString();
    description += '\0';
    description += '\0';

    CClientDC reference(this);
    COrvMetaFileDC picture;
    if (!picture.CreateEnhanced(&reference, nullptr, nullptr, description.c_str()))
        return;
    OnDraw(&picture);
    HENHMETAFILE closed = picture.CloseEnhanced();
    if (!closed)
        return;
    HENHMETAFILE copy = CopyEnhMetaFile(closed, nullptr);
    if (copy && OpenClipboard(m_hWnd)) {
        EmptyClipboard();
        SetClipboardData(CF_ENHMETAFILE, copy);
        CloseClipboard();
    } else if (copy) {
        DeleteEnhMetaFile(copy);
    }
    DeleteEnhMetaFile(closed);
}
