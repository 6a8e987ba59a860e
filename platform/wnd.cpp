//-----------------------------------------------------------------------------
// CWnd: window objects, window state and geometry, and the dispatch of
// messages to the virtual handlers and to the window class's behaviour.
//-----------------------------------------------------------------------------
#include "platform/wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/app.h"
#include "platform/backend/dialogs.h"
#include "platform/backend/window.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/menu.h"

using namespace orv::backend;

// Binds window objects to the backend's window records through one map keyed by handle, and turns
// messages into calls of virtual handlers. A message enters through Send, which finds or makes the
// object and calls its WindowProc; the handlers here pass it on to DefWindowProc and so to the
// backend's DefaultProc, unless an override answers it first. Commands, notifications and owner
// drawing are offered to the control that caused them before the parent deals with them. A handler
// may destroy the window it runs for, so the state of a handle is tested again with IsLive rather
// than remembered. At the end of a window's life WM_NCDESTROY cuts the tie between object and
// handle, and ReleaseObjects drops the map entry.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
// SetWindowPos recognises this marker by its address, so a copy of it would not be taken for the
// bottom position.
const CWnd CWnd::wndBottom;

// The window objects of each window: the one attached (the program's class),
// the plain one FromHandle hands out for a window without, and the font
// GetFont hands out. The backend's record of the window knows none of them.
namespace {
struct WindowObjects {
    // Not owned: the program's object outlives the entry, and ReleaseObjects only clears its
    // handle.
    CWnd* attached = nullptr;
    // Owned by the entry, and kept even when a program object attaches later, so pointers
    // FromHandle gave out earlier stay valid until ReleaseObjects.
    std::unique_ptr<CWnd> plain;
    std::unique_ptr<CFont> font;
};

// The map is built on first use, so it exists even when a window object is used during static
// initialisation. References to its entries survive later insertions, but not the erasure of the
// entry itself.
std::unordered_map<const OrvWindow*, WindowObjects>& Objects() {
    static std::unordered_map<const OrvWindow*, WindowObjects> objects;
    return objects;
}

// Looks up with find, so asking about an unknown window adds no entry.
CWnd* AttachedObject(const OrvWindow* w) {
    const auto it = Objects().find(w);
    return it == Objects().end() ? nullptr : it->second.attached;
}
} // namespace

// The framework's answers to the backend (platform/backend/window.h).
namespace orv::backend {

// A live window always yields an object: the attached one first, else the plain one, made once and
// then reused. A dead handle yields null and must not reach the map access below, which would
// create an entry for it.
CWnd* ObjectOf(OrvWindow* w) {
    if (!IsLive(w))
        return nullptr;
    WindowObjects& objects = Objects()[w];
    if (objects.attached)
        return objects.attached;
    if (!objects.plain) {
        objects.plain = std::make_unique<CWnd>();
        // The handle is set directly instead of through Attach, so the window still counts as
        // unattached and a program object can take it over later.
        objects.plain->m_hWnd = w;
    }
    return objects.plain.get();
}

// A window without a program object is served by the plain CWnd, so it gets the same dispatch and
// default behaviour. A window that is no longer live answers 0.
LRESULT Send(OrvWindow* w, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = ObjectOf(w);
    return object ? object->WindowProc(message, wParam, lParam) : 0;
}

// Only attached objects are asked, because the plain CWnd has nothing to add: its
// PreTranslateMessage just returns FALSE.
bool PreTranslate(OrvWindow* w, MSG* msg) {
    CWnd* object = AttachedObject(w);
    return object && object->PreTranslateMessage(msg);
}

void ReleaseObjects(OrvWindow* w) {
    const auto it = Objects().find(w);
    if (it == Objects().end())
        return;
    // Taken out of the map before the plain object and the font go.
    WindowObjects objects = std::move(it->second);
    Objects().erase(it);
    if (objects.attached)
        objects.attached->m_hWnd = nullptr;
    // Cleared before the plain object is deleted at the end of this function; its destructor would
    // otherwise try to destroy the window record again if the handle still counted as live.
    if (objects.plain)
        objects.plain->m_hWnd = nullptr;
}

void DestroyWindowObject(OrvWindow* w) {
    if (CWnd* object = ObjectOf(w))
        object->DestroyWindow();
}

// Goes through CWnd::ShowWindow rather than to the widget, so that WM_SHOWWINDOW is sent when the
// visibility changes.
void ShowWindowObject(OrvWindow* w, int cmd) {
    if (CWnd* object = ObjectOf(w))
        object->ShowWindow(cmd);
}

HWND HandleOf(const CWnd* object) {
    return object ? object->m_hWnd : nullptr;
}

} // namespace orv::backend

