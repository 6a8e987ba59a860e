//-----------------------------------------------------------------------------
// COrvColorButton and COrvColorButtonPopup: sizing and drawing of the
// button, the popup's layout, drawing, mouse and keys, and the messages
// that carry the choice from the popup to the button to the parent.
//-----------------------------------------------------------------------------
#include "controls/orv_color_button.h"

#include <algorithm>

#include "controls/orv_color_dialog.h"
#include "platform/dc.h"
#include "platform/property_sheet.h"

// Draws a button that shows a colour and runs the popup in which the user picks another. A click
// creates the popup, disables the button's parent and keeps the button pressed. A newly
// highlighted box sends kColourHotChanged to the button, and the end of the choice sends
// kColourChosen or kColourCancelled. The button takes the colour from wParam and tells its parent,
// with its own control id in lParam. The popup deletes itself when its window ends, and the result
// message is what clears the button's m_popup, so a result has to arrive for each popup.
IMPLEMENT_DYNCREATE(COrvColorButton, CButton)

namespace {

// The palette, in rows of ten.
constexpr COLORREF kPalette[COrvColorButtonPopup::kColourCount] = {
    RGB(0, 0, 0),       RGB(165, 42, 0),    RGB(0, 64, 64),     RGB(0, 85, 0),
    RGB(0, 0, 94),      RGB(0, 0, 139),     RGB(75, 0, 130),    RGB(40, 40, 40),
    RGB(139, 0, 0),     RGB(255, 104, 32),  RGB(139, 139, 0),   RGB(0, 147, 0),
    RGB(56, 142, 142),  RGB(0, 0, 255),     RGB(123, 123, 192), RGB(102, 102, 102),
    RGB(255, 0, 0),     RGB(255, 173, 91),  RGB(50, 205, 50),   RGB(60, 179, 113),
    RGB(127, 255, 212), RGB(125, 158, 192), RGB(128, 0, 128),   RGB(127, 127, 127),
    RGB(255, 192, 203), RGB(255, 215, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(64, 224, 208),  RGB(192, 255, 255), RGB(72, 0, 72),     RGB(192, 192, 192),
    RGB(255, 228, 225), RGB(210, 180, 140), RGB(255, 255, 224), RGB(152, 251, 152),
    RGB(175, 238, 238), RGB(104, 131, 139), RGB(230, 230, 250), RGB(255, 255, 255),
};

// The side of a palette box, when the edges leave room enough inside it.
constexpr int kBoxSize = 18;
// The least number of pixels left inside a box after the margin and one more pixel are taken off
// each side.
constexpr int kLeastInside = 5;
// Space between the colour area and the arrow of the button.
constexpr int kArrowGap = 4;

} // namespace

// ---------------------------------------------------------------------------
// The button.

COrvColorButton::COrvColorButton()
    : m_background(GetSysColor(COLOR_BTNFACE)), m_text(GetSysColor(COLOR_BTNTEXT)) {}

// The popup must go first: its OnDestroy sends a cancellation to this button, which needs a live
// window to receive it, clear m_popup and enable the parent again.
COrvColorButton::~COrvColorButton() {
    if (m_popup)
        m_popup->DestroyWindow();
    DestroyWindow();
}

// The owner-draw style is added on attaching, so a template button needs no special style for
// DrawItem to be called.
void COrvColorButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
    SizeButton();
}

void COrvColorButton::SizeButton() {
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    // The arrow is square. With edges of 2 and scroll thumbs of 17 it is 17 wide, the button is 21
    // high and at least 38 wide, and the arrow starts 19 pixels from the right end.
    const int arrow = std::max(std::max(5 * edgeX, GetSystemMetrics(SM_CXHTHUMB)),
                               std::max(5 * edgeY, GetSystemMetrics(SM_CYVTHUMB)));
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
    // coordinates.
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    const int width = std::max(rect.Width(), 2 * (edgeX + arrow));
    const int height = arrow + 2 * edgeY;
    MoveWindow(rect.left, rect.top, width, height);
    m_arrowRect = CRect(width - edgeX - arrow, edgeY, width - edgeX, edgeY + arrow);
}

