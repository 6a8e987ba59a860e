//-----------------------------------------------------------------------------
// The print preview view and its bar.
//-----------------------------------------------------------------------------
#include "platform/preview_view.h"

#include <algorithm>

#include "platform/backend/frames.h"
#include "platform/command_ids.h"
#include "platform/frame_wnd.h"
#include "platform/preview_bar.h"
#include "platform/print_dialog.h"

// Shows printed pages on screen by running the printed view's own printing callbacks against a
// device context that scales printer pixels to screen pixels. SetPrintView has to come first: it
// prepares the job, begins printing and makes the bar, after which OnDraw prints each shown page.
// Changes of page, zoom or page count meet in SetCurrentPage, which refreshes scroll bars, buttons
// and picture. Drawing and scroll ranges both take their geometry from ScaleFor and GetPageRect.
// EndPrinting finishes the job at most once, at the latest when the window is destroyed.
IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

// An update of one of the bar's buttons.
class CBarCmdUI : public CCmdUI {
public:
    explicit CBarCmdUI(CWnd* button) : m_button(button) {}
    void Enable(BOOL on) override { m_button->EnableWindow(on); }
    void SetCheck(int) override {}
    void SetText(const char* text) override { m_button->SetWindowText(text ? text : ""); }

private:
    CWnd* m_button;
};

// UpdateBar refreshes just the buttons listed here, so a new button with an update handler needs
// an entry.
constexpr UINT kBarButtons[] = {
    AFX_ID_PREVIEW_PRINT,  AFX_ID_PREVIEW_NEXT,    AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NUMPAGE,
    AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE};

// Grey around the pages, their frame and shadow (screen pixels).
constexpr COLORREF kBackground = RGB(128, 128, 128);
constexpr int kMargin = 8;
constexpr int kShadow = 3;
// Screen pixels per inch of a page shown at its real size.
constexpr int kScreenDpi = 96;
// What an arrow key or a scroll bar's arrow scrolls (screen pixels).
constexpr int kLineStep = 16;

} // namespace

CPreviewView::CPreviewView() {
    MapCommand(AFX_ID_PREVIEW_CLOSE, [this] { OnPreviewClose(); });
    MapCommand(AFX_ID_PREVIEW_PRINT, [this] { OnPreviewPrint(); });
    MapCommand(AFX_ID_PREVIEW_NEXT, [this] { OnNextPage(); });
    MapCommand(AFX_ID_PREVIEW_PREV, [this] { OnPrevPage(); });
    MapCommand(AFX_ID_PREVIEW_NUMPAGE, [this] { OnNumPageChange(); });
    MapCommand(AFX_ID_PREVIEW_ZOOMIN, [this] { OnZoomIn(); });
    MapCommand(AFX_ID_PREVIEW_ZOOMOUT, [this] { OnZoomOut(); });
    MapUpdate(AFX_ID_PREVIEW_NEXT, [this](CCmdUI* ui) {
        // Tests the last page on show, not the first: with two pages shown of four, Next greys
        // once the current page is 3.
        ui->Enable(m_pPreviewInfo && LastShownPage() < m_pPreviewInfo->GetMaxPage());
    });
    MapUpdate(AFX_ID_PREVIEW_PREV, [this](CCmdUI* ui) {
        ui->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
    });
    MapUpdate(AFX_ID_PREVIEW_NUMPAGE, [this](CCmdUI* ui) {
        ui->Enable(CanShowTwoPages());
        // The label names the layout a click changes to, not the present one.
        ui->SetText(m_nPages == 1 ? "&Two Page" : "&One Page");
    });
    MapUpdate(AFX_ID_PREVIEW_ZOOMIN, [this](CCmdUI* ui) { ui->Enable(m_nZoomState != ZOOM_IN); });
    MapUpdate(AFX_ID_PREVIEW_ZOOMOUT, [this](CCmdUI* ui) { ui->Enable(m_nZoomState != ZOOM_OUT); });
}

CPreviewView::~CPreviewView() = default;

void CPreviewView::OnDestroy() {
    // A preview that goes with its frame still ends the printing.
    EndPrinting();
    CView::OnDestroy();
}

