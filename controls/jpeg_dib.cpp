//-----------------------------------------------------------------------------
// JPEG decoding over libjpeg-turbo's decompressor. Its error manager leaves
// through a long jump, so no C++ object with a destructor lives between
// the setjmp and a library call; warnings count as errors, since a
// warning means the picture is damaged (cut short, corrupt data).
//-----------------------------------------------------------------------------
#include "controls/jpeg_dib.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
    // -1: a warning; higher levels are trace messages.
    if (level < 0)
        ErrorExit(info);
}

void OutputMessage(j_common_ptr) {}

// The row size of a 24-bit bitmap: 3 bytes a pixel, padded to 4 bytes.
int64_t DibRowBytes(int64_t width) {
    return 3 * width + width % 4;
}

// Decodes into *block (allocated here once the header was read); false on
// any failure. Plain data only between setjmp and the library's calls.
bool Decode(const uint8_t* data, size_t size, std::unique_ptr<CDibBlock>& block) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = EmitMessage;
    errors.base.output_message = OutputMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int64_t width = info.image_width;
    const int64_t height = info.image_height;
    if (width <= 0 || height <= 0 || width > kMaxJpegSide || height > kMaxJpegSide ||
        width * height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Blue, green, red, as a 24-bit bitmap stores them; grey pictures
    // convert to three channels too.
    info.out_color_space = JCS_EXT_BGR;
    const int64_t rowBytes = DibRowBytes(width);
    try {
        block->assign(static_cast<size_t>(40 + rowBytes * height), 0);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    uint8_t* const pixels = block->data() + 40;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width != width || info.output_height != height) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Row r from the top goes to bitmap row height - 1 - r.
        JSAMPROW row = pixels + (height - 1 - info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    BITMAPINFOHEADER header;
    header.biWidth = static_cast<int32_t>(width);
    header.biHeight = static_cast<int32_t>(height);
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(block->data(), &header, sizeof header);
    return true;
}

} // namespace

std::unique_ptr<CDibBlock> DecodeJpegToDib(const uint8_t* data, size_t size) {
    if (!data || size == 0)
        return nullptr;
    auto block = std::make_unique<CDibBlock>();
    if (!Decode(data, size, block))
        return nullptr;
    return block;
}

bool LoadJpeg(const uint8_t* data, size_t size, CDib& dib) {
    if (size == 0)
        return false;
    std::unique_ptr<CDibBlock> block = DecodeJpegToDib(data, size);
    if (!block)
        return false;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block->data());
    return dib.Attach(header, true, std::move(block));
}