void COrvColorButton::SetColour(COLORREF colour) {
    m_background = colour;
    Redraw();
}

void COrvColorButton::SetTextColour(COLORREF colour) {
    m_text = colour;
    Redraw();
}

// Mode 1 edits the text colour, any other mode the background. WindowProc and PopupEnded make the
// same choice, so the popup starts from the colour it will change.
COLORREF COrvColorButton::GetColour() const {
    return m_selectionMode == 1 ? m_text : m_background;
}

// The setters may run before the window exists; the colour is then just stored until the first
// drawing.
void COrvColorButton::Redraw() {
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void COrvColorButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = item->pDC;
    CRect rect = item->rcItem;
    const bool disabled = item->itemState & ODS_DISABLED;
    // The mouse button is already up while the popup is open, so m_popupOpen keeps the pressed
    // look.
    const bool pressed = (item->itemState & ODS_SELECTED) || m_popupOpen;
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));

    // The arrow, with a separator left of it.
    CRect arrow = m_arrowRect;
    dc->DrawFrameControl(&arrow, DFC_SCROLL,
                         DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (disabled ? DFCS_INACTIVE : 0));
    // A dark line with a light one to its right makes the separator look engraved.
    const int separator = m_arrowRect.left - 2;
    dc->FillSolidRect(CRect(separator, rect.top + edgeY, separator + 1, rect.bottom - edgeY),
                      GetSysColor(COLOR_BTNSHADOW));
    dc->FillSolidRect(CRect(separator + 1, rect.top + edgeY, separator + 2, rect.bottom - edgeY),
                      GetSysColor(COLOR_BTNHIGHLIGHT));

    CRect edge = rect;
    dc->DrawEdge(&edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (item->itemState & ODS_FOCUS) {
        CRect focus(rect.left + edgeX + 1, rect.top + edgeY + 1, separator - 1,
                    rect.bottom - edgeY - 1);
        dc->DrawFocusRect(&focus);
    }
    const int shift = pressed ? 1 : 0;

    // The colour area inside the edge, up to a little left of the arrow.
    CRect area(rect.left + edgeX + 2, rect.top + edgeY + 2, m_arrowRect.left - kArrowGap,
               rect.bottom - edgeY - 2);
    // The text is drawn in this same rectangle, so it moves with the colour area when the button
    // is pressed.
    area.OffsetRect(shift, shift);
    // kDefaultColour marks "no colour of its own" and is shown as the button face, as is the area
    // of a disabled button.
    const COLORREF fill =
        (disabled || m_background == kDefaultColour) ? GetSysColor(COLOR_BTNFACE) : m_background;
    CPen outline(PS_SOLID, 1, disabled ? RGB(255, 255, 255) : RGB(0, 0, 0));
    CBrush brush(fill);
    CPen* oldPen = dc->SelectObject(&outline);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(area.left, area.top, area.right, area.bottom);
    // The old pen and brush go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);

    const CString text = GetWindowText();
    if (text.empty())
        return;
    dc->SetBkMode(TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Disabled text looks embossed: a light copy one pixel right and down, then the dark copy over
    // it. The order matters because the copies overlap.
    if (disabled) {
        CRect raised = area;
        raised.OffsetRect(1, 1);
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(text, &raised, format);
        dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        dc->DrawText(text, &area, format);
    } else {
        dc->SetTextColor(m_text == kDefaultColour ? RGB(0, 0, 0) : m_text);
        dc->DrawText(text, &area, format);
    }
}

// A click on the button comes back here as a reflected command. Returning TRUE reports it as
// handled.
BOOL COrvColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OpenPopup();
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

// A second call does nothing while a popup is up. The current colour goes in as the one a
// cancellation restores. The parent is told before it is disabled, and it stays disabled until
// PopupEnded.
void COrvColorButton::OpenPopup() {
    if (m_popup)
        return;
    m_popupOpen = true;
    CRect rect;
    GetWindowRect(&rect);
    m_popup = new COrvColorButtonPopup(CPoint(rect.left, rect.bottom), GetColour(), this,
                                       m_defaultText, m_customText, m_customColours);
    if (CWnd* parent = GetParent())
        parent->SendMessage(kColourPopupOpened, GetColour(), GetDlgCtrlID());
    EnableParent(FALSE);
    Redraw();
}

// On a property page the sheet is switched as well, because the tabs and the standard buttons
// belong to the sheet and would still respond. Each disabling call needs its enabling call.
void COrvColorButton::EnableParent(BOOL enable) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    parent->EnableWindow(enable);
    if (parent->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
        if (CWnd* sheet = parent->GetParent())
            sheet->EnableWindow(enable);
}

LRESULT COrvColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto colour = static_cast<COLORREF>(wParam);
    switch (message) {
    case kColourHotChanged:
        // With tracking on, the button previews the highlighted colour. The parent hears of it in
        // either case.
        if (m_trackSelection) {
            if (m_selectionMode == 1)
                SetTextColour(colour);
            else
                SetColour(colour);
        }
        if (CWnd* parent = GetParent())
            parent->SendMessage(kColourHotChanged, colour, GetDlgCtrlID());
        return 0;
    case kColourChosen:
    case kColourCancelled:
        PopupEnded(message, colour);
        return 0;
    default:
        return CButton::WindowProc(message, wParam, lParam);
    }
}

