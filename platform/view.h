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

#include "platform/dc.h"
#include "platform/wnd.h"

class CDocument;
class CFrameWnd;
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
    // Prepares the device context before OnDraw.
    virtual void OnPrepareDC(CDC* dc);
    virtual void OnDraw(CDC* dc) = 0;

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
    void OnDestroy() override;
    // Views belong to their windows.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
