//-----------------------------------------------------------------------------
// The preview window that editing dialogs embed: a child window with both
// scroll bars that paints the dialog's drawing objects through its own view
// projection, refits the view whenever the dialog says the contents changed,
// and lets the user pan, zoom, rotate and walk with the keyboard, the scroll
// bars and the dialog's navigation buttons. Left clicks go to an owner page
// (message kMonitorClickMessage, the click point's address as argument).
//-----------------------------------------------------------------------------
#pragma once

#include "drawing/draw_obj.h"
#include "platform/view.h"

class CPlacement;
class CViewProjection;

// Sent to the owner page on a left click: WPARAM the mouse flags, LPARAM
// the address of the click point (CPoint, client coordinates).
constexpr UINT kMonitorClickMessage = 32818;

// The window stands on the framework's view window, which brings the
// scroll bars; it has no document and lives as a member of its dialog.
class COrvMonitor : public CView {
    DECLARE_DYNCREATE(COrvMonitor)
public:
    COrvMonitor();
    ~COrvMonitor() override;

    // A visible child of the dialog with both scroll bars and the tab stop.
    BOOL Create(const CRect& rect, CWnd* parentDialog, UINT id);
    using CView::Create;
    // The dialog keeps owning the array and its objects.
    void SetObjects(CDrawObjArray* objects) { m_objects = objects; }
    // The next paint refits the view.
    void ResetFit() { m_fitted = 0; }
    // 1..6: parallel standard views; 7: perspective, from the front when the
    // objects hold a room, else the 3-D view.
    void SetViewType(int type);
    // The dialog's navigation buttons, index 0..14.
    void ExecuteCommand(int index);
    void HandleKey(UINT key, UINT repeat);
    // 1 normal, 0 turned by a quarter turn.
    void SetPlanRotation(int state);
    int GetPlanRotation() const { return m_planRotation; }
    int GetViewType() const { return m_viewType; }
    bool IsFitted() const { return m_fitted != 0; }
    bool HasFocus() const { return m_focus != 0; }
    CViewProjection* GetProjection() const { return m_projection; }
    void SetTransform(const CPlacement& placement);
    void SetOwnerPage(CWnd* owner) { m_ownerPage = owner; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnDraw(CDC* dc) override;
    void OnPaint() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnHScroll(UINT code, UINT pos) override;
    void OnVScroll(UINT code, UINT pos) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // The window belongs to its dialog, not to itself.
    void PostNcDestroy() override {}

private:
    // A scroll request of one bar: the navigation code of each SB_* code.
    void Scroll(UINT code, UINT pos, int lineLess, int lineMore, int pageLess, int pageMore,
                int thumb);

    CDrawObjArray* m_objects = nullptr;
    CViewProjection* m_projection;
    int m_viewType = 1;
    int m_planRotation = 1;
    int m_fitted = 0;
    int m_focus = 0;
    CWnd* m_ownerPage = nullptr;
};

// The embedding every dialog follows: the monitor is created over the
// dialog's placeholder control (a static or a group box), which it hides,
// with the placeholder's id and its place in the tab order.
BOOL CreateMonitorOverPlaceholder(COrvMonitor& monitor, CWnd* dialog, int placeholderId);
