//-----------------------------------------------------------------------------
// Device contexts on an image and on PDF pages: the surfaces of tests,
// figures and prints to file. An image DC is a raster surface (raster modes
// work); a PDF DC is a printing surface at the given resolution.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/backend/dc.h"

class CImageDC : public CDC {
public:
    // A white image of width x height pixels at dpi; a monochrome one reports
    // two colours (NUMCOLORS), so drawings keep to black and white.
    CImageDC(int width, int height, int dpi = 96, bool monochrome = false)
        : CDC(orv::backend::NewImageSurface(width, height, dpi, monochrome)) {}
    // Writes the image as a PNG file; FALSE when it cannot be written.
    BOOL SavePng(const char* path) const { return GetSurface()->SavePng(path); }
    // Replaces the image by the PNG picture of bytes (its size and
    // resolution); FALSE, leaving the image as it was, when it is none.
    BOOL LoadPng(const CString& bytes) { return GetSurface()->LoadPng(bytes); }
};

class CPdfDC : public CDC {
public:
    // A PDF file of pages widthMm10 x heightMm10 (0.1 mm) without margins,
    // drawn at dpi device pixels per inch; the first page is open.
    CPdfDC(const char* path, int widthMm10, int heightMm10, int dpi)
        : CDC(orv::backend::NewPdfSurface(path, widthMm10, heightMm10, dpi)) {}
    ~CPdfDC() override { EndDoc(); }
    // Ends the page and opens the next.
    BOOL NewPage() { return GetSurface()->NewPdfPage(); }
    // Ends the last page and writes the file; the DC draws nowhere after it.
    BOOL EndDoc() { return GetSurface()->EndPdf(); }
};