BOOL CPreviewView::SetPrintView(CView* printView, CView* originalView, UINT barId) {
    m_pPrintView = printView;
    m_pOrigView = originalView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    m_pPreviewInfo->m_bPreview = TRUE;
    // Without a printer context there is nothing to measure or print, so the info is dropped
    // again; the other methods take null info as no preview.
    if (!printView->OnPreparePrinting(m_pPreviewInfo.get()) || !m_pPreviewInfo->m_pPD->m_pd.hDC) {
        m_pPreviewInfo.reset();
        return FALSE;
    }
    m_dcPrint.SetAttribDC(m_pPreviewInfo->m_pPD->m_pd.hDC);
    printView->OnBeginPrinting(m_pPreviewInfo->m_pPD->m_pd.hDC, m_pPreviewInfo.get());
    // Page numbers start at 1 here even if the info's minimum is 0.
    m_nCurrentPage = std::max<UINT>(m_pPreviewInfo->GetMinPage(), 1);
    m_nPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, 2);
    auto bar = std::make_unique<CPreviewBar>(this);
    // Printing has begun by now, so the info is kept on failure and EndPrinting can still match
    // OnBeginPrinting.
    if (!bar->Create(barId, this))
        return FALSE;
    m_pToolBar = std::move(bar);
    PositionBar();
    return TRUE;
}

BOOL CPreviewView::OnCreate() {
    // Reports success only if SetPrintView has already made the bar.
    return m_pToolBar != nullptr;
}

void CPreviewView::EndPrinting() {
    if (m_ended || !m_pPreviewInfo)
        return;
    // Set before the callback, so a nested or later call returns at once.
    m_ended = true;
    // The printed view may have gone first when the whole frame closes.
    if (m_pPrintView && m_pPrintView != this) {
        bool alive = false;
        // Searches the frame's children and compares pointers only, so a view that is already
        // deleted is not called. Without a parent frame OnEndPrinting is skipped.
        if (CFrameWnd* frame = GetParentFrame())
            for (CWnd* w = frame->GetWindow(GW_CHILD); w && !alive; w = w->GetWindow(GW_HWNDNEXT))
                alive = CWnd::FromHandlePermanent(w->m_hWnd) == m_pPrintView;
        if (alive)
            m_pPrintView->OnEndPrinting(m_pPreviewInfo->m_pPD->m_pd.hDC, m_pPreviewInfo.get());
    }
}