// Clears the popup state first, so that the redraw shows a raised button. On a cancellation colour
// is the initial one, which undoes any preview. The parent gets kColourPopupClosed before the
// result itself, and is enabled while the popup's window still exists when EndSelection sent the
// message, so the activation can return to it.
void COrvColorButton::PopupEnded(UINT message, COLORREF colour) {
    m_popupOpen = false;
    m_popup = nullptr;
    if (m_selectionMode == 1)
        SetTextColour(colour);
    else
        SetColour(colour);
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(kColourPopupClosed, colour, GetDlgCtrlID());
        parent->SendMessage(message, colour, GetDlgCtrlID());
    }
    EnableParent(TRUE);
}

// ---------------------------------------------------------------------------
// The popup.

COrvColorButtonPopup::COrvColorButtonPopup(CPoint topLeft, COLORREF initial, COrvColorButton* owner,
                                           const CString& defaultText, const CString& customText,
                                           COLORREF* customColours)
    : m_defaultText(defaultText), m_customText(customText), m_current(initial), m_initial(initial),
      m_owner(owner), m_customColours(customColours) {
    const char* windowClass =
        AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                            GetSysColorBrush(COLOR_BTNFACE));
    // The size of 100 by 100 is provisional: Layout needs a window to measure the texts, and then
    // sets the real size.
    CreateEx(0, windowClass, "", WS_POPUP | WS_VISIBLE,
             CRect(topLeft.x, topLeft.y, topLeft.x + 100, topLeft.y + 100), owner, 0);
    Layout(topLeft);
    if (m_initial == kDefaultColour && !m_defaultText.empty()) {
        m_chosen = kDefaultBox;
    } else {
        // A colour outside the palette marks the custom box, if there is one.
        const COLORREF* found = std::find(std::begin(kPalette), std::end(kPalette), m_initial);
        if (found != std::end(kPalette))
            m_chosen = static_cast<int>(found - std::begin(kPalette));
        else if (!m_customText.empty())
            m_chosen = kCustomBox;
    }
    m_hot = kNoBox;
    // With the mouse captured, a button release outside the popup arrives here too and can cancel
    // the selection.
    SetCapture();
}

// An index outside the palette gives 0, which is also the black of the first entry, so the result
// does not reveal a bad index.
COLORREF COrvColorButtonPopup::PaletteColour(int index) {
    return index >= 0 && index < kColourCount ? kPalette[index] : 0;
}

