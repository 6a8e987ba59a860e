//-----------------------------------------------------------------------------
// The drawing surface behind a device context, as the backend implements
// it. CDC (dc.h) is a handle over one: every drawing call goes on to the
// surface unchanged, so a DC keeps its value semantics (a CPaintDC on the
// stack, a memory CDC made compatible) while the surface is the backend's.
// The surfaces are made by the functions below; the calls mean what the
// CDC members of the same name mean (see dc.h).
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/values.h"

class CBitmap;
class CBrush;
class CDC;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CRgn;
class CWnd;
struct BITMAPINFO;
struct DOCINFO;
struct TEXTMETRIC;

// An icon (DrawIcon).
struct OrvIcon;
using HICON = OrvIcon*;
// A recorded picture (CMetaFileDC).
struct OrvPicture;
using HENHMETAFILE = OrvPicture*;

// Asked between pages whether the job goes on (FALSE aborts it); code is
// 0 or the spooler's error.
using ABORTPROC = BOOL (*)(CDC* dc, int code);

class DcSurface {
public:
    DcSurface() = default;
    DcSurface(const DcSurface&) = delete;
    DcSurface& operator=(const DcSurface&) = delete;
    virtual ~DcSurface() = default;

    virtual int GetDeviceCaps(int index) const = 0;
    virtual BOOL IsPrinting() const = 0;

    virtual int SetMapMode(int mode) = 0;
    virtual int GetMapMode() const = 0;
    virtual CSize SetWindowExt(int cx, int cy) = 0;
    virtual CSize SetViewportExt(int cx, int cy) = 0;
    virtual CPoint SetWindowOrg(int x, int y) = 0;
    virtual CPoint OffsetWindowOrg(int dx, int dy) = 0;
    virtual CPoint GetWindowOrg() const = 0;
    virtual CPoint SetViewportOrg(int x, int y) = 0;
    virtual CPoint GetViewportOrg() const = 0;
    virtual void DPtoLP(CPoint* points, int count) const = 0;
    virtual void DPtoLP(CRect* rect) const = 0;
    virtual void DPtoLP(CSize* size) const = 0;
    virtual void LPtoDP(CPoint* points, int count) const = 0;
    virtual void LPtoDP(CRect* rect) const = 0;
    virtual void LPtoDP(CSize* size) const = 0;

    virtual int SaveDC() = 0;
    virtual BOOL RestoreDC(int saved) = 0;

    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF GetTextColor() const = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual UINT SetTextAlign(UINT align) = 0;
    virtual UINT GetTextAlign() const = 0;
    virtual int SetROP2(int mode) = 0;
    virtual int GetROP2() const = 0;
    virtual int SetPolyFillMode(int mode) = 0;
    virtual int GetPolyFillMode() const = 0;
    virtual CPen* SelectObject(CPen* pen) = 0;
    virtual CBrush* SelectObject(CBrush* brush) = 0;
    virtual CFont* SelectObject(CFont* font) = 0;
    virtual CBitmap* SelectObject(CBitmap* bitmap) = 0;
    virtual CGdiObject* SelectStockObject(int index) = 0;