void CPreviewView::PositionBar() {
    if (!m_pToolBar || !CWnd::IsWindow(m_pToolBar->m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    m_pToolBar->Arrange(client.Width());
}

void CPreviewView::OnSize(UINT, int, int) {
    // The bar goes first: its buttons may wrap at the new width, and its height decides where the
    // pages start and how far they scroll.
    PositionBar();
    // Showing or hiding a bar resizes the view again.
    if (!m_updatingBars) {
        m_updatingBars = true;
        UpdateScrollBars();
        m_updatingBars = false;
    }
    Invalidate(TRUE);
}

// Gives screen pixels per printer pixel as a fraction, which keeps the comparisons below exact.
void CPreviewView::ScaleFor(int zoom, int* numerator, int* denominator) const {
    CDC* printer = m_pPreviewInfo ? m_pPreviewInfo->m_pPD->m_pd.hDC : nullptr;
    const int dpi = printer ? std::max(1, printer->GetDeviceCaps(LOGPIXELSX)) : kScreenDpi;
    // Real size.
    const int inNum = kScreenDpi;
    const int inDen = dpi;
    // The pages shown fit the area below the bar.
    CRect client;
    GetClientRect(&client);
    CRect bar(0, 0, 0, 0);
    if (m_pToolBar && CWnd::IsWindow(m_pToolBar->m_hWnd))
        m_pToolBar->GetWindowRect(&bar);
    const int pageW = printer ? std::max(1, printer->GetDeviceCaps(HORZRES)) : 1;
    const int pageH = printer ? std::max(1, printer->GetDeviceCaps(VERTRES)) : 1;
    // Two pages count only when zoomed out; the other states show one page, so the middle zoom
    // starts from the fit of a single page.
    const int pages = static_cast<int>(zoom == ZOOM_OUT ? m_nPages : 1);
    // Takes off a margin at both sides and between pages, and a shadow for each page: two pages in
    // a width of 800 leave 800 - 24 - 6 = 770.
    const int areaW = std::max(1, client.Width() - kMargin * (pages + 1) - kShadow * pages);
    const int areaH = std::max(1, client.Height() - bar.Height() - 2 * kMargin - kShadow);
    int outNum = areaW;
    int outDen = pages * pageW;
    // Cross-multiplying compares the height's ratio with the width's, and the smaller wins so that
    // both directions fit. For two 4800 x 6600 pages in 770 x 560, 560 * 9600 is not below 770 *
    // 6600, so the width's 770/9600 stays.
    if (int64_t(areaH) * outDen < int64_t(outNum) * pageH) {
        outNum = areaH;
        outDen = pageH;
    }
    // Never larger than the real size when zoomed out.
    if (int64_t(outNum) * inDen > int64_t(inNum) * outDen) {
        outNum = inNum;
        outDen = inDen;
    }
    switch (zoom) {
    case ZOOM_IN:
        *numerator = inNum;
        *denominator = inDen;
        break;
    // The mean of two fractions over a common denominator: a fit of 1/10 and a real size of 96/600
    // give (600 + 960) / 12000 = 0.13.
    case ZOOM_MIDDLE:
        // Half way between fitting and the real size.
        *numerator = outNum * inDen + inNum * outDen;
        *denominator = 2 * outDen * inDen;
        break;
    default:
        *numerator = outNum;
        *denominator = outDen;
        break;
    }
    if (*denominator <= 0)
        *denominator = 1;
}

// The rectangle is in client coordinates with the scroll offset already taken off; index 0 is the
// leftmost page.
CRect CPreviewView::GetPageRect(UINT index) const {
    CDC* printer = m_pPreviewInfo ? m_pPreviewInfo->m_pPD->m_pd.hDC : nullptr;
    if (!printer)
        return CRect();
    int num = 1;
    int den = 1;
    ScaleFor(m_nZoomState, &num, &den);
    const int64_t w = int64_t(printer->GetDeviceCaps(HORZRES)) * num / den;
    const int64_t h = int64_t(printer->GetDeviceCaps(VERTRES)) * num / den;
    CRect bar(0, 0, 0, 0);
    if (m_pToolBar && CWnd::IsWindow(m_pToolBar->m_hWnd))
        m_pToolBar->GetWindowRect(&bar);
    CRect client;
    GetClientRect(&client);
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // The pages side by side, centred across the view.
    const int64_t total = int64_t(shown) * (w + kShadow) + int64_t(shown - 1) * kMargin;
    const int left = static_cast<int>(std::max<int64_t>(kMargin, (client.Width() - total) / 2));
    const int x = left + static_cast<int>(index * (w + kShadow + kMargin)) - m_scrolled.x;
    const int y = bar.Height() + kMargin - m_scrolled.y;
    return CRect(x, y, x + static_cast<int>(w), y + static_cast<int>(h));
}

void CPreviewView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, kBackground);
    CDC* printer = m_pPreviewInfo ? m_pPreviewInfo->m_pPD->m_pd.hDC : nullptr;
    if (!printer || !m_pPrintView)
        return;
    int num = 1;
    int den = 1;
    ScaleFor(m_nZoomState, &num, &den);
    CPrintInfo* info = m_pPreviewInfo.get();
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < shown; ++i) {
        const UINT page = m_nCurrentPage + i;
        // Past the last page, the second place stays background.
        if (page > info->GetMaxPage())
            break;
        const CRect rect = GetPageRect(i);
        // The shadow is drawn first, so the white page covers all but its right and bottom edges.
        dc->FillSolidRect(CRect(rect.left + kShadow, rect.top + kShadow, rect.right + kShadow,
                                rect.bottom + kShadow),
                          RGB(64, 64, 64));
        dc->FillSolidRect(rect, RGB(255, 255, 255));
        // Scale and offset have to be set before SetOutputDC, which passes them to the surface it
        // builds; later changes would not reach that surface.
        m_dcPrint.SetScaleRatio(num, den);
        m_dcPrint.SetTopLeftOffset(CSize(rect.left, rect.top));
        m_dcPrint.SetOutputDC(dc);
        info->m_nCurPage = page;
        info->m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(&m_dcPrint, info);
        // The printed view can end the document in OnPrepareDC by clearing this flag, which is set
        // anew for each page. The screen is released before leaving the loop, so m_dcPrint doesn't
        // keep it after drawing.
        if (!info->m_bContinuePrinting) {
            m_dcPrint.ReleaseOutputDC();
            break;
        }
        CRect draw(0, 0, printer->GetDeviceCaps(HORZRES), printer->GetDeviceCaps(VERTRES));
        // Has to follow OnPrepareDC, so that the page area is converted with the mapping the
        // printed view has just chosen.
        m_dcPrint.DPtoLP(&draw);
        info->m_rectDraw = draw;
        m_pPrintView->OnPrint(&m_dcPrint, info);
        m_dcPrint.ReleaseOutputDC();
    }
}

BOOL CPreviewView::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
    // Names CWnd's version directly, so any routing that CView adds is passed over.
    return CWnd::OnCmdMsg(id, code, ui);
}