void COrvColorButtonPopup::Layout(CPoint topLeft) {
    m_margin = GetSystemMetrics(SM_CXEDGE);
    // With a margin of 2 the inside is 18 - 6 = 12 and the box stays at 18. With a margin of 6
    // only 4 would be left, so the box grows to 19, which leaves 5.
    m_boxSize = kBoxSize - (2 * m_margin + 2) < kLeastInside ? 2 * m_margin + 7 : kBoxSize;
    int textWidth = 0;
    int textBoxHeight = 0;
    if (!m_defaultText.empty() || !m_customText.empty()) {
        CDC* dc = GetDC();
        const CSize defaultSize = dc->GetTextExtent(m_defaultText);
        const CSize customSize = dc->GetTextExtent(m_customText);
        ReleaseDC(dc);
        textWidth = std::max(defaultSize.cx, customSize.cx) + 2 * m_margin;
        textBoxHeight = std::max(defaultSize.cy, customSize.cy) + 4 * m_margin + 2;
    }
    int width = kColumns * m_boxSize + 2 * m_margin;
    int height = m_rows * m_boxSize + 2 * m_margin;
    m_colourTop = m_margin;
    if (!m_defaultText.empty()) {
        width = std::max(width, textWidth);
        // With a margin of 2 and text 13 high, textBoxHeight is 23 and the box 25 high, from 2 to
        // 27. The palette then starts at 29.
        const int boxHeight = textBoxHeight + m_margin;
        m_defaultRect = CRect(m_margin, m_margin, width - m_margin, m_margin + boxHeight);
        height += 2 * m_margin + boxHeight;
        m_colourTop += boxHeight + m_margin;
    }
    if (!m_customText.empty()) {
        width = std::max(width, textWidth);
        // The default box may have widened the window.
        if (!m_defaultRect.IsRectEmpty())
            m_defaultRect.right = width - m_margin;
        const int boxHeight = textBoxHeight + m_margin;
        const int top = m_colourTop + m_rows * m_boxSize + 2 * m_margin;
        m_customRect = CRect(m_margin, top, width - m_margin, top + boxHeight);
        height += 2 * m_margin + boxHeight;
    }

    // On the screen; above the button when there is no room below it.
    CRect window(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (window.right > screenWidth)
        window.OffsetRect(screenWidth - window.right, 0);
    // Tested after the right side, so a popup wider than the screen keeps its left edge visible.
    if (window.left < 0)
        window.OffsetRect(-window.left, 0);
    // The top was at the button's lower edge, so moving up by both heights puts the popup's bottom
    // at the button's top. For a button from 1000 to 1020, a popup 200 high moves from 1020 to
    // 800.
    if (window.bottom > screenHeight) {
        CRect button;
        m_owner->GetWindowRect(&button);
        window.OffsetRect(0, -(window.Height() + button.Height()));
    }
    m_windowRect = window;
    MoveWindow(window);
}

CRect COrvColorButtonPopup::GetBoxRect(int index) const {
    if (index == kDefaultBox)
        return m_defaultRect;
    if (index == kCustomBox)
        return m_customRect;
    if (index < 0 || index >= kColourCount)
        return CRect();
    // Boxes are numbered row by row from the left. With ten columns, index 23 is in column 3 of
    // row 2, both counted from 0.
    const int left = m_margin + (index % kColumns) * m_boxSize;
    const int top = m_colourTop + (index / kColumns) * m_boxSize;
    return CRect(left, top, left + m_boxSize, top + m_boxSize);
}

// Goes through the default and custom boxes as well as the palette. A point on the margins or
// between the groups of boxes gives kNoBox.
int COrvColorButtonPopup::BoxAt(CPoint point) const {
    for (int index = kDefaultBox; index < kColourCount; ++index)
        if (index != kNoBox && GetBoxRect(index).PtInRect(point))
            return index;
    return kNoBox;
}

void COrvColorButtonPopup::OnMouseMove(UINT, CPoint point) {
    const int index = BoxAt(point);
    // Between boxes the last highlight stays, so a release there still picks that box.
    if (index != kNoBox && index != m_hot)
        SetHot(index);
}

void COrvColorButtonPopup::OnLButtonUp(UINT, CPoint point) {
    // The captured mouse can be outside the popup, so the test is made in screen coordinates
    // against the whole window.
    ClientToScreen(&point);
    CRect window;
    GetWindowRect(&window);
    EndSelection(window.PtInRect(point) ? kColourChosen : kColourCancelled);
}

// Gives the box an arrow key leads to, without changing the highlight. The moves form a ring
// through the palette, the custom box and the default box, leaving out those without a text. With
// no highlight, Down and Right start at the first colour, while Up and Left fall through to
// aboveFirst.
int COrvColorButtonPopup::NextBox(UINT key) const {
    const bool hasDefault = !m_defaultText.empty();
    const bool hasCustom = !m_customText.empty();
    const int last = kColourCount - 1;
    // Where a move off the palette goes: the first box the popup has.
    const int belowLast = hasCustom ? kCustomBox : hasDefault ? kDefaultBox : 0;
    const int aboveFirst = hasDefault ? kDefaultBox : hasCustom ? kCustomBox : last;
    switch (key) {
    case VK_DOWN:
        if (m_hot == kDefaultBox || m_hot == kNoBox)
            return 0;
        if (m_hot == kCustomBox)
            return hasDefault ? kDefaultBox : 0;
        return m_hot + kColumns < kColourCount ? m_hot + kColumns : belowLast;
    case VK_UP:
        if (m_hot == kDefaultBox)
            return hasCustom ? kCustomBox : last;
        if (m_hot == kCustomBox)
            return last;
        return m_hot >= kColumns ? m_hot - kColumns : aboveFirst;
    case VK_RIGHT:
        if (m_hot == kDefaultBox || m_hot == kNoBox)
            return 0;
        if (m_hot == kCustomBox)
            return hasDefault ? kDefaultBox : 0;
        return m_hot < last ? m_hot + 1 : belowLast;
    case VK_LEFT:
        if (m_hot == kDefaultBox)
            return hasCustom ? kCustomBox : last;
        if (m_hot == kCustomBox)
            return last;
        return m_hot > 0 ? m_hot - 1 : aboveFirst;
    default:
        return m_hot;
    }
}

void COrvColorButtonPopup::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        // EndSelection can delete this object, so nothing here may touch a member after it. With
        // no box highlighted yet, Enter chooses the initial colour.
        EndSelection(kColourChosen);
        return;
    case VK_ESCAPE:
        m_current = m_initial;
        EndSelection(kColourCancelled);
        return;
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
        SetHot(NextBox(key));
        return;
    default:
        CWnd::OnKeyDown(key, repeat, flags);
    }
}

