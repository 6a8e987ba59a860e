#include "platform/qt/pdf_streams.h"

#ifdef ORV_PDF_DEFLATE_LEVEL_OVERRIDE
#include <zlib.h>
#endif

namespace {

// How many PdfStreamLevel live on this thread.
thread_local int t_levels = 0;

} // namespace

namespace orv::backend {

PdfStreamLevel::PdfStreamLevel() {
    ++t_levels;
}

PdfStreamLevel::~PdfStreamLevel() {
    --t_levels;
}

bool PdfStreamLevel::Active() {
    return t_levels > 0;
}

bool PdfStreamLevel::Overridden() {
#ifdef ORV_PDF_DEFLATE_LEVEL_OVERRIDE
    return true;
#else
    return false;
#endif
}

} // namespace orv::backend

#ifdef ORV_PDF_DEFLATE_LEVEL_OVERRIDE

namespace {

// What zlib's deflateInit_ passes on to deflateInit2_ besides the level.
constexpr int kDefaultMemLevel = 8;

} // namespace

// Takes the place of zlib's own (the program's definition comes first for
// the shared libraries it loads): the same call, with the level chosen
// above on a thread that prints.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    if (level == Z_DEFAULT_COMPRESSION && orv::backend::PdfStreamLevel::Active())
        level = orv::backend::kPdfStreamLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY,
                         version, streamSize);
}

#endif