void CPreviewView::UpdateBar() {
    if (!m_pToolBar || !CWnd::IsWindow(m_pToolBar->m_hWnd))
        return;
    const auto focusInBar = [this] {
        CWnd* focus = CWnd::GetFocus();
        CWnd* holder = focus ? focus->GetParent() : nullptr;
        return holder && holder->m_hWnd == m_pToolBar->m_hWnd && focus->IsWindowEnabled();
    };
    // Noted before the updates, because they may disable the very button that has the focus.
    const bool hadFocus = focusInBar();
    for (const UINT id : kBarButtons)
        if (CWnd* button = m_pToolBar->GetDlgItem(static_cast<int>(id))) {
            CBarCmdUI ui(button);
            ui.m_nID = id;
            // Runs the update handlers mapped in the constructor. Print and Close have none, and
            // FALSE leaves such buttons as they are.
            ui.DoUpdate(this, FALSE);
        }
    // A button greyed while it had the focus (Next Page on the last page)
    // would take the keys with it: the preview takes the focus instead.
    if (hadFocus && !focusInBar())
        SetFocus();
}

// Doesn't check the page, so callers must pass one in range. Zoom and layout changes pass the
// current page just to refresh everything.
void CPreviewView::SetCurrentPage(UINT page) {
    m_nCurrentPage = page;
    // Keeps an OnSize caused by showing or hiding a scroll bar from starting a second update
    // inside this one.
    m_updatingBars = true;
    UpdateScrollBars();
    m_updatingBars = false;
    UpdateBar();
    Invalidate(TRUE);
}

void CPreviewView::UpdateScrollBars() {
    CDC* printer = m_pPreviewInfo ? m_pPreviewInfo->m_pPD->m_pd.hDC : nullptr;
    bool scrolls[2] = {false, false};
    int overhang[2] = {0, 0};
    if (printer && m_nZoomState != ZOOM_OUT) {
        // The bars take room from the view: settle which are needed.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass measures with both bars hidden, the second with those found
            // necessary. At real size a page 771 wide fits a client width of 800, but if a
            // vertical bar takes 17 of it, the page overhangs by 7 and the horizontal bar is
            // needed too.
            ShowScrollBar(SB_HORZ, scrolls[SB_HORZ]);
            ShowScrollBar(SB_VERT, scrolls[SB_VERT]);
            const CPoint kept = m_scrolled;
            // GetPageRect takes off the scroll offset, so it is zeroed for the measurement;
            // otherwise the overhang would shrink as the user scrolls.
            m_scrolled = CPoint(0, 0);
            const CRect page = GetPageRect(0);
            m_scrolled = kept;
            CRect client;
            GetClientRect(&client);
            overhang[SB_HORZ] = page.right + kShadow + kMargin - client.Width();
            overhang[SB_VERT] = page.bottom + kShadow + kMargin - client.Height();
            scrolls[SB_HORZ] = overhang[SB_HORZ] > 0;
            scrolls[SB_VERT] = overhang[SB_VERT] > 0;
        }
    }
    for (const int bar : {SB_HORZ, SB_VERT}) {
        ShowScrollBar(bar, scrolls[bar]);
        const int range = scrolls[bar] ? overhang[bar] : 0;
        SetScrollRange(bar, 0, range);
        int& scrolled = bar == SB_HORZ ? m_scrolled.x : m_scrolled.y;
        // A smaller range pulls the offset back in. When zoomed out the range is 0, so the pages
        // return to their unscrolled place.
        scrolled = std::clamp(scrolled, 0, range);
        SetScrollPos(bar, scrolled);
    }
}

