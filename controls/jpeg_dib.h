//-----------------------------------------------------------------------------
// JPEG pictures as packed 24-bit bitmaps, decoded with libjpeg-turbo. Every
// failure gives no picture: a decoder error or warning (corrupt or
// truncated data), a colour model that does not convert to RGB, or a size
// beyond the limits below, which are checked on the header's width and
// height before anything is allocated.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "controls/dib.h"

// The widest and tallest picture decoded, in pixels, and the most pixels in
// all: product photographs are a few hundred pixels a side; 16 million
// pixels is a 48 MB bitmap.
inline constexpr int64_t kMaxJpegSide = 16384;
inline constexpr int64_t kMaxJpegPixels = int64_t{16} * 1024 * 1024;

// The packed bitmap of the JPEG bytes: a 40-byte header (width, positive
// height, 1 plane, 24 bits, nothing else set), then the rows bottom-up,
// blue, green, red, each padded with zeros to a multiple of 4 bytes. None
// when the bytes are not a JPEG this decoder reads within the limits.
std::unique_ptr<CDibBlock> DecodeJpegToDib(const uint8_t* data, size_t size);

// Decodes into the bitmap, which then owns the block; false, leaving the
// bitmap as it was, when size is 0 (the decoder is not called) or the
// bytes do not decode.
bool LoadJpeg(const uint8_t* data, size_t size, CDib& dib);