// Deleting the object destroys its window; call Detach first to keep the window. The derived part
// is already gone here, so a message that reaches this object now runs CWnd's handlers and not the
// overrides. A class that needs its own OnDestroy must call DestroyWindow earlier.
CWnd::~CWnd() {
    if (IsLive(m_hWnd))
        DestroyWindowRecord(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    return ObjectOf(hwnd);
}

// Unlike FromHandle this never makes a plain object: null means that no program object is
// attached.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return IsLive(hwnd) ? AttachedObject(hwnd) : nullptr;
}

bool CWnd::IsWindow(HWND hwnd) {
    return IsLive(hwnd);
}

// Keeps the relation one to one: it fails if this object already has a window, if the handle is
// dead, or if another program object holds the window.
BOOL CWnd::Attach(HWND hwnd) {
    if (m_hWnd || !IsLive(hwnd) || AttachedObject(hwnd))
        return FALSE;
    Objects()[hwnd].attached = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    // A plain object also carries the handle without being the attached one, so it must not clear
    // the program's entry. For a dead window only the object's own handle is reset.
    if (IsLive(hwnd) && AttachedObject(hwnd) == this)
        Objects()[hwnd].attached = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd))
        return FALSE;
    // Called after Attach, so an override can already use m_hWnd.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    // The item is often the plain object GetDlgItem has just made; only its handle is passed on.
    // If another program object already holds the control, the result is FALSE.
    return item && SubclassWindow(item->m_hWnd);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style,
                    const CRect& rect, CWnd* parent, UINT id) {
    if (m_hWnd)
        return FALSE;
    WindowParams params;
    params.className = className ? className : "";
    params.text = text ? text : "";
    params.style = style;
    params.exStyle = exStyle;
    params.id = static_cast<int>(id);
    params.rect = rect;
    params.parent = parent ? parent->m_hWnd : nullptr;
    OrvWindow* w = CreateWindowRecord(params);
    // Up to this point a message to the new window reaches a plain CWnd, so overrides of this
    // object see nothing that is sent while the record is being created.
    Attach(w);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!IsLive(m_hWnd))
        return FALSE;
    // No member is touched after this call, since a PostNcDestroy override may delete the object
    // while the window goes.
    DestroyWindowRecord(m_hWnd);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const {
    return IsLive(m_hWnd) ? IdOf(m_hWnd) : 0;
}

