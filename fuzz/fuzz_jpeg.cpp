// Feeds arbitrary bytes to the JPEG decoder as a product picture of the
// luminaire database. A picture that decodes must be a whole 24-bit bitmap
// within the size limits; any crash, leak, sanitizer report or allocation
// beyond the limits is a fault of the decoder's use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/dib.h"
#include "controls/jpeg_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CDib dib;
    if (!LoadJpeg(data, size, dib))
        return 0;
    const CSize picture = dib.GetSize();
    const int64_t rowBytes = 3 * int64_t{picture.cx} + picture.cx % 4;
    if (picture.cx <= 0 || picture.cy <= 0 || picture.cx > kMaxJpegSide ||
        picture.cy > kMaxJpegSide || int64_t{picture.cx} * picture.cy > kMaxJpegPixels ||
        dib.GetImageSize() != rowBytes * picture.cy || dib.GetHeader()->biBitCount != 24)
        std::abort();
    // Touch the last pixel byte: the block holds every row.
    volatile uint8_t last = dib.GetPixels()[dib.GetImageSize() - 1];
    (void)last;
    return 0;
}
