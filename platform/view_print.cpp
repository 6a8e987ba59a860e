//-----------------------------------------------------------------------------
// Views: the framework's print job and print preview.
//-----------------------------------------------------------------------------
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/text_encoding.h"
#include "platform/backend/frames.h"
#include "platform/backend/window.h"
#include "platform/command_ids.h"
#include "platform/command_line.h"
#include "platform/document.h"
#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/preview_view.h"
#include "platform/print_dialog.h"
#include "platform/printer.h"
#include "platform/view.h"
#include "platform/win_app.h"

using namespace orv::backend;

namespace {

// The id of the printed view while the preview stands in its place.
constexpr int kPaneSaved = 59937;
// A print job's name is at most this long.
constexpr size_t kDocNameLength = 31;

// Asks where the PDF goes; empty when cancelled.
CString AskPdfFile(CWnd* parent, const CString& suggested) {
    CFileDialog dialog(FALSE, "pdf", suggested.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "PDF files (*.pdf)|*.pdf|All files (*.*)|*.*||", parent);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void ReportFailure(const CString& what) {
    // A print from the command line runs without a window to show a box.
    const CWinApp* app = AfxGetApp();
    if (app && app->m_nCmdShow == SW_HIDE)
        std::fprintf(stderr, "%s\n", what.c_str());
    else
        ShowMessageBox(what, app ? app->m_pszAppName : CString(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    CPrintDialog* dialog = info->m_pPD.get();
    dialog->m_pd.Flags |= PD_RETURNDC;
    dialog->SetDialogOwner(this);
    if (info->m_bPreview || info->m_bDirect) {
        const CWinApp* app = AfxGetApp();
        const CCommandLineInfo* command = app ? app->m_pCmdInfo : nullptr;
        if (info->m_bDirect && command && command->m_nShellCommand == CCommandLineInfo::FilePrintTo)
            dialog->SetDevice(command->m_strPrinterName, command->m_strDriverName,
                              command->m_strPortName);
        return dialog->CreatePrinterDC() != nullptr;
    }
    dialog->m_pd.nFromPage = info->GetMinPage();
    dialog->m_pd.nToPage = info->GetMaxPage();
    return dialog->DoModal() == IDOK && dialog->m_pd.hDC;
}

BOOL CView::RunPrintJob(BOOL direct) {
    const BOOL printed = PrintJob(direct);
    if (!printed)
        if (CWinApp* app = AfxGetApp())
            app->m_bShellPrintFailed = true;
    return printed;
}

BOOL CView::PrintJob(BOOL direct) {
    CPrintInfo info;
    info.m_bDirect = direct;
    if (!OnPreparePrinting(&info) || !info.m_pPD->m_pd.hDC)
        return FALSE;
    CDC* dc = info.m_pPD->m_pd.hDC;
    const CDocument* doc = GetDocument();
    const CString path = doc ? doc->GetPathName() : CString();
    CString title = doc ? doc->GetTitle() : CString();
    if (title.empty())
        if (CFrameWnd* frame = GetParentFrame())
            title = frame->GetWindowText();

    // Where a PDF goes: the file chosen, the print-to port, else beside the document.
    CString output;
    const bool pdf = info.m_pPD->GetDeviceName() == kPdfPrinterName;
    if (info.m_pPD->PrintToFile() && !direct) {
        output = AskPdfFile(this, path.empty() ? title + ".pdf" : PdfPathBeside(path));
        if (output.empty())
            return FALSE;
    } else if (pdf) {
        output = info.m_pPD->GetPortName();
        if (output.empty() && !path.empty())
            output = PdfPathBeside(path);
        if (output.empty() && !direct)
            output = AskPdfFile(this, title + ".pdf");
        if (output.empty())
            return FALSE;
    }
    const CString name = std::string(FirstCharacters(title, kDocNameLength));

    OnBeginPrinting(dc, &info);
    DOCINFO docInfo;
    docInfo.lpszDocName = name.c_str();
    docInfo.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (dc->StartDoc(&docInfo) <= 0) {
        OnEndPrinting(dc, &info);
        ReportFailure("The document could not be printed on " + info.m_pPD->GetDeviceName() + ".");
        return FALSE;
    }
    const BOOL printed = PrintPages(dc, &info, nullptr);
    OnEndPrinting(dc, &info);
    return printed;
}

BOOL CView::PrintPages(CDC* dc, CPrintInfo* info, const std::function<void(UINT)>& pageStarts) {
    // The pages from the first to the last chosen, backwards when reversed.
    UINT first = 0;
    UINT end = 0;
    int step = 1;
    info->GetPrintRange(&first, &end, &step);
    bool error = false;
    for (info->m_nCurPage = first; info->m_nCurPage != end;
         info->m_nCurPage = static_cast<UINT>(static_cast<int>(info->m_nCurPage) + step)) {
        OnPrepareDC(dc, info);
        if (!info->m_bContinuePrinting)
            break;
        if (pageStarts)
            pageStarts(info->m_nCurPage);
        CRect draw(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&draw);
        info->m_rectDraw = draw;
        if (dc->StartPage() <= 0) {
            error = true;
            break;
        }
        // Starting a page resets the device: prepare it again.
        OnPrepareDC(dc, info);
        OnPrint(dc, info);
        if (dc->EndPage() <= 0) {
            error = true;
            break;
        }
    }
    if (error)
        dc->AbortDoc();
    else
        error = dc->EndDoc() <= 0;
    return error ? FALSE : TRUE;
}

BOOL CView::DoPrintPreview(UINT barId, CView* printView, const CRuntimeClass* previewClass) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !printView || !previewClass)
        return FALSE;
    CObject* object = previewClass->CreateObject();
    auto* preview = dynamic_cast<CPreviewView*>(object);
    if (!preview) {
        delete object;
        return FALSE;
    }
    // The preview takes the view's place (and its pane id) in the frame.
    SetId(m_hWnd, kPaneSaved);
    const bool mdiChild = HasClass(frame->m_hWnd, kMdiChildClass);
    // Its bar's buttons count as its own controls: the bar's underlined
    // letters work while the preview has the focus.
    if (!preview->CreateEx(WS_EX_CONTROLPARENT, kViewClass, "", WS_CHILD | WS_VISIBLE,
                           FrameViewArea(frame->m_hWnd), frame, AFX_IDW_PANE_FIRST)) {
        delete preview;
        SetId(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
        return FALSE;
    }
    if (!preview->SetPrintView(printView, this, barId) || !preview->OnCreate()) {
        preview->EndPrinting();
        preview->DestroyWindow();
        SetId(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
        return FALSE;
    }
    ShowWindow(SW_HIDE);
    if (!mdiChild)
        FrameSwapMiddle(frame->m_hWnd, preview->m_hWnd);
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    preview->UpdateBar();
    preview->Invalidate(TRUE);
    return TRUE;
}

void CView::OnFilePrintPreview() {
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView)))
        ReportFailure("The print preview could not be started.");
}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, CPoint, CPreviewView* preview) {
    preview->EndPrinting();
    CFrameWnd* frame = GetParentFrame();
    SetId(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
    SetId(preview->m_hWnd, 0);
    if (frame && !HasClass(frame->m_hWnd, kMdiChildClass))
        FrameSwapMiddle(frame->m_hWnd, m_hWnd);
    preview->ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOW);
    if (frame) {
        frame->SetActiveView(this);
        frame->RecalcLayout();
    }
    // The preview goes once the command that closed it is done with it.
    orv::backend::Later(preview->m_hWnd, [](HWND gone) {
        if (CWnd* w = CWnd::FromHandlePermanent(gone))
            w->DestroyWindow();
    });
}
