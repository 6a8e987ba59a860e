// The test application of the framework: a document holding a text, a view
// drawing it line by line, child frames in a multiple-document main frame
// with a menu, a tool bar and a status bar. The classes write what reaches
// them into a log that the tests read.
#pragma once

#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/mdi.h"
#include "platform/status_bar.h"
#include "platform/tool_bar.h"
#include "platform/view.h"
#include "platform/win_app.h"

// The test application's own commands.
constexpr UINT ID_TEXT_UPPER = 32770; // view, document and main frame handle it
constexpr UINT ID_TEXT_WRAP = 32771;  // the view's toggle, checked while on
constexpr UINT ID_NOBODY = 32772;     // nobody handles it
constexpr UINT ID_DOC_ONLY = 32773;   // only the document handles it
constexpr UINT ID_FRAME_ONLY = 32774; // only the main frame handles it
constexpr UINT kTestAppResource = 1012;
constexpr UINT kTestDocResource = 1013;

// What the test view prints (0.1 mm from the page's top-left corner).
inline const CRect kPrintFill(200, 500, 1900, 1300);
inline const CRect kPrintClip(300, 600, 1300, 1100);
constexpr COLORREF kPrintFillColour = RGB(0, 160, 0);

// What reached the classes, oldest first ("view 32770", "print a.txt", ...).
std::vector<std::string>& TestLog();

class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    CTextDoc();
    BOOL OnNewDocument() override;
    // Reads the file as the text; a file that cannot be read shows a box.
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    CString m_text;
};

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)
public:
    CTextView();
    CTextDoc* GetDocument() const { return static_cast<CTextDoc*>(m_pDocument); }
    void OnDraw(CDC* dc) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The hints of the updates that reached this view.
    std::vector<LPARAM> m_hints;
    bool m_wrap = false;
    // The size of the last WM_SIZE.
    CSize m_lastSize;

    // Printing and preview: m_printPages numbered pages in the report
    // mapping (0.1 mm, y down), each with a rectangle filled in
    // kPrintFillColour over kPrintFill and clipped to kPrintClip, and text
    // turned by 90 degrees.
    UINT m_printPages = 3;
    // The pages OnPrint drew, in order, and the calls around them.
    std::vector<UINT> m_printedPages;
    int m_beginPrinting = 0;
    int m_endPrinting = 0;
    // PtVisible of the last page, under the clip: the clip's centre and the
    // fill's top-left corner (outside the clip).
    bool m_clipCentreVisible = false;
    bool m_fillCornerVisible = false;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    // With both scroll bars.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos) override;
};

class CTextChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTextChild)
};

class CTextMainFrame : public CMDIFrameWnd {
public:
    CTextMainFrame();
    int OnCreate(LPCREATESTRUCT cs) override;
    void GetMessageString(UINT id, CString& message) const override;
    BOOL OnToolTipText(UINT id, NMHDR* nmhdr, LRESULT* result) override;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};

class CTextApp : public CWinApp {
public:
    CTextApp() : CWinApp("Text Test") {}
    BOOL InitInstance() override;
    CTextMainFrame* MainFrame() const { return static_cast<CTextMainFrame*>(m_pMainWnd); }
};
