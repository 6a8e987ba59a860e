//-----------------------------------------------------------------------------
// A device context: pens, brushes, text colour and background mode, and what
// owner-drawn controls draw (fills, frames, edges, button faces, focus
// rectangles, lines, polygons, text and metrics). Pixels of the client area;
// right and bottom edges and a line's end point are not drawn.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/geometry.h"
#include "platform/strings.h"
#include "platform/win_defs.h"

class CWnd;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// DrawFrameControl.
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_ADJUSTRECT = 0x2000;
constexpr UINT DFCS_FLAT = 0x4000;
// DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_ADJUST = 0x2000;
// System colours.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

COLORREF GetSysColor(int index);
// A brush of a system colour, for the background of a registered window class.
HBRUSH GetSysColorBrush(int index);

// A font, as a window draws its text with it (CWnd::GetFont, SetFont).
class CFont {
public:
    struct Impl;
    CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont();
    std::unique_ptr<Impl> m_impl;
};

class CPen {
public:
    CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
    int m_style;
    int m_width;
    COLORREF m_color;
};

class CBrush {
public:
    explicit CBrush(COLORREF color) : m_color(color) {}
    COLORREF m_color;
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

class CDC {
public:
    struct Impl;
    explicit CDC(std::unique_ptr<Impl> impl);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC();

    // A context on the window for measuring; what it draws stays off screen
    // (windows show what their paint code draws).
    static CDC* CreateForWindow(HWND window);

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    // Each returns the object selected before.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);

    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillRect(const CRect& rect, CBrush* brush);
    // A one-pixel border just inside the rectangle.
    void FrameRect(const CRect& rect, CBrush* brush);
    BOOL DrawEdge(CRect* rect, UINT edge, UINT flags);
    // DFC_BUTTON with DFCS_BUTTONPUSH: a push button's frame and face;
    // with DFCS_BUTTONCHECK: a check box (DFCS_CHECKED marked).
    // DFC_SCROLL with DFCS_SCROLLDOWN: a scroll bar's down arrow button.
    BOOL DrawFrameControl(CRect* rect, UINT type, UINT state);
    void DrawFocusRect(const CRect* rect);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Rectangle(int left, int top, int right, int bottom);
    // Outlined with the pen, filled with the brush (alternate filling).
    BOOL Polygon(const CPoint* points, int count);

    // Text at (x, y), the top-left corner of its cell.
    BOOL TextOut(int x, int y, const CString& text);
    // Returns the height of the text; DT_CALCRECT measures into rect.
    int DrawText(const CString& text, CRect* rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

private:
    std::unique_ptr<Impl> m_impl;
};

// The device context of a window's OnPaint: it draws on the window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
};
