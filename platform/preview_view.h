//-----------------------------------------------------------------------------
// The print preview: a view that stands in place of the printed view in its
// frame, with the preview bar (a dialog resource with the AFX_ID_PREVIEW_*
// buttons) across its top and one or two pages below, drawn by the printed
// view through a preview DC (OnPrepareDC, OnPrint per page). The pages fit
// the view when zoomed out; zooming in shows one page larger, up to the
// printer's real size on the screen, with scroll bars where it is larger
// than the view. Programs may subclass it (created by
// its runtime class) to change the bar's texts in OnCreate.
// By keys: the bar's underlined letters press its buttons (before the
// frame's menu bar), Escape closes, Page Down and Up turn a page, Home and
// End go to the first and the last; the arrows and the wheel scroll a
// zoomed page, and the wheel turns the pages while they fit.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/dialog.h"
#include "platform/preview_bar.h"
#include "platform/preview_dc.h"
#include "platform/view.h"

class CPrintInfo;

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Joins the view to print and the view that started the preview, and
    // prepares the printing (OnPreparePrinting, OnBeginPrinting). FALSE
    // when the printing cannot start.
    BOOL SetPrintView(CView* printView, CView* originalView, UINT barId);
    // After creation: the bar exists; a subclass sets its texts. FALSE
    // stops the preview.
    virtual BOOL OnCreate();

    int GetZoomState() const { return m_nZoomState; }
    // Pages shown at once (1 or 2).
    UINT GetPages() const { return m_nPages; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Two pages fit side by side only while zoomed out.
    BOOL CanShowTwoPages() const { return m_nZoomState == ZOOM_OUT && m_nMaxPages == 2; }
    CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo.get(); }
    CDialog* GetToolBar() const { return m_pToolBar.get(); }
    // The screen rectangle of the nth page shown (0 or 1).
    CRect GetPageRect(UINT index) const;
    // The preview DC as the last page drawn left it.
    CPreviewDC* GetPreviewDC() { return &m_dcPrint; }

    void OnDraw(CDC* dc) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override;

    // The bar's commands.
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    // Sets the bar's buttons from the update handlers.
    void UpdateBar();

    // The keys of the preview, also while its bar has the focus: the page
    // keys and the arrows. PreviewKey acts on one; FALSE for other keys.
    static bool IsPreviewKey(UINT key);
    BOOL PreviewKey(UINT key);

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    void PositionBar();
    // Screen pixels per printer pixel for the zoom state.
    void ScaleFor(int zoom, int* numerator, int* denominator) const;
    void SetCurrentPage(UINT page);
    // The last page shown (one page while zoomed in).
    UINT LastShownPage() const;
    // A zoomed page larger than the view scrolls: the bars' ranges and
    // the scrolled distance follow the page's size.
    void UpdateScrollBars();
    void OnHScroll(UINT code, UINT pos) override;
    void OnVScroll(UINT code, UINT pos) override;
    void ScrollBy(int bar, UINT code, UINT pos);
    // Scrolls a zoomed page to a position (screen pixels), within its range.
    void ScrollTo(int bar, int to);
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;

    CView* m_pPrintView = nullptr;
    CView* m_pOrigView = nullptr;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    std::unique_ptr<CPreviewBar> m_pToolBar;
    CPreviewDC m_dcPrint;
    int m_nZoomState = ZOOM_OUT;
    UINT m_nPages = 1;
    UINT m_nMaxPages = 2;
    UINT m_nCurrentPage = 1;
    bool m_ended = false;
    // How far a zoomed page is scrolled (screen pixels).
    CPoint m_scrolled;
    bool m_updatingBars = false;

private:
    friend class CView;
    // Ends the printing once (OnEndPrinting of the printed view).
    void EndPrinting();
};