    virtual void FillSolidRect(const CRect& rect, COLORREF color) = 0;
    virtual void FillRect(const CRect& rect, CBrush* brush) = 0;
    virtual void FrameRect(const CRect& rect, CBrush* brush) = 0;
    virtual BOOL DrawEdge(CRect* rect, UINT edge, UINT flags) = 0;
    virtual BOOL DrawFrameControl(CRect* rect, UINT type, UINT state) = 0;
    virtual void DrawFocusRect(const CRect* rect) = 0;
    virtual CPoint MoveTo(int x, int y) = 0;
    virtual BOOL LineTo(int x, int y) = 0;
    virtual BOOL Polyline(const CPoint* points, int count) = 0;
    virtual BOOL Rectangle(int left, int top, int right, int bottom) = 0;
    virtual BOOL Ellipse(int left, int top, int right, int bottom) = 0;
    virtual BOOL Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) = 0;
    virtual BOOL Polygon(const CPoint* points, int count) = 0;

    virtual int SelectClipRgn(CRgn* region) = 0;
    virtual int ExtSelectClipRgn(CRgn* region, int mode) = 0;
    virtual BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height) = 0;
    virtual BOOL PtVisible(int x, int y) const = 0;
    virtual BOOL RectVisible(const CRect* rect) const = 0;

    // source is the surface of another DC (or null).
    virtual BOOL BitBlt(int x, int y, int w, int h, DcSurface* source, int sx, int sy,
                        DWORD rop) = 0;
    virtual int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                              const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) = 0;
    virtual int SetStretchBltMode(int mode) = 0;
    virtual int GetStretchBltMode() const = 0;
    virtual CPalette* SelectPalette(CPalette* palette) = 0;
    virtual UINT RealizePalette() = 0;
    virtual BOOL DrawIcon(int x, int y, HICON icon) = 0;
    virtual COLORREF GetPixel(int x, int y) const = 0;

    virtual BOOL TextOut(int x, int y, const CString& text) = 0;
    virtual int DrawText(const CString& text, CRect* rect, UINT format) = 0;
    virtual CSize GetTextExtent(const CString& text) const = 0;
    virtual BOOL GetTextMetrics(TEXTMETRIC* metrics) const = 0;

    // The print job of a printer surface (SP_ERROR on others); dc is the
    // DC the abort procedure is given. A job that writes a file (a PDF, or a
    // print to file) names it in DocumentFile from StartDoc until it ends;
    // it never opens the file: EndDoc hands its bytes over, and the framework
    // writes them.
    virtual int StartDoc(const DOCINFO* info) = 0;
    virtual int StartPage() = 0;
    virtual int EndPage(CDC* dc) = 0;
    virtual int EndDoc(std::vector<uint8_t>* bytes) = 0;
    virtual CString DocumentFile() const = 0;
    virtual int AbortDoc() = 0;
    virtual int SetAbortProc(ABORTPROC proc) = 0;

    // An image surface (CImageDC): FALSE on others.
    virtual BOOL SavePng(const char* path) const = 0;
    virtual BOOL LoadPng(const CString& bytes) = 0;
    // A PDF surface (CPdfDC): FALSE on others.
    virtual BOOL NewPdfPage() = 0;
    virtual BOOL EndPdf() = 0;
    // A picture (CMetaFileDC): the surface records from StartPicture on, as
    // CMetaFileDC::CreateEnhanced describes, until EndPicture hands the
    // picture over (null when none was started).
    virtual BOOL StartPicture(const CDC* ref, const CRect* bounds, const char* description) = 0;
    virtual HENHMETAFILE EndPicture() = 0;
};

// The surfaces, each ready to draw with the DC's defaults.
namespace orv::backend {
// One white pixel (a new CDC).
std::unique_ptr<DcSurface> NewBlankSurface();
// A memory DC's surface like ref's (null: the screen's).
std::unique_ptr<DcSurface> NewCompatibleSurface(const CDC* ref);
// The window's, during its paint (off screen outside one).
std::unique_ptr<DcSurface> NewPaintSurface(CWnd* window);
// The window's client area.
std::unique_ptr<DcSurface> NewClientSurface(CWnd* window);
// An image of width x height pixels at dpi (CImageDC).
std::unique_ptr<DcSurface> NewImageSurface(int width, int height, int dpi, bool monochrome);
// PDF pages (CPdfDC).
std::unique_ptr<DcSurface> NewPdfSurface(const char* path, int widthMm10, int heightMm10, int dpi);
// The printer named device; null for a printer not in the list.
std::unique_ptr<DcSurface> NewPrinterSurface(const char* device, const char* port);
// A print preview's page: the printer's space (its page, resolution and
// colours) drawn on screen's surface, printer pixels scaled by
// numerator / denominator from offset on and clipped to page (screen
// pixels); the screen's painter is as before once the surface goes.
std::unique_ptr<DcSurface> NewPreviewSurface(const CDC* screen, const CDC* printer, int numerator,
                                             int denominator, CSize offset, const CRect& page);
} // namespace orv::backend