CWnd* CWnd::GetParent() const {
    if (!IsLive(m_hWnd))
        return nullptr;
    OrvWindow* parent = ParentOf(m_hWnd);
    // A window without a parent answers with its owner. Code that needs a true parent has to test
    // WS_CHILD first, as OnSetCursor does.
    return ObjectOf(parent ? parent : OwnerOf(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (!IsLive(m_hWnd))
        return nullptr;
    // Searches direct children only, and the first match wins when several controls share an id.
    for (OrvWindow* child : ChildrenOf(m_hWnd))
        if (IdOf(child) == id)
            return ObjectOf(child);
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT cmd) const {
    if (!IsLive(m_hWnd))
        return nullptr;
    switch (cmd) {
    case GW_CHILD: {
        const std::vector<OrvWindow*> children = ChildrenOf(m_hWnd);
        return children.empty() ? nullptr : ObjectOf(children.front());
    }
    case GW_HWNDNEXT:
        return ObjectOf(Sibling(m_hWnd, true));
    case GW_HWNDPREV:
        return ObjectOf(Sibling(m_hWnd, false));
    default:
        return nullptr;
    }
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
    if (!wnd || !IsLive(m_hWnd) || !IsLive(wnd->m_hWnd))
        return FALSE;
    // The walk starts at the parent, so a window is not its own child. It follows parents at any
    // depth but not owners, so an owned dialog does not count.
    for (OrvWindow* p = ParentOf(wnd->m_hWnd); p; p = ParentOf(p))
        if (p == m_hWnd)
            return TRUE;
    return FALSE;
}

CString CWnd::GetWindowText() const {
    return IsLive(m_hWnd) ? WindowTextOf(m_hWnd) : CString();
}

void CWnd::SetWindowText(const CString& text) {
    if (IsLive(m_hWnd))
        SetWindowTextOf(m_hWnd, text);
}

CString CWnd::GetClassName() const {
    return IsLive(m_hWnd) ? ClassNameOf(m_hWnd) : CString();
}

DWORD CWnd::GetStyle() const {
    return IsLive(m_hWnd) ? StyleOf(m_hWnd) : 0;
}

DWORD CWnd::GetExStyle() const {
    return IsLive(m_hWnd) ? ExStyleOf(m_hWnd) : 0;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    if (!IsLive(m_hWnd))
        return FALSE;
    const DWORD old = ExStyleOf(m_hWnd);
    SetExStyle(m_hWnd, (old & ~remove) | add);
    // Reads the style back, so the answer reflects what the window really holds after the call. A
    // bit in both remove and add ends up set.
    return ExStyleOf(m_hWnd) != old;
}

// Looks at the window's own WS_DISABLED bit; a disabled parent is not taken into account.
BOOL CWnd::IsWindowEnabled() const {
    return IsLive(m_hWnd) && !(StyleOf(m_hWnd) & WS_DISABLED);
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (!IsLive(m_hWnd))
        return FALSE;
    // Read before the change because the result is the former state: nonzero means the window was
    // disabled.
    const BOOL wasDisabled = (StyleOf(m_hWnd) & WS_DISABLED) ? TRUE : FALSE;
    EnableWindowRecord(m_hWnd, enable);
    return wasDisabled;
}

CWnd* CWnd::SetFocus() {
    OrvWindow* old = FocusWindow();
    SetFocusTo(m_hWnd);
    // Looked up after the focus has moved, so a former focus window that was destroyed by the
    // change gives null instead of a stale object.
    return ObjectOf(old);
}

CWnd* CWnd::GetFocus() {
    return ObjectOf(FocusWindow());
}

void CWnd::GetWindowRect(CRect* rect) const {
    *rect = IsLive(m_hWnd) ? ScreenRect(m_hWnd) : CRect();
}

void CWnd::CalcWindowRect(CRect* clientRect) const {
    if (!IsLive(m_hWnd))
        return;
    // The frame's widths as the window has them now.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Each side grows by the present frame width on that side. With a window of
    // (100,100)-(300,250) and a client area of (103,125)-(297,247) on the screen, the frame is 3,
    // 25, 3 and 3, so a client rectangle (0,0)-(200,100) becomes (-3,-25)-(203,103).
    clientRect->left -= client.left - window.left;
    clientRect->top -= client.top - window.top;
    clientRect->right += window.right - client.right;
    clientRect->bottom += window.bottom - client.bottom;
}

void CWnd::Invalidate(BOOL erase) {
    orv::backend::InvalidateSurface(m_hWnd, nullptr, erase != FALSE);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    orv::backend::InvalidateSurface(m_hWnd, rect, erase != FALSE);
}

// The second rectangle is ignored; only scrollRect is handed to the backend.
void CWnd::ScrollWindow(int dx, int dy, const CRect* scrollRect, const CRect*) {
    orv::backend::ScrollSurface(m_hWnd, dx, dy, scrollRect);
}

CWnd* CWnd::SetCapture() {
    OrvWindow* old = GetCaptureWindow();
    if (IsLive(m_hWnd))
        SetCaptureWindow(m_hWnd);
    return ObjectOf(old);
}

CWnd* CWnd::GetCapture() {
    return ObjectOf(GetCaptureWindow());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Send looks the object up again by handle, so a call on a plain object still reaches the
    // WindowProc of the program's class if one is attached.
    return IsLive(m_hWnd) ? Send(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(m_hWnd))
        return FALSE;
    Post(m_hWnd, message, wParam, lParam);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

CDC* CWnd::GetDC() {
    return orv::backend::ClientDC(m_hWnd);
}

// Deletes the object that GetDC returned, so each GetDC needs one ReleaseDC and the pointer is
// dead afterwards. Null is accepted and gives 0.
int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return dc ? 1 : 0;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // One DoDataExchange serves both directions: TRUE reads the controls into the members, FALSE
    // fills the controls from them.
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// A case that returns has finished the message; a case that breaks leaves it to DefWindowProc at
// the end. Handlers without a result answer 0, whatever the default processing they call returns.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        // The result counts only when OnNotify reports the notification as handled; 0 is a valid
        // answer too.
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    case WM_DRAWITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        // Owner drawing, item deletion and sorting are reflected to the control.
        const HWND item = message == WM_DRAWITEM
                              ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem
                          : message == WM_DELETEITEM
                              ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem
                              : reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        CWnd* child = FromHandlePermanent(item);
        LRESULT result = 0;
        // A comparison has to hand back the control's own sort order, which may be negative or 0,
        // while for drawing and deletion it is enough to report TRUE.
        if (child && child->OnChildNotify(message, wParam, lParam, &result))
            return message == WM_COMPAREITEM ? result : TRUE;
        break;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        // The words are widened as signed numbers, because a captured mouse can be left of or
        // above the client area: 0xFFFB must become -5, not 65531.
        const CPoint point(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                           static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam))));
        const UINT flags = static_cast<UINT>(wParam);
        if (message == WM_MOUSEMOVE)
            OnMouseMove(flags, point);
        else if (message == WM_LBUTTONDOWN)
            OnLButtonDown(flags, point);
        else
            OnLButtonUp(flags, point);
        return 0;
    }
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(static_cast<UINT>(wParam),
                        CPoint(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                               static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))));
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT>(wParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)),
                           LOWORD(static_cast<uintptr_t>(lParam)),
                           HIWORD(static_cast<uintptr_t>(lParam)));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        // The order matters: default processing needs the handle, so it comes before Detach, and
        // PostNcDestroy comes last because an override may delete this object. Nothing may touch
        // the object after it.
        DefWindowProc(message, wParam, lParam);
        Detach();
        PostNcDestroy();
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
               HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
                  HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
                HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                        LOWORD(static_cast<uintptr_t>(lParam)),
                        HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    default:
        break;
    }
    // Reached by messages without a case above, and by commands, notifications and owner drawing
    // that nobody handled.
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers may call this after they have destroyed the window, so the handle is tested here
    // again.
    if (!IsLive(m_hWnd))
        return 0;
    return DefaultProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The code is read as signed, so 0xFFFF arrives as -1, while EN_CHANGE (0x0300) stays 768.
    const int code = static_cast<int16_t>(HIWORD(wParam));
    // A nonzero lParam is the handle of the control that sent the command, and that control may
    // consume it first. Without a handle, as for a menu item, the command goes straight to
    // OnCmdMsg.
    if (lParam) {
        CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        LRESULT result = 0;
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child->OnChildNotify(WM_NOTIFY, 0, lParam, result))
        return TRUE;
    // Here *result keeps what the caller put there, 0 in WindowProc, unless the child wrote to it
    // before declining.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), header->code, nullptr);
}