bool CPreviewView::IsPreviewKey(UINT key) {
    switch (key) {
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

// TRUE means the key was used, even at the first or last page where nothing moves, so it isn't
// handled a second time.
BOOL CPreviewView::PreviewKey(UINT key) {
    if (!m_pPreviewInfo)
        return FALSE;
    switch (key) {
    case VK_NEXT:
        OnNextPage();
        return TRUE;
    case VK_PRIOR:
        OnPrevPage();
        return TRUE;
    case VK_HOME: {
        const UINT first = std::max<UINT>(m_pPreviewInfo->GetMinPage(), 1);
        if (m_nCurrentPage != first)
            SetCurrentPage(first);
        return TRUE;
    }
    case VK_END: {
        // The last page as the last one shown.
        const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
        const UINT first = std::max<UINT>(m_pPreviewInfo->GetMinPage(), 1);
        const UINT max = m_pPreviewInfo->GetMaxPage();
        // With pages 1 to 7 and two shown, End goes to page 6. Adding on the left of the test
        // avoids an unsigned wrap, and a one-page document stays on page 1.
        const UINT last = max >= first + shown - 1 ? max - shown + 1 : first;
        if (m_nCurrentPage != last)
            SetCurrentPage(last);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
        ScrollBy(SB_HORZ, key == VK_LEFT ? SB_LINEUP : SB_LINEDOWN, 0);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        ScrollBy(SB_VERT, key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void CPreviewView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_ESCAPE) {
        OnPreviewClose();
        return;
    }
    if (!PreviewKey(key))
        CView::OnKeyDown(key, repeat, flags);
}

BOOL CPreviewView::OnMouseWheel(UINT flags, short delta, CPoint) {
    if (!m_pPreviewInfo || delta == 0)
        return FALSE;
    int minPos = 0;
    int maxPos = 0;
    const int bar = (flags & MK_SHIFT) ? SB_HORZ : SB_VERT;
    GetScrollRange(bar, &minPos, &maxPos);
    // The wheel scrolls only where there is something to scroll; otherwise it turns pages,
    // forwards for a negative delta.
    if (m_nZoomState != ZOOM_OUT && maxPos > minPos) {
        // Three lines a notch, as the scroll bar's arrows step.
        int& scrolled = bar == SB_HORZ ? m_scrolled.x : m_scrolled.y;
        // A full notch of 120 moves 48 pixels, and a finer step of 30 moves 12.
        ScrollTo(bar, scrolled - delta * 3 * kLineStep / WHEEL_DELTA);
    } else if (delta < 0) {
        OnNextPage();
    } else {
        OnPrevPage();
    }
    return TRUE;
}

void CPreviewView::OnHScroll(UINT code, UINT pos) {
    ScrollBy(SB_HORZ, code, pos);
}

void CPreviewView::OnVScroll(UINT code, UINT pos) {
    ScrollBy(SB_VERT, code, pos);
}

void CPreviewView::ScrollBy(int bar, UINT code, UINT pos) {
    CRect client;
    GetClientRect(&client);
    // A page step is nine tenths of the visible size, so part of the old picture stays in sight:
    // 540 for a height of 600.
    const int page = std::max(1, bar == SB_HORZ ? client.Width() : client.Height()) * 9 / 10;
    const int scrolled = bar == SB_HORZ ? m_scrolled.x : m_scrolled.y;
    int to = scrolled;
    switch (code) {
    case SB_LINEUP:
        to -= kLineStep;
        break;
    case SB_LINEDOWN:
        to += kLineStep;
        break;
    case SB_PAGEUP:
        to -= page;
        break;
    case SB_PAGEDOWN:
        to += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // A thumb position is absolute and replaces the offset instead of adding to it.
        to = static_cast<int>(pos);
        break;
    default:
        // Other codes, such as the end of a scroll, move nothing.
        return;
    }
    ScrollTo(bar, to);
}

void CPreviewView::ScrollTo(int bar, int to) {
    int minPos = 0;
    int maxPos = 0;
    GetScrollRange(bar, &minPos, &maxPos);
    int& scrolled = bar == SB_HORZ ? m_scrolled.x : m_scrolled.y;
    // Callers may pass targets outside the range; they stop at its ends, and an unchanged offset
    // causes no repaint.
    to = std::clamp(to, minPos, maxPos);
    if (to == scrolled)
        return;
    scrolled = to;
    SetScrollPos(bar, to);
    Invalidate(TRUE);
}

UINT CPreviewView::LastShownPage() const {
    return m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1) - 1;
}

void CPreviewView::OnNextPage() {
    if (m_pPreviewInfo && LastShownPage() < m_pPreviewInfo->GetMaxPage())
        SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
    if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPageChange() {
    if (!CanShowTwoPages())
        return;
    m_nPages = m_nPages == 1 ? 2 : 1;
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomIn() {
    if (m_nZoomState == ZOOM_IN)
        return;
    // Stepping by one needs the states to be consecutive, from ZOOM_OUT through ZOOM_MIDDLE to
    // ZOOM_IN.
    ++m_nZoomState;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState == ZOOM_OUT)
        return;
    --m_nZoomState;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::OnPreviewClose() {
    // Closing is left to the original view, which is handed the print info and this view; without
    // an original view nothing happens.
    if (m_pOrigView)
        m_pOrigView->OnEndPrintPreview(nullptr, m_pPreviewInfo.get(), CPoint(), this);
}

void CPreviewView::OnPreviewPrint() {
    // Copied first, because closing may destroy this preview; after OnPreviewClose only the local
    // pointer is used.
    CView* printView = m_pPrintView;
    OnPreviewClose();
    // The printed view prints as its Print command does.
    if (printView)
        printView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
