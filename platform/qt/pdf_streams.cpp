#include "platform/qt/pdf_streams.h"

#include <zlib.h>

#include <atomic>

namespace {

std::atomic<int> g_levels{0};

// What zlib's deflateInit_ passes on to deflateInit2_ besides the level.
constexpr int kDefaultMemLevel = 8;

} // namespace

namespace orv::backend {

PdfStreamLevel::PdfStreamLevel() {
    g_levels.fetch_add(1);
}

PdfStreamLevel::~PdfStreamLevel() {
    g_levels.fetch_sub(1);
}

bool PdfStreamLevel::Active() {
    return g_levels.load() > 0;
}

} // namespace orv::backend

// Takes the place of zlib's own (the program's definition comes first for
// the libraries it loads): the same call with the level chosen above.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    if (level == Z_DEFAULT_COMPRESSION && orv::backend::PdfStreamLevel::Active())
        level = orv::backend::kPdfStreamLevel;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY,
                         version, streamSize);
}
