// The framework's test application (see test_app.h).
#include "test_app.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/message_box.h"
#include "platform/preview_dc.h"
#include "platform/print_dialog.h"
#include "platform/printer.h"
#include "platform/resources.h"
#include "platform/rgn.h"

// Implements the document, view and main frame that the framework tests drive, and the start-up
// that joins them. InitInstance registers a template holding the run-time class records declared
// here, builds the main frame, then lets the command line decide what to open or print. Mouse,
// key, scroll and command handlers append lines to one shared log, while printing, sizes and
// update hints are kept in public members of the view. Text passes byte for byte between a file
// and m_text and is split into lines only for drawing.
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
IMPLEMENT_DYNCREATE(CTextView, CView)
IMPLEMENT_DYNCREATE(CTextChild, CMDIChildWnd)

std::vector<std::string>& TestLog() {
    // Built on the first call, so it exists whatever the order in which static objects are
    // initialized. Entries pile up for the whole process until a caller clears the vector.
    static std::vector<std::string> log;
    return log;
}

namespace {
void Log(const std::string& entry) {
    TestLog().push_back(entry);
}
} // namespace

CTextDoc::CTextDoc() {
    // The view and the main frame map this id too, each with its own prefix, so the log shows
    // which handler the command routing reached.
    MapCommand(ID_TEXT_UPPER, [] { Log("document 32770"); });
    MapCommand(ID_DOC_ONLY, [] { Log("document 32773"); });
    // The title is read at each update, not when mapped, so a document titled a.txt gives "Only
    // a.txt" and a new title shows at the next update.
    MapUpdate(ID_DOC_ONLY, [this](CCmdUI* ui) { ui->SetText(("Only " + GetTitle()).c_str()); });
}

BOOL CTextDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_text.clear();
    return TRUE;
}

BOOL CTextDoc::OnOpenDocument(const char* path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    // Binary mode keeps "\r\n" in m_text, so saving writes the same bytes back; OnDraw drops the
    // '\r' itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowMessageBox(std::string("Cannot open ") + path + ".", "Text Test",
                       MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::stringstream content;
    // An empty file sets the fail bit of content, but str() still returns an empty string, so it
    // opens as an empty text.
    content << in.rdbuf();
    m_text = content.str();
    return TRUE;
}

BOOL CTextDoc::OnSaveDocument(const char* path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << m_text;
    // Flushing brings out a late write error, and a stream that never opened fails here too.
    // Either way the document stays marked as modified and nothing is logged.
    if (!out.flush())
        return FALSE;
    SetModifiedFlag(FALSE);
    Log(std::string("saved ") + path);
    return TRUE;
}

CTextView::CTextView() {
    MapCommand(ID_TEXT_UPPER, [] { Log("view 32770"); });
    MapCommand(ID_TEXT_WRAP, [this] { m_wrap = !m_wrap; });
    MapUpdate(ID_TEXT_WRAP, [this](CCmdUI* ui) { ui->SetCheck(m_wrap ? 1 : 0); });
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    // Printing without a dialog writes the text to standard output.
    MapCommand(ID_FILE_PRINT_DIRECT, [this] {
        // A print-to request names the printer; an unknown one prints nothing.
        const CCommandLineInfo* info = AfxGetApp()->m_pCmdInfo;
        // Also guards the later uses of info: the printer name is read only when named is true,
        // which implies a non-null pointer.
        const bool named = info && info->m_nShellCommand == CCommandLineInfo::FilePrintTo;
        if (named && !IsKnownPrinter(info->m_strPrinterName)) {
            AfxGetApp()->m_bShellPrintFailed = true;
            return;
        }
        std::fputs(GetDocument()->m_text.c_str(), stdout);
        std::fflush(stdout);
        Log("print " + GetDocument()->GetTitle() + (named ? " to " + info->m_strPrinterName : ""));
    });
}

BOOL CTextView::OnPreparePrinting(CPrintInfo* info) {
    // Set before DoPreparePrinting, which takes the page range from info.
    info->SetMaxPage(m_printPages);
    return DoPreparePrinting(info);
}

void CTextView::OnBeginPrinting(CDC*, CPrintInfo*) {
    ++m_beginPrinting;
}

void CTextView::OnEndPrinting(CDC*, CPrintInfo*) {
    ++m_endPrinting;
}

void CTextView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    if (!dc->IsPrinting())
        return;
    // 0.1 mm a unit, y down.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    // 100 units are 10 mm, or 100/254 inch: at 600 dpi that is 600 * 100 / 254 = 236 pixels.
    // Multiplying first keeps the integer division from losing the fraction early.
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX) * 100 / 254,
                       dc->GetDeviceCaps(LOGPIXELSY) * 100 / 254);
}