void COrvColorButtonPopup::SetHot(int index) {
    if (index == m_hot)
        return;
    m_hot = index;
    Invalidate();
    // Paints the new highlight at once, before the owner and its parent react to the message.
    UpdateWindow();
    // The custom box has no colour yet: the owner is shown the initial one, and m_current waits
    // for the colour dialog in EndSelection.
    COLORREF colour = m_initial;
    if (index >= 0) {
        colour = kPalette[index];
        m_current = colour;
    } else if (index == kDefaultBox) {
        colour = kDefaultColour;
        m_current = colour;
    }
    m_owner->SendMessage(kColourHotChanged, colour, 0);
}

void COrvColorButtonPopup::EndSelection(UINT message) {
    // The capture is given up first, so that the colour dialog can get the mouse.
    ReleaseCapture();
    if (message == kColourCancelled) {
        m_current = m_initial;
    } else if (m_hot == kCustomBox) {
        // The colour dialog runs with the popup out of the way; the popup
        // (and this object) may be gone when it returns.
        const HWND self = m_hWnd;
        ShowWindow(SW_HIDE);
        COrvColorDialog dialog(m_initial, m_customColours, this);
        const int answer = dialog.DoModal();
        // Tested through the saved handle, since m_hWnd can't be read from a deleted object.
        // OnDestroy has dealt with the result in that case.
        if (!CWnd::IsWindow(self))
            return;
        if (answer == IDOK) {
            m_current = dialog.GetColor();
        } else {
            message = kColourCancelled;
            m_current = m_initial;
        }
    }
    // The button's parent may close the popup while it hears of the result.
    const HWND self = m_hWnd;
    // Set before sending: if the popup is destroyed during the message, OnDestroy must not add a
    // cancellation.
    m_resultSent = true;
    m_owner->SendMessage(message, m_current, 0);
    if (CWnd::IsWindow(self))
        DestroyWindow();
}