// FALSE means the control does not want its own notification, so the parent carries on with it.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

void CWnd::OnChar(UINT ch, UINT repeat, UINT flags) {
    // Packs lParam again as WindowProc unpacked it: repeat 1 and flags 0x1E give 0x001E0001. An
    // override that leaves out this base call keeps the message from the default processing; the
    // same holds for the handlers below that call DefWindowProc.
    DefWindowProc(WM_CHAR, ch, static_cast<LPARAM>(MAKEWPARAM(repeat, flags)));
}

void CWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    DefWindowProc(WM_KEYDOWN, key, static_cast<LPARAM>(MAKEWPARAM(repeat, flags)));
}

void CWnd::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    DefWindowProc(WM_KEYUP, key, static_cast<LPARAM>(MAKEWPARAM(repeat, flags)));
}

void CWnd::OnSetFocus(CWnd* oldWnd) {
    DefWindowProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(oldWnd ? oldWnd->m_hWnd : nullptr), 0);
}

void CWnd::OnKillFocus(CWnd* newWnd) {
    DefWindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newWnd ? newWnd->m_hWnd : nullptr), 0);
}

void CWnd::OnClose() {
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnShowWindow(BOOL show, UINT status) {
    DefWindowProc(WM_SHOWWINDOW, show, status);
}

void CWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    DefWindowProc(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup ? popup->m_hMenu : nullptr),
                  static_cast<LPARAM>(MAKEWPARAM(index, static_cast<unsigned>(sysMenu))));
}

void CWnd::OnPaint() {
    DefWindowProc(WM_PAINT, 0, 0);
}

