/*
 * Compresses packed 8-bit samples into a complete JPEG held in memory, and can rewrite the size
 * that a finished JPEG declares. The colour and grey functions lay out their input as gapless rows
 * and share one encoder. The size change touches only header bytes, so the coded picture data
 * stays as it was.
 */
#include "jpeg_encode.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace {

std::vector<uint8_t> Encode(int width, int height, int components, const uint8_t* samples) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // This has to follow jpeg_set_defaults, which chooses factors that halve the colour resolution
    // of an RGB picture.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(samples + size_t{info.next_scanline} * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller, so it is freed
    // once its bytes are copied.
    std::free(buffer);
    return bytes;
}

} // namespace

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<TestRgb>& pixels) {
    std::vector<uint8_t> samples;
    samples.reserve(pixels.size() * 3);
    for (const TestRgb& p : pixels)
        samples.insert(samples.end(), {p.r, p.g, p.b});
    return Encode(width, height, 3, samples.data());
}

std::vector<uint8_t> EncodeJpeg(int width, int height, TestRgb colour) {
    return EncodeJpeg(width, height, std::vector<TestRgb>(size_t(width) * height, colour));
}

std::vector<uint8_t> EncodeGreyJpeg(int width, int height, uint8_t level) {
    const std::vector<uint8_t> samples(size_t(width) * height, level);
    return Encode(width, height, 1, samples.data());
}

std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, int width, int height) {
    // Looks for the baseline frame marker FF C0. Two length bytes and one precision byte follow
    // it, then height and width, high byte first: a width of 300 becomes 1 and 44.
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header");
}
