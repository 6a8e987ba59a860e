/*
 * Paints one fixed scene per light distribution into an in-memory RGB raster and returns it as
 * JPEG bytes. DrawSamplePicture starts from a canvas filled with the background colour, draws
 * rectangles, ellipses and triangles on it, and lets Jpeg() compress the pixels with libjpeg.
 * Shapes overwrite what lies under them without blending, so the order of the calls within a case
 * is the stacking order: the light comes before the body and the glass. Coordinates are pixels
 * from the top left corner, with y growing downwards.
 */
#include "sample_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// The casts keep the low eight bits of each shift, so anything above bit 23 is dropped: 0x12AB34
// gives r 0x12, g 0xAB (from 0x12AB) and b 0x34.
Rgb FromHex(uint32_t colour) {
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour)};
}

constexpr Rgb kBackground{236, 238, 242};
constexpr Rgb kLight{255, 244, 170};
constexpr Rgb kGlass{250, 250, 235};
constexpr Rgb kPole{90, 94, 100};

class Canvas {
public:
    Canvas() : m_pixels(std::size_t{kSamplePictureWidth} * kSamplePictureHeight, kBackground) {}

    // The right and lower bounds are exclusive: Rect(0, 0, 160, 14) paints rows 0 to 13. Clipping
    // happens in the loop limits because At() does not check its arguments.
    void Rect(int x0, int y0, int x1, int y1, Rgb colour) {
        for (int y = std::max(0, y0); y < std::min(kSamplePictureHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kSamplePictureWidth, x1); ++x)
                At(x, y) = colour;
    }
    void Ellipse(double cx, double cy, double rx, double ry, Rgb colour) {
        for (int y = 0; y < kSamplePictureHeight; ++y)
            for (int x = 0; x < kSamplePictureWidth; ++x) {
                // The pixel's centre decides, hence the 0.5. With cx 80 and rx 30, pixel 50 gives
                // -29.5 / 30 and can be inside, pixel 49 gives -30.5 / 30 and is out. The radii
                // must not be zero.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    At(x, y) = colour;
            }
    }
    // A filled triangle.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb colour) {
        // The cross product of the edge p-q with the point: its sign tells the side of the edge,
        // and zero means on the line.
        const auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = 0; y < kSamplePictureHeight; ++y)
            for (int x = 0; x < kSamplePictureWidth; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d1 = side(ax, ay, bx, by, px, py);
                const double d2 = side(bx, by, cx, cy, px, py);
                const double d3 = side(cx, cy, ax, ay, px, py);
                const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
                const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
                // Inside means that the three signs do not contradict each other, so the corners
                // may be given in either turning direction and edge points count as inside. For
                // the downlight's cone, pixel (80, 60) gives -1874, -6900 and -1786: painted.
                if (!(negative && positive))
                    At(x, y) = colour;
            }
    }
    std::vector<uint8_t> Jpeg() const;

private:
    Rgb& At(int x, int y) { return m_pixels[std::size_t(y) * kSamplePictureWidth + x]; }
    std::vector<Rgb> m_pixels;
};

std::vector<uint8_t> Canvas::Jpeg() const {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes libjpeg allocate and enlarge the memory itself. Both variables
    // hold the final result only after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kSamplePictureWidth;
    info.image_height = kSamplePictureHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before; the quality comes after, or the
    // defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(std::size_t{kSamplePictureWidth} * 3);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no counter of its
    // own.
    while (info.next_scanline < info.image_height) {
        const Rgb* line = m_pixels.data() + std::size_t{info.next_scanline} * kSamplePictureWidth;
        for (int x = 0; x < kSamplePictureWidth; ++x) {
            row[std::size_t(x) * 3] = line[x].r;
            row[std::size_t(x) * 3 + 1] = line[x].g;
            row[std::size_t(x) * 3 + 2] = line[x].b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The memory from jpeg_mem_dest belongs to the caller and survives jpeg_destroy_compress, so
    // it is copied and then freed here.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace

std::vector<uint8_t> DrawSamplePicture(SampleDistribution kind, uint32_t bodyColour) {
    const Rgb body = FromHex(bodyColour);
    Canvas canvas;
    switch (kind) {
    case SampleDistribution::LambertianDownlight:
        canvas.Rect(0, 0, 160, 14, {200, 204, 210}); // the ceiling
        canvas.Triangle(80, 30, 20, 118, 140, 118, kLight);
        canvas.Rect(48, 14, 112, 28, body);
        canvas.Ellipse(80, 29, 30, 5, kGlass);
        break;
    case SampleDistribution::NarrowBeam:
        canvas.Rect(0, 0, 160, 14, {200, 204, 210});
        canvas.Triangle(80, 40, 62, 118, 98, 118, kLight);
        canvas.Rect(62, 14, 98, 38, body);
        canvas.Ellipse(80, 39, 14, 4, kGlass);
        break;
    case SampleDistribution::BatwingLinear:
        canvas.Rect(30, 0, 34, 30, kPole); // the suspension wires
        canvas.Rect(126, 0, 130, 30, kPole);
        canvas.Triangle(14, 40, 0, 118, 70, 118, kLight);
        canvas.Triangle(146, 40, 90, 118, 160, 118, kLight);
        canvas.Rect(12, 30, 148, 42, body);
        canvas.Rect(16, 40, 144, 44, kGlass);
        break;
    case SampleDistribution::WallWasher:
        canvas.Rect(140, 0, 160, 120, {200, 204, 210}); // the wall
        canvas.Rect(0, 0, 140, 12, {210, 212, 216});
        canvas.Triangle(50, 26, 140, 20, 140, 118, kLight);
        canvas.Rect(30, 12, 70, 26, body);
        canvas.Triangle(46, 26, 70, 26, 70, 34, kGlass);
        break;
    case SampleDistribution::SymmetricFlood:
        canvas.Triangle(80, 60, 10, 0, 150, 0, kLight);
        canvas.Rect(74, 80, 86, 118, kPole);
        canvas.Rect(44, 44, 116, 84, body);
        canvas.Rect(50, 50, 110, 58, kGlass);
        break;
    case SampleDistribution::AsymmetricFlood:
        canvas.Triangle(70, 50, 160, 0, 160, 60, kLight);
        canvas.Rect(64, 80, 76, 118, kPole);
        canvas.Rect(36, 46, 104, 82, body);
        canvas.Triangle(40, 50, 100, 50, 100, 62, kGlass);
        break;
    case SampleDistribution::RoadLantern:
        canvas.Triangle(100, 38, 40, 118, 160, 118, kLight);
        canvas.Rect(10, 20, 18, 120, kPole);
        canvas.Rect(10, 20, 76, 26, kPole);
        canvas.Rect(70, 22, 140, 36, body);
        canvas.Ellipse(104, 37, 30, 3, kGlass);
        break;
    case SampleDistribution::PostTop:
        canvas.Ellipse(80, 34, 60, 34, kLight);
        canvas.Rect(76, 56, 84, 120, kPole);
        canvas.Ellipse(80, 34, 22, 22, kGlass);
        canvas.Rect(56, 10, 104, 16, body);
        canvas.Rect(62, 52, 98, 60, body);
        break;
    }
    return canvas.Jpeg();
}
