//-----------------------------------------------------------------------------
// Device contexts: mapping modes, pens, brushes, fonts, raster modes, clip
// regions and saved states, with the window system's pixel rules. Owner-drawn
// controls, views, report pages and diagrams all draw through CDC, a handle
// over the backend's drawing surface (dc_surface.h); the surfaces (windows,
// memory bitmaps, images, PDF pages, pictures) differ only in how the DC is
// made.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/dc_surface.h"
#include "platform/backend/values.h"

// GetPixel outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Pen styles. Dashes scale with the pen's width, so they hold at any width.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_NULL = 5;
// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_ANISOTROPIC = 8;
// Device capabilities (GetDeviceCaps).
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// Raster modes of pens and fills (SetROP2).
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
// Polygon filling.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
// Stock objects (SelectStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Font requests (LOGFONT).
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_LH_ANGLES = 0x10;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_SWISS = 0x20;
// Block transfer (BitBlt): copy the source.
constexpr DWORD SRCCOPY = 0x00CC0020;
// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// Text alignment of TextOut (SetTextAlign).
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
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

class CDC;

// A pen, brush, font, bitmap or region. A DC keeps a copy of what it draws
// with, so deleting a selected object leaves the DC drawing as before.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;
    virtual BOOL DeleteObject() = 0;
};

// A font request. A negative height is the character (em) height, a
// positive one the cell height, both in logical units; the escapement turns
// the text base line, in tenths of a degree, counter-clockwise as seen on
// the device.
struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[32] = {};
};

// A font: a window's font (CWnd::GetFont, SetFont), in pixels, or one made
// from a LOGFONT, in the logical units of the DC it is selected into.
// "Arial" resolves to the metric-compatible Liberation Sans.
class CFont : public CGdiObject {
public:
    struct Impl;
    CFont();
    ~CFont() override;
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* faceName);
    BOOL DeleteObject() override;
    std::unique_ptr<Impl> m_impl;
};

// A pen: width in logical units, 0 for one pixel at any mapping.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL DeleteObject() override;
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = RGB(0, 0, 0);
};

// A solid brush, or the hollow brush that fills nothing.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL DeleteObject() override;
    COLORREF m_color = RGB(255, 255, 255);
    bool m_hollow = false;
};

class CBitmap;
class CRgn;

// Device-independent bitmaps in the packed layout of the window system: a
// 40-byte header, the colour table (blue, green, red, reserved), then the
// pixel rows padded to 4 bytes, bottom row first for a positive height.
struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
// The header with its colour table behind it (as many entries as the
// header says, read through a pointer).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
// Uncompressed pixels; the colour table holds RGB values.
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
// Stretching: COLORONCOLOR drops rows and columns (nearest pixel),
// HALFTONE averages.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// A logical palette. The devices of this system are true-colour: a palette
// is only recorded; selecting and realising it changes no colour drawn.
struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};
// palNumEntries entries follow from palPalEntry on (read through a pointer).
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

class CPalette : public CGdiObject {
public:
    // FALSE without entries or for a version other than 0x300.
    BOOL CreatePalette(const LOGPALETTE* palette);
    // The system's 256 halftone colours.
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const std::vector<PALETTEENTRY>& GetEntries() const { return m_entries; }
    BOOL DeleteObject() override;

private:
    std::vector<PALETTEENTRY> m_entries;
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

// A print job: its name (the title of a PDF) and optionally the file to
// write instead of the printer's port.
struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;
    const char* lpszDatatype = nullptr;
    DWORD fwType = 0;
};
// Failures of the print job functions.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;