void CWnd::OnMouseMove(UINT flags, CPoint point) {
    // MAKEWPARAM keeps the low 16 bits of each coordinate, so -5 travels as 0xFFFB and turns back
    // into -5 when read as a signed word.
    DefWindowProc(WM_MOUSEMOVE, flags, static_cast<LPARAM>(MAKEWPARAM(point.x, point.y)));
}

void CWnd::OnLButtonDown(UINT flags, CPoint point) {
    DefWindowProc(WM_LBUTTONDOWN, flags, static_cast<LPARAM>(MAKEWPARAM(point.x, point.y)));
}

void CWnd::OnLButtonUp(UINT flags, CPoint point) {
    DefWindowProc(WM_LBUTTONUP, flags, static_cast<LPARAM>(MAKEWPARAM(point.x, point.y)));
}

void CWnd::OnRButtonDblClk(UINT flags, CPoint point) {
    DefWindowProc(WM_RBUTTONDBLCLK, flags, static_cast<LPARAM>(MAKEWPARAM(point.x, point.y)));
}

void CWnd::OnTimer(UINT id) {
    DefWindowProc(WM_TIMER, id, 0);
}

BOOL CWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // The style is tested because GetParent would return the owner of a popup, which must not be
    // asked for the cursor. Each parent that is itself a child asks its own parent in turn, until
    // one answers nonzero or a window without WS_CHILD is reached.
    CWnd* parent = (GetStyle() & WS_CHILD) ? GetParent() : nullptr;
    return parent && parent->SendMessage(WM_SETCURSOR,
                                         reinterpret_cast<WPARAM>(wnd ? wnd->m_hWnd : nullptr),
                                         static_cast<LPARAM>(MAKEWPARAM(hitTest, message)))
               ? TRUE
               : FALSE;
}

UINT CWnd::SetTimer(UINT id, UINT elapseMs, void*) {
    // Id 0 is refused because 0 is also the result that reports failure.
    if (!IsLive(m_hWnd) || id == 0)
        return 0;
    // The period is capped before the conversion to int; 4294967295 would otherwise turn negative.
    orv::backend::StartTimer(m_hWnd, id, static_cast<int>(std::min<UINT>(elapseMs, INT32_MAX)));
    return id;
}

BOOL CWnd::KillTimer(UINT id) {
    return IsLive(m_hWnd) && orv::backend::StopTimer(m_hWnd, id) ? TRUE : FALSE;
}

void CWnd::OnDestroy() {
    DefWindowProc(WM_DESTROY, 0, 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Data exchange runs repeatedly, so a control that already has its window is left alone and
    // only the first pass attaches it.
    if (control.m_hWnd || !dx->m_pDlgWnd)
        return;
    CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
    // Fails if the dialog has no such item or another object already holds it. That is only
    // reported, and the rest of the exchange goes on.
    if (!item || !control.SubclassWindow(item->m_hWnd))
        std::fprintf(stderr, "data exchange: control %d cannot be attached\n", id);
}

void MessageBeep(UINT) {
    Beep();
}

BOOL ReleaseCapture() {
    ReleaseCaptureWindow();
    return TRUE;
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR, HBRUSH background) {
    // One class per style and background, named after them.
    const std::string name = "Orv:" + std::to_string(classStyle) + ":" +
                             std::to_string(reinterpret_cast<uintptr_t>(background));
    // CS_VREDRAW with CS_HREDRAW and no background gives "Orv:3:0". The cursor is not part of the
    // name, so calls that differ only in the cursor share a class.
    return RegisterWindowClass(name, background);
}

// The members that act on the window's widget, through the backend.

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!IsLive(m_hWnd))
        return FALSE;
    const DWORD old = StyleOf(m_hWnd);
    const DWORD style = (old & ~remove) | add;
    // An unchanged style returns early, without calling the backend; FALSE therefore means either
    // no change or no live window.
    if (style == old)
        return FALSE;
    SetStyle(m_hWnd, style);
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const {
    // Asks the widget itself, whereas ShowWindow goes by the WS_VISIBLE bit.
    return IsLive(m_hWnd) && IsWidgetVisible(m_hWnd);
}

