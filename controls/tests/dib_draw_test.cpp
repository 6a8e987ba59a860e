// Packed bitmaps drawn into a rectangle of an image: the pixels land where
// they belong, stretched by dropping or repeating rows and columns, with
// the palette selected.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/dib.h"
#include "controls/jpeg_dib.h"
#include "jpeg_encode.h"
#include "platform/surface_dc.h"

namespace {

void ExpectNear(COLORREF actual, COLORREF expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 6);
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 6);
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 6);
}

TEST(DibDraw, JpegStretchedIntoTheRectangle) {
    const std::vector<uint8_t> jpeg =
        EncodeJpeg(2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}});
    CDib dib;
    ASSERT_TRUE(LoadJpeg(jpeg.data(), jpeg.size(), dib));
    CImageDC dc(40, 30);
    EXPECT_FALSE(dib.CreatePalette());
    EXPECT_TRUE(dib.CreateHalftonePalette(&dc));
    EXPECT_EQ(dib.SelectPalette(&dc, false), 256u);
    ASSERT_TRUE(dib.Draw(&dc, 10, 5, 20, 10));
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    // Each source pixel covers 10 x 5 pixels; the top row is red, green.
    ExpectNear(dc.GetPixel(10, 5), RGB(255, 0, 0), "top left");
    ExpectNear(dc.GetPixel(19, 9), RGB(255, 0, 0), "top left, inner corner");
    ExpectNear(dc.GetPixel(20, 5), RGB(0, 255, 0), "top right");
    ExpectNear(dc.GetPixel(10, 10), RGB(0, 0, 255), "bottom left");
    ExpectNear(dc.GetPixel(29, 14), RGB(255, 255, 0), "bottom right");
    // Nothing outside the rectangle.
    EXPECT_EQ(dc.GetPixel(9, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(30, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(10, 4), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(10, 15), RGB(255, 255, 255));

    CDib empty;
    EXPECT_FALSE(empty.Draw(&dc, 0, 0, 5, 5));
    EXPECT_EQ(empty.SelectPalette(&dc, false), 0u);
}

TEST(DibDraw, FourBitBitmapWithItsColourTable) {
    // 3 x 2, 16 colours: stored bottom row (indices 1, 2, 3), top row (4, 5, 6).
    std::vector<uint8_t> block(40 + 16 * 4 + 2 * 4);
    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biBitCount = 4;
    std::memcpy(block.data(), &header, sizeof header);
    for (int i = 0; i < 16; ++i) {
        const RGBQUAD q{static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 16),
                        static_cast<BYTE>(i * 10), 0};
        std::memcpy(block.data() + 40 + i * 4, &q, 4);
    }
    const uint8_t rows[8] = {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0};
    std::memcpy(block.data() + 40 + 64, rows, 8);
    CDib dib;
    ASSERT_TRUE(dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(block.data()), false));
    EXPECT_EQ(dib.GetImageSize(), 8u);
    CImageDC dc(12, 8);
    EXPECT_EQ(dib.SelectPalette(&dc, false), 16u);
    ASSERT_TRUE(dib.Draw(&dc, 0, 0, 6, 4));
    // Entry i: red i * 10, green 255 - 16 i, blue 16 i.
    auto entry = [](int i) { return RGB(i * 10, 255 - i * 16, i * 16); };
    EXPECT_EQ(dc.GetPixel(0, 0), entry(4));
    EXPECT_EQ(dc.GetPixel(5, 1), entry(6));
    EXPECT_EQ(dc.GetPixel(2, 2), entry(2));
    EXPECT_EQ(dc.GetPixel(5, 3), entry(3));
    EXPECT_EQ(dc.GetPixel(6, 0), RGB(255, 255, 255));
}

} // namespace