// A device context. Coordinates are logical units, mapped to the device's
// pixels by the mapping mode: MM_TEXT (pixels, y down), MM_LOMETRIC (0.1 mm,
// y up) or MM_ANISOTROPIC (window and viewport extents and origins). As on
// the original window system, a rectangle covers [left, right) x [top,
// bottom) of the device, a line leaves out its last pixel, arcs run
// counter-clockwise on the device and text is never mirrored.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    // A DC whose surface is one white pixel, until CreateCompatibleDC.
    CDC();
    // A DC drawing on the surface (the backend's DCs of windows and painters).
    explicit CDC(std::unique_ptr<DcSurface> surface) : m_surface(std::move(surface)) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override;

    // A memory DC like ref (resolution, colours); select a CBitmap to draw on.
    BOOL CreateCompatibleDC(CDC* ref) {
        m_surface = orv::backend::NewCompatibleSurface(ref);
        return TRUE;
    }

    // LOGPIXELSX/Y, NUMCOLORS (-1 colour, 2 monochrome), HORZRES/VERTRES,
    // HORZSIZE/VERTSIZE (the printable area in whole millimetres).
    int GetDeviceCaps(int index) const { return m_surface->GetDeviceCaps(index); }
    // True on a printer or a page of a print to file.
    BOOL IsPrinting() const { return m_surface->IsPrinting(); }

    int SetMapMode(int mode) { return m_surface->SetMapMode(mode); }
    int GetMapMode() const { return m_surface->GetMapMode(); }
    // Window (logical) and viewport (device) extents: used in MM_ANISOTROPIC.
    CSize SetWindowExt(int cx, int cy) { return m_surface->SetWindowExt(cx, cy); }
    CSize SetViewportExt(int cx, int cy) { return m_surface->SetViewportExt(cx, cy); }
    CPoint SetWindowOrg(int x, int y) { return m_surface->SetWindowOrg(x, y); }
    CPoint OffsetWindowOrg(int dx, int dy) { return m_surface->OffsetWindowOrg(dx, dy); }
    CPoint GetWindowOrg() const { return m_surface->GetWindowOrg(); }
    CPoint SetViewportOrg(int x, int y) { return m_surface->SetViewportOrg(x, y); }
    CPoint GetViewportOrg() const { return m_surface->GetViewportOrg(); }
    void DPtoLP(CPoint* points, int count = 1) const { m_surface->DPtoLP(points, count); }
    void DPtoLP(CRect* rect) const { m_surface->DPtoLP(rect); }
    // Sizes convert by the extents' magnitudes (always positive factors).
    void DPtoLP(CSize* size) const { m_surface->DPtoLP(size); }
    void LPtoDP(CPoint* points, int count = 1) const { m_surface->LPtoDP(points, count); }
    void LPtoDP(CRect* rect) const { m_surface->LPtoDP(rect); }
    void LPtoDP(CSize* size) const { m_surface->LPtoDP(size); }

    // Saves mapping, objects, colours, modes, clip and position; returns the
    // saved level. RestoreDC(-1) restores the last, RestoreDC(n) level n.
    int SaveDC() { return m_surface->SaveDC(); }
    BOOL RestoreDC(int saved) { return m_surface->RestoreDC(saved); }

    COLORREF SetTextColor(COLORREF color) { return m_surface->SetTextColor(color); }
    COLORREF GetTextColor() const { return m_surface->GetTextColor(); }
    COLORREF SetBkColor(COLORREF color) { return m_surface->SetBkColor(color); }
    int SetBkMode(int mode) { return m_surface->SetBkMode(mode); }
    // Where TextOut's point lies on the text: TA_LEFT, TA_RIGHT or
    // TA_CENTER with TA_TOP, TA_BOTTOM or TA_BASELINE; returns the previous.
    UINT SetTextAlign(UINT align) { return m_surface->SetTextAlign(align); }
    UINT GetTextAlign() const { return m_surface->GetTextAlign(); }
    int SetROP2(int mode) { return m_surface->SetROP2(mode); }
    int GetROP2() const { return m_surface->GetROP2(); }
    int SetPolyFillMode(int mode) { return m_surface->SetPolyFillMode(mode); }
    int GetPolyFillMode() const { return m_surface->GetPolyFillMode(); }
    // Each returns the object selected before.
    CPen* SelectObject(CPen* pen) { return m_surface->SelectObject(pen); }
    CBrush* SelectObject(CBrush* brush) { return m_surface->SelectObject(brush); }
    CFont* SelectObject(CFont* font) { return m_surface->SelectObject(font); }
    // A memory DC draws on the bitmap from now on.
    CBitmap* SelectObject(CBitmap* bitmap) { return m_surface->SelectObject(bitmap); }
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index) { return m_surface->SelectStockObject(index); }

    void FillSolidRect(const CRect& rect, COLORREF color) { m_surface->FillSolidRect(rect, color); }
    void FillRect(const CRect& rect, CBrush* brush) { m_surface->FillRect(rect, brush); }
    // A border one logical unit wide just inside the rectangle.
    void FrameRect(const CRect& rect, CBrush* brush) { m_surface->FrameRect(rect, brush); }
    BOOL DrawEdge(CRect* rect, UINT edge, UINT flags) {
        return m_surface->DrawEdge(rect, edge, flags);
    }
    // DFC_BUTTON with DFCS_BUTTONPUSH: a push button's frame and face;
    // with DFCS_BUTTONCHECK: a check box (DFCS_CHECKED marked).
    // DFC_SCROLL with DFCS_SCROLLDOWN: a scroll bar's down arrow button.
    BOOL DrawFrameControl(CRect* rect, UINT type, UINT state) {
        return m_surface->DrawFrameControl(rect, type, state);
    }
    void DrawFocusRect(const CRect* rect) { m_surface->DrawFocusRect(rect); }
    // Virtual, like the visibility tests and Polyline, so a test double can
    // record the lines a drawing makes while it still draws them.
    virtual CPoint MoveTo(int x, int y) { return m_surface->MoveTo(x, y); }
    // A line from the current position; with a pen wider than a pixel a
    // line of no length is a dot.
    virtual BOOL LineTo(int x, int y) { return m_surface->LineTo(x, y); }
    // The lines through the points, one path: the current position stays.
    virtual BOOL Polyline(const CPoint* points, int count) {
        return m_surface->Polyline(points, count);
    }
    BOOL Rectangle(int left, int top, int right, int bottom) {
        return m_surface->Rectangle(left, top, right, bottom);
    }
    BOOL Ellipse(int left, int top, int right, int bottom) {
        return m_surface->Ellipse(left, top, right, bottom);
    }
    // The arc of the ellipse in the box, counter-clockwise from the ray
    // through (x3, y3) to the ray through (x4, y4); equal rays: the whole.
    BOOL Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
        return m_surface->Arc(left, top, right, bottom, x3, y3, x4, y4);
    }
    // Outlined with the pen, filled with the brush by the fill mode.
    BOOL Polygon(const CPoint* points, int count) { return m_surface->Polygon(points, count); }

    // The clip region, in device units; null removes the clip.
    int SelectClipRgn(CRgn* region) { return m_surface->SelectClipRgn(region); }
    // RGN_AND intersects the clip with the region, RGN_COPY replaces it.
    int ExtSelectClipRgn(CRgn* region, int mode) {
        return m_surface->ExtSelectClipRgn(region, mode);
    }
    // A border of width x height logical units inside the region (in logical units).
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
        return m_surface->FrameRgn(region, brush, width, height);
    }
    virtual BOOL PtVisible(int x, int y) const { return m_surface->PtVisible(x, y); }
    virtual BOOL RectVisible(const CRect* rect) const { return m_surface->RectVisible(rect); }

    // Copies w x h logical units from the source DC's (sx, sy) to (x, y);
    // the source must be a raster surface (memory, image or window DC).
    BOOL BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop) {
        return m_surface->BitBlt(x, y, w, h, source ? source->m_surface.get() : nullptr, sx, sy,
                                 rop);
    }
    // Stretches the source rectangle of a packed bitmap's pixels (sx, sy
    // from its bottom-left corner for a bottom-up bitmap) onto w x h logical
    // units at (x, y): 1, 4 and 8 bits with the colour table, 24 and 32 bits
    // without, uncompressed, DIB_RGB_COLORS and SRCCOPY. Returns the rows
    // copied, 0 when the bitmap or the call is not one of those.
    int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                      const BITMAPINFO* info, UINT usage, DWORD rop) {
        return m_surface->StretchDIBits(x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop);
    }
    // Returns the mode set before (0 for an invalid mode, which is not set).
    int SetStretchBltMode(int mode) { return m_surface->SetStretchBltMode(mode); }
    int GetStretchBltMode() const { return m_surface->GetStretchBltMode(); }
    // Records the palette (null: none); returns the one selected before.
    CPalette* SelectPalette(CPalette* palette, BOOL /*forceBackground*/) {
        return m_surface->SelectPalette(palette);
    }
    // The number of entries of the selected palette, 0 without one.
    UINT RealizePalette() { return m_surface->RealizePalette(); }
    // The icon at its natural size, its top-left at (x, y).
    BOOL DrawIcon(int x, int y, HICON icon) { return m_surface->DrawIcon(x, y, icon); }
    // The colour of the pixel under the logical point; CLR_INVALID outside.
    COLORREF GetPixel(int x, int y) const { return m_surface->GetPixel(x, y); }

    // Text at (x, y), by default the top-left corner of its cell (turned
    // about that corner by the font's escapement; see SetTextAlign); count
    // -1 takes the whole text.
    BOOL TextOut(int x, int y, const char* text, int count) {
        if (!text)
            return FALSE;
        return TextOut(x, y, count < 0 ? CString(text) : CString(text, static_cast<size_t>(count)));
    }
    BOOL TextOut(int x, int y, const CString& text) { return m_surface->TextOut(x, y, text); }
    // Returns the height of the text; DT_CALCRECT measures into rect (its
    // right edge becomes left + the widest line, its bottom top + height).
    // With a font made from a LOGFONT in a y-down mapping, text is measured
    // in logical units the same on every device: DT_WORDBREAK breaks lines
    // at blanks only (a longer word overflows) and at "\n"; DT_SINGLELINE
    // shows line feeds as blanks; DT_EXPANDTABS puts tabs every 8 average
    // character widths; DT_NOCLIP draws outside the rectangle; without
    // DT_NOPREFIX "&" underlines the next character.
    int DrawText(const CString& text, CRect* rect, UINT format) {
        return m_surface->DrawText(text, rect, format);
    }
    // In logical units.
    CSize GetTextExtent(const CString& text) const { return m_surface->GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return m_surface->GetTextMetrics(metrics); }

    // A printer DC for the printer named device (driver and port are names
    // only; the port of "PDF" is the file a job writes when StartDoc names
    // none). FALSE, leaving the DC as it was, for a printer not in the list.
    BOOL CreateDC(const char* driver, const char* device, const char* port,
                  const void* initData = nullptr);
    // The print job: each returns a positive number on success, else
    // SP_ERROR (EndPage: SP_APPABORT when the abort procedure said stop).
    // A job that writes a file replaces it as a save does: only a regular
    // file (the end of a link's chain), in one step; a device, a pipe or a
    // folder in its place refuses the job at its start.
    int StartDoc(const DOCINFO* info);
    int StartDoc(const char* docName);
    int StartPage() { return m_surface->StartPage(); }
    int EndPage() { return m_surface->EndPage(this); }
    int EndDoc();
    // Ends the job without output: a PDF file is not written.
    int AbortDoc() { return m_surface->AbortDoc(); }
    int SetAbortProc(ABORTPROC proc) { return m_surface->SetAbortProc(proc); }

    // What the DC draws on (the backend's).
    DcSurface* GetSurface() const { return m_surface.get(); }

protected:
    // Draws on another surface from now on (printer and preview DCs).
    void SetSurface(std::unique_ptr<DcSurface> surface) { m_surface = std::move(surface); }

private:
    std::unique_ptr<DcSurface> m_surface;
};

// The device context of a window's OnPaint: it draws on the window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window) : CDC(orv::backend::NewPaintSurface(window)) {}
};

// A window's client DC for as long as the object lives (CWnd::GetDC).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window) : CDC(orv::backend::NewClientSurface(window)) {}
};