void COrvColorButtonPopup::OnKillFocus(CWnd* newWnd) {
    CWnd::OnKillFocus(newWnd);
    ReleaseCapture();
}

// Covers a window destroyed before any result was sent, for instance together with its owner. The
// button then gets a cancellation with the initial colour, provided it still has a window.
void COrvColorButtonPopup::OnDestroy() {
    CWnd::OnDestroy();
    if (m_resultSent)
        return;
    m_resultSent = true;
    ReleaseCapture();
    if (m_owner->GetSafeHwnd())
        m_owner->SendMessage(kColourCancelled, m_initial, 0);
}

// This is the last call for the window, so the object can free itself. It must therefore be
// created with new, as OpenPopup does.
void COrvColorButtonPopup::PostNcDestroy() {
    delete this;
}

void COrvColorButtonPopup::OnPaint() {
    CPaintDC dc(this);
    if (!m_defaultText.empty())
        DrawTextBox(&dc, kDefaultBox, m_defaultText);
    for (int index = 0; index < kColourCount; ++index)
        DrawColourBox(&dc, index);
    if (!m_customText.empty())
        DrawTextBox(&dc, kCustomBox, m_customText);
    CRect client;
    GetClientRect(&client);
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

// The highlight wins over the mark of the initial choice when both fall on the same box.
void COrvColorButtonPopup::DrawBoxEdge(CDC* dc, int index, CRect rect) {
    if (index == m_hot)
        dc->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (index == m_chosen)
        dc->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
}

void COrvColorButtonPopup::DrawColourBox(CDC* dc, int index) {
    const CRect rect = GetBoxRect(index);
    const bool chosenOnly = index == m_chosen && index != m_hot;
    dc->FillSolidRect(rect, GetSysColor(chosenOnly ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    DrawBoxEdge(dc, index, rect);
    CRect inner = rect;
    // Leaves room for the edge and one pixel of space: with a margin of 2, a box of 18 shows a
    // colour field of 12.
    inner.DeflateRect(m_margin + 1, m_margin + 1);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush brush(kPalette[index]);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(inner.left, inner.top, inner.right, inner.bottom);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// Draws from the outside in, with the text last, because each fill covers what lies below it. Only
// the custom box has the separator, which sets it off from the palette above.
void COrvColorButtonPopup::DrawTextBox(CDC* dc, int index, const CString& text) {
    const CRect rect = GetBoxRect(index);
    dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    CRect inside = rect;
    inside.DeflateRect(1, 1);
    const bool chosenOnly = index == m_chosen && index != m_hot;
    dc->FillSolidRect(inside, GetSysColor(chosenOnly ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (index == kCustomBox) {
        // A separator along the top of the box.
        const int left = rect.left + 2 * m_margin;
        const int right = rect.right - 2 * m_margin;
        dc->FillSolidRect(CRect(left, rect.top, right, rect.top + 1), GetSysColor(COLOR_BTNSHADOW));
        dc->FillSolidRect(CRect(left, rect.top + 1, right, rect.top + 2),
                          GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    CRect outline = rect;
    outline.DeflateRect(2 * m_margin, 2 * m_margin);
    CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
    dc->FrameRect(outline, &shadow);
    DrawBoxEdge(dc, index, rect);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CRect area = rect;
    dc->DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
