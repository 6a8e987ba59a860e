//-----------------------------------------------------------------------------
// The compression of the streams of a PDF that Qt's PDF engine writes
// (private to platform/). The engine deflates every page and font at zlib's
// default level (6); a report's pages are long streams of drawing operators,
// which level 4 deflates in about a third of the time into files some 10 %
// larger. The engine has no setting for it: where the build allows it
// (ORV_PDF_DEFLATE_LEVEL_OVERRIDE, cmake/pdf_deflate_level.cmake) this file
// defines zlib's deflateInit_, which the engine calls on the thread that
// prints, and passes the level on unchanged unless a PdfStreamLevel lives
// on the calling thread and the caller asked for the default level. The
// streams stay ordinary deflate streams: what a reader takes out of them,
// and so every page, is the same at any level.
//-----------------------------------------------------------------------------
#pragma once

#ifndef ORV_PLATFORM_QT_BACKEND
#error "A private header of the Qt backend: the framework reaches it through platform/backend/."
#endif

namespace orv::backend {

// zlib's level for the streams of PDFs written while a PdfStreamLevel lives.
inline constexpr int kPdfStreamLevel = 4;

// While one lives on a thread, the deflate streams that thread begins at
// zlib's default level use kPdfStreamLevel; other threads keep zlib's
// default. A print job keeps one from its start to its end, made and ended
// on the thread that prints.
class PdfStreamLevel {
public:
    PdfStreamLevel();
    ~PdfStreamLevel();
    PdfStreamLevel(const PdfStreamLevel&) = delete;
    PdfStreamLevel& operator=(const PdfStreamLevel&) = delete;

    // Whether one lives on the calling thread.
    static bool Active();
    // Whether this build takes zlib's deflateInit_ over at all; without it
    // every stream keeps the level its caller asked for.
    static bool Overridden();
};

} // namespace orv::backend