void CTextView::OnPrint(CDC* dc, CPrintInfo* info) {
    m_printedPages.push_back(info->m_nCurPage);
    LOGFONT big;
    big.lfHeight = -60;
    std::strcpy(big.lfFaceName, "Liberation Sans");
    CFont font;
    font.CreateFontIndirect(&big);
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(200, 200,
                "Page " + std::to_string(info->m_nCurPage) + " of " + std::to_string(m_printPages));
    // The clip in device pixels; a preview wants them on the screen.
    CRect clip = kPrintClip;
    // Clip regions take device pixels, while Rectangle and PtVisible take logical units, so only
    // this copy of the rectangle is converted.
    dc->LPtoDP(&clip);
    if (auto* preview = dynamic_cast<CPreviewDC*>(dc))
        preview->PrinterDPtoScreenDP(&clip);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    // Cut from the whole page: the same clip.
    dc->ExtSelectClipRgn(&region, RGN_AND);
    // Must be asked while the clip is selected. The centre is (800, 850); the corner point below
    // is (210, 510), inside the fill but left of and above the clip.
    m_clipCentreVisible = dc->PtVisible((kPrintClip.left + kPrintClip.right) / 2,
                                        (kPrintClip.top + kPrintClip.bottom) / 2);
    m_fillCornerVisible = dc->PtVisible(kPrintFill.left + 10, kPrintFill.top + 10);
    CBrush fill(kPrintFillColour);
    CBrush* oldBrush = dc->SelectObject(&fill);
    // Without a pen no outline is drawn, so the rectangle leaves only the fill colour.
    dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(kPrintFill.left, kPrintFill.top, kPrintFill.right, kPrintFill.bottom);
    dc->SelectObject(oldBrush);
    dc->SelectStockObject(BLACK_PEN);
    // Lifts the clip; the turned text at y 2600 lies below it and would otherwise be cut away.
    dc->SelectClipRgn(nullptr);
    LOGFONT turned = big;
    turned.lfHeight = -40;
    // In tenths of a degree.
    turned.lfEscapement = 900;
    CFont turnedFont;
    turnedFont.CreateFontIndirect(&turned);
    dc->SelectObject(&turnedFont);
    dc->TextOut(150, 2600, "Turned " + std::to_string(info->m_nCurPage));
    // Both fonts are locals, so the earlier font goes back before they are destroyed.
    dc->SelectObject(old);
}

BOOL CTextView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

void CTextView::OnDraw(CDC* dc) {
    // Without a document this is an empty string, and nothing is drawn. The reference keeps the
    // temporary alive to the end of the method.
    const CString& text = GetDocument() ? GetDocument()->m_text : CString();
    std::istringstream lines(text);
    std::string line;
    int y = 6;
    const int height = dc->GetTextExtent("Ag").cy;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        dc->TextOut(8, y, line);
        y += height;
    }
}

void CTextView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    m_hints.push_back(hint);
    CView::OnUpdate(sender, hint, hintObject);
}

void CTextView::OnLButtonDown(UINT flags, CPoint point) {
    Log("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
        std::to_string(point.y));
}

void CTextView::OnLButtonDblClk(UINT flags, CPoint) {
    Log("double " + std::to_string(flags));
}

void CTextView::OnRButtonDown(UINT flags, CPoint) {
    Log("right " + std::to_string(flags));
}

void CTextView::OnKeyDown(UINT key, UINT repeat, UINT) {
    Log("key " + std::to_string(key) + " " + std::to_string(repeat));
}

void CTextView::OnSize(UINT, int cx, int cy) {
    m_lastSize = CSize(cx, cy);
}

void CTextView::OnVScroll(UINT code, UINT pos) {
    Log("vscroll " + std::to_string(code) + " " + std::to_string(pos));
    // Only a line down moves the thumb, by one; other codes are just logged.
    if (code == SB_LINEDOWN)
        SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 1);
}

CTextMainFrame::CTextMainFrame() {
    MapCommand(ID_TEXT_UPPER, [] { Log("frame 32770"); });
    MapCommand(ID_FRAME_ONLY, [] { Log("frame 32774"); });
}

int CTextMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY) ||
        !m_wndToolBar.LoadToolBar(kTestAppResource))
        return -1;
    static const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kPanes, 3))
        return -1;
    UINT id = 0, style = 0;
    int width = 0;
    // Reads the pane's id and style so that SetPaneInfo can hand them back unchanged and alter the
    // width alone.
    m_wndStatusBar.GetPaneInfo(1, id, style, width);
    m_wndStatusBar.SetPaneInfo(1, id, style, width / 3);
    m_wndStatusBar.GetPaneInfo(2, id, style, width);
    m_wndStatusBar.SetPaneInfo(2, id, style, width / 4);
    // The bar and the frame must both allow docking before DockControlBar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CTextMainFrame::GetMessageString(UINT id, CString& message) const {
    switch (id) {
    case ID_FILE_NEW:
        message = "Makes a new text";
        break;
    case ID_TEXT_UPPER:
        message = "Turns the text to capitals";
        break;
    default:
        CMDIFrameWnd::GetMessageString(id, message);
    }
}

BOOL CTextMainFrame::OnToolTipText(UINT id, NMHDR* nmhdr, LRESULT* result) {
    auto* tip = reinterpret_cast<TOOLTIPTEXT*>(nmhdr);
    if (id != ID_FILE_NEW && id != ID_TEXT_UPPER)
        return CMDIFrameWnd::OnToolTipText(id, nmhdr, result);
    std::snprintf(tip->szText, sizeof tip->szText, "%s", id == ID_FILE_NEW ? "New" : "Capitals");
    // Points at the buffer inside the structure itself, so the text lives as long as the
    // notification's data.
    tip->lpszText = tip->szText;
    *result = 0;
    return TRUE;
}

BOOL CTextApp::InitInstance() {
    // Comes first because the recent file list, four entries here, is loaded from under this key.
    SetRegistryKey("Orvalite Test");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(kTestDocResource, RUNTIME_CLASS(CTextDoc),
                                         RUNTIME_CLASS(CTextChild), RUNTIME_CLASS(CTextView)));
    auto* frame = new CTextMainFrame;
    if (!frame->LoadFrame(kTestAppResource)) {
        delete frame;
        return FALSE;
    }
    // Set before the shell command runs, since documents opened by it need the main frame for
    // their child windows.
    m_pMainWnd = frame;
    frame->DragAcceptFiles();
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}
