//-----------------------------------------------------------------------------
// Picture device contexts: what is drawn is recorded as a picture, which
// goes to the clipboard as SVG (image/svg+xml) and as PNG (image/png). A
// picture is a vector surface: raster modes draw as R2_COPYPEN there.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/dc.h"

// Clipboard format of pictures.
constexpr UINT CF_ENHMETAFILE = 14;

class CMetaFileDC : public CDC {
public:
    CMetaFileDC() = default;
    // Starts a picture in memory (fileName must be null) at ref's resolution,
    // of bounds (0.01 mm; null: ref's size). description is the standard
    // pair "application\0picture\0\0": the SVG's title and description.
    BOOL CreateEnhanced(CDC* ref, const char* fileName, const CRect* bounds,
                        const char* description) {
        return fileName ? FALSE : GetSurface()->StartPicture(ref, bounds, description);
    }
    // Ends the picture and hands it over (DeleteEnhMetaFile); null when
    // none was started.
    HENHMETAFILE CloseEnhanced() { return GetSurface()->EndPicture(); }
};

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE picture, const char* fileName);
BOOL DeleteEnhMetaFile(HENHMETAFILE picture);
// The picture as SVG and as PNG bytes (for tests and files).
CString PictureSvg(HENHMETAFILE picture);
CString PicturePng(HENHMETAFILE picture);

// The clipboard as the window system offers it: open, empty, set data
// (a picture: the clipboard then owns it), close (the data goes out).
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// CF_ENHMETAFILE with a picture; returns the picture, or null when the
// clipboard is not open or the format is another.
HENHMETAFILE SetClipboardData(UINT format, HENHMETAFILE picture);
BOOL CloseClipboard();
// The picture the clipboard holds as SVG and as PNG bytes; false when it
// holds none.
bool GetClipboardPicture(CString* svg, CString* png);