BOOL CWnd::ShowWindow(int cmd) {
    if (!IsLive(m_hWnd))
        return FALSE;
    const BOOL wasVisible = (StyleOf(m_hWnd) & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = cmd != SW_HIDE;
    // Sent only when the visibility really changes, and before the widget is touched, so a handler
    // still sees the old state.
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the handle is checked again
    // before the widget is used.
    if (!IsLive(m_hWnd))
        return wasVisible;
    ShowWidget(m_hWnd, cmd, wasVisible != FALSE);
    return wasVisible;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = IsLive(m_hWnd) ? ClientRect(m_hWnd) : CRect();
}

void CWnd::ClientToScreen(CPoint* point) const {
    if (!IsLive(m_hWnd))
        return;
    const CPoint origin = ClientOrigin(m_hWnd);
    point->x += origin.x;
    point->y += origin.y;
}

void CWnd::ClientToScreen(CRect* rect) const {
    if (!IsLive(m_hWnd))
        return;
    const CPoint origin = ClientOrigin(m_hWnd);
    rect->OffsetRect(origin.x, origin.y);
}

void CWnd::ScreenToClient(CPoint* point) const {
    if (!IsLive(m_hWnd))
        return;
    const CPoint origin = ClientOrigin(m_hWnd);
    point->x -= origin.x;
    point->y -= origin.y;
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (!IsLive(m_hWnd))
        return;
    const CPoint origin = ClientOrigin(m_hWnd);
    // The exact reverse of ClientToScreen: the rectangle is shifted by the negated origin and
    // keeps its size.
    rect->OffsetRect(-origin.x, -origin.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!IsLive(m_hWnd))
        return;
    // Turns the size into edges: x 10, y 20, width 100 and height 50 become (10,20)-(110,70).
    PlaceWindow(m_hWnd, CRect(x, y, x + width, y + height));
    if (repaint)
        UpdateWidget(m_hWnd);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsLive(m_hWnd))
        return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        // The markers are told apart by address. A null insertAfter means the same as wndTop: both
        // pass null with the last argument false.
        if (insertAfter == &wndBottom)
            PlaceAfter(m_hWnd, nullptr, true);
        else
            PlaceAfter(m_hWnd,
                       (insertAfter && insertAfter != &wndTop) ? insertAfter->m_hWnd : nullptr,
                       false);
    }
    // Starts from the present geometry, so the part excluded by SWP_NOMOVE or SWP_NOSIZE keeps its
    // value. A window at (10,20)-(110,70) moved to 40,60 with SWP_NOSIZE ends at
    // (40,60)-(140,110).
    CRect geometry = WindowGeometry(m_hWnd);
    if (!(flags & SWP_NOMOVE))
        geometry = CRect(x, y, x + geometry.Width(), y + geometry.Height());
    // Comes after the move, because the new size is measured from the new left and top edges.
    if (!(flags & SWP_NOSIZE))
        geometry = CRect(geometry.left, geometry.top, geometry.left + cx, geometry.top + cy);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        PlaceWindow(m_hWnd, geometry);
    // Showing waits until the window has its order and place, so it does not appear at the old
    // position first. If both flags are given, hiding comes last and wins.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::UpdateWindow() {
    if (IsLive(m_hWnd))
        RepaintWidget(m_hWnd);
}

CFont* CWnd::GetFont() const {
    if (!IsLive(m_hWnd))
        return nullptr;
    // The font belongs to the window's map entry. Each call refills the same CFont, so an earlier
    // pointer shows the new values too; it is valid until ReleaseObjects and must not be deleted
    // by the caller.
    std::unique_ptr<CFont>& font = Objects()[m_hWnd].font;
    if (!font)
        font = std::make_unique<CFont>();
    GetWidgetFont(m_hWnd, font.get());
    return font.get();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    // A null font leaves the current one in place; it does not reset the window to a default.
    if (!IsLive(m_hWnd) || !font)
        return;
    SetWidgetFont(m_hWnd, *font);
    if (redraw)
        UpdateWidget(m_hWnd);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    // Child windows are left where they are; only top-level ones are centred.
    if (!IsLive(m_hWnd) || !IsTopLevelWidget(m_hWnd))
        return;
    const bool alternate = alternateOwner && IsLive(alternateOwner->m_hWnd);
    // An alternate owner whose window is gone counts as none, and null leaves the choice to
    // CenterOverOwner.
    CenterOverOwner(m_hWnd, alternate ? alternateOwner->m_hWnd : nullptr);
}
