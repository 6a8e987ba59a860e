//-----------------------------------------------------------------------------
// A view: the window in a frame that shows a document. It paints through
// OnDraw, follows the document's updates (OnUpdate with a hint), gets the
// mouse (all buttons, double clicks, MK_* flags), the keys with their repeat
// count, size changes, and the requests of its own window scroll bars
// (WS_HSCROLL, WS_VSCROLL) with SB_* codes; the bars stand where the view
// puts them (SetScrollRange, SetScrollPos). Commands reach the view first,
// then its document.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "platform/dc.h"
#include "platform/wnd.h"

class CDocument;
class CFrameWnd;
class CPreviewView;
class CPrintInfo;
struct CCreateContext;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view stands in.
    CFrameWnd* GetParentFrame() const;

    // Creates the view window in the frame and joins the context's document.
    virtual BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id,
                        CCreateContext* context);
    // The view's style before it is made (WS_HSCROLL, WS_VSCROLL for its
    // own scroll bars); FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Invalidate with erase FALSE keeps what the window shows until OnDraw
    // paints over it; with TRUE the background is painted first.
    void Invalidate(BOOL erase = TRUE);

    // The view's window scroll bars (SB_HORZ, SB_VERT).
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minPos, int* maxPos) const;
    // Returns the previous position.
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void ShowScrollBar(int bar, BOOL show = TRUE);

    // The document's update: hint and hint object as UpdateAllViews gave
    // them. The base invalidates the whole view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // After the frame is made: an update with hint 0.
    virtual void OnInitialUpdate();
    // Prepares the device context before OnDraw, and before each printed
    // or previewed page (info set): the base prints only page 1 while the
    // number of pages is not known.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC* dc) = 0;

    // Printing. The print job (RunPrintJob) and the preview call these in
    // the order OnPreparePrinting, OnBeginPrinting, then per page
    // OnPrepareDC and OnPrint, and OnEndPrinting once at the end.
    // The base OnPreparePrinting is DoPreparePrinting; FALSE stops the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // The base draws the view (OnDraw).
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The preview closed: the base destroys it and shows the view again.
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, CPoint point, CPreviewView* preview);
    // The printer of the job: the print dialog (Print), or without it the
    // printer of the command line's print-to, else the program's printer.
    // FALSE when the dialog was cancelled or the printer cannot be made.
    BOOL DoPreparePrinting(CPrintInfo* info);
    // The framework's print job (direct: without the print dialog); FALSE
    // when nothing was printed (cancelled, or the printer failed).
    BOOL RunPrintJob(BOOL direct);
    // Shows the pages of printView in a preview view of previewClass
    // (CPreviewView or a subclass) with the bar of dialog barId in place of
    // the frame's view; FALSE when it cannot start.
    BOOL DoPrintPreview(UINT barId, CView* printView, const CRuntimeClass* previewClass);
    // The pages of a job that StartDoc began, from the print information's
    // range (backwards when reversed): per page OnPrepareDC (which may end
    // the job), pageStarts (may be empty), the drawing rectangle, StartPage,
    // OnPrepareDC again, OnPrint and EndPage. Ends the job: EndDoc, or
    // AbortDoc after a page failed (or the abort procedure said stop);
    // FALSE then.
    BOOL PrintPages(CDC* dc, CPrintInfo* info, const std::function<void(UINT page)>& pageStarts);
    // Command handlers views map: Print, Print without the dialog, Preview.
    void OnFilePrint() { RunPrintJob(FALSE); }
    void OnFilePrintDirect() { RunPrintJob(TRUE); }
    void OnFilePrintPreview();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;

protected:
    void OnPaint() override;
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnSize(UINT type, int cx, int cy);
    // code: SB_*; pos: the thumb position for SB_THUMBPOSITION and SB_THUMBTRACK.
    virtual void OnHScroll(UINT code, UINT pos);
    virtual void OnVScroll(UINT code, UINT pos);
    // The wheel (WM_MOUSEWHEEL); TRUE when the view used it, else it goes
    // on to the window around the view.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    void OnDestroy() override;
    // Views belong to their windows.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
    BOOL PrintJob(BOOL direct);
};
