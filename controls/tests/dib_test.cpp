// Packed bitmaps: JPEG decoding into 24-bit bitmaps (layout, row order,
// padding, grey pictures, damaged data, size limits) and the layout and
// palettes of attached bitmaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/dib.h"
#include "controls/jpeg_dib.h"
#include "jpeg_encode.h"

namespace {

constexpr TestRgb kRed{255, 0, 0};
constexpr TestRgb kGreen{0, 255, 0};
constexpr TestRgb kBlue{0, 0, 255};
constexpr TestRgb kWhite{255, 255, 255};
constexpr TestRgb kGrey{128, 128, 128};

// The pixel (x, y counted from the bitmap's first stored row) as blue,
// green, red within a few steps of the colour.
void ExpectPixel(const CDib& dib, int x, int storedRow, TestRgb colour) {
    const int64_t width = dib.GetSize().cx;
    const int64_t rowBytes = 3 * width + width % 4;
    const uint8_t* p = dib.GetPixels() + storedRow * rowBytes + x * 3;
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(storedRow));
    EXPECT_NEAR(p[0], colour.b, 6);
    EXPECT_NEAR(p[1], colour.g, 6);
    EXPECT_NEAR(p[2], colour.r, 6);
}

struct DecodeCase {
    const char* name;
    int width;
    int height;
    std::vector<TestRgb> pixels; // top row first
    uint32_t imageSize;          // row size x height
};

TEST(JpegDib, DecodesTopRowLastWithPaddedRows) {
    const std::vector<DecodeCase> cases = {
        {"1 x 1", 1, 1, {kGreen}, 4},
        // Top row A, B; bottom row C, D: stored C, D first.
        {"2 x 2", 2, 2, {kRed, kGreen, kBlue, kWhite}, 16},
        // Width 1: 3 pixel bytes and one byte of padding a row.
        {"width 1", 1, 3, {kRed, kGreen, kBlue}, 12},
        // Width 4: 12 bytes a row, no padding.
        {"width 4", 4, 2, {kRed, kGreen, kBlue, kWhite, kWhite, kBlue, kGreen, kRed}, 24},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> jpeg = EncodeJpeg(c.width, c.height, c.pixels);
        CDib dib;
        ASSERT_TRUE(LoadJpeg(jpeg.data(), jpeg.size(), dib));
        EXPECT_EQ(dib.GetSize(), CSize(c.width, c.height));
        EXPECT_EQ(dib.GetImageSize(), c.imageSize);
        EXPECT_EQ(dib.GetOwnership(), CDib::EOwnership::Block);
        const BITMAPINFOHEADER* header = dib.GetHeader();
        EXPECT_EQ(header->biSize, 40u);
        EXPECT_EQ(header->biPlanes, 1);
        EXPECT_EQ(header->biBitCount, 24);
        EXPECT_EQ(header->biCompression, BI_RGB);
        EXPECT_EQ(header->biSizeImage, 0u);
        EXPECT_EQ(header->biClrUsed, 0u);
        // No colour table: the pixels follow the header.
        EXPECT_EQ(dib.GetColourCount(), 0u);
        EXPECT_EQ(dib.GetPixels(), reinterpret_cast<const uint8_t*>(header) + 40);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ExpectPixel(dib, x, c.height - 1 - y, c.pixels[size_t(y) * c.width + x]);
        // The padding bytes stay zero.
        const int rowBytes = 3 * c.width + c.width % 4;
        for (int y = 0; y < c.height; ++y)
            for (int b = 3 * c.width; b < rowBytes; ++b)
                EXPECT_EQ(dib.GetPixels()[y * rowBytes + b], 0);
    }
}

TEST(JpegDib, GreyPicturesComeAsThreeChannels) {
    const std::vector<uint8_t> jpeg = EncodeGreyJpeg(3, 2, 128);
    CDib dib;
    ASSERT_TRUE(LoadJpeg(jpeg.data(), jpeg.size(), dib));
    EXPECT_EQ(dib.GetHeader()->biBitCount, 24);
    EXPECT_EQ(dib.GetImageSize(), 2u * 12u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ExpectPixel(dib, x, y, kGrey);
}

// Loads a good picture, then the bytes: false, and the bitmap still holds
// the good picture.
void ExpectRefusedKeepingPicture(const std::vector<uint8_t>& bytes, size_t size) {
    const std::vector<uint8_t> good = EncodeJpeg(5, 3, kBlue);
    CDib dib;
    ASSERT_TRUE(LoadJpeg(good.data(), good.size(), dib));
    const BITMAPINFOHEADER* header = dib.GetHeader();
    EXPECT_FALSE(LoadJpeg(bytes.data(), size, dib));
    EXPECT_EQ(dib.GetHeader(), header);
    EXPECT_EQ(dib.GetSize(), CSize(5, 3));
    EXPECT_EQ(dib.GetImageSize(), 3u * 16u);
    ExpectPixel(dib, 4, 2, kBlue);
    EXPECT_EQ(DecodeJpegToDib(bytes.data(), size), nullptr);
}

TEST(JpegDib, DamagedOrOversizedPicturesGiveNoPictureAndKeepTheOldOne) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, kRed);
    std::vector<uint8_t> garbage(200);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    // A JPEG start, then noise.
    std::vector<uint8_t> startThenNoise = garbage;
    startThenNoise[0] = 0xFF;
    startThenNoise[1] = 0xD8;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t size;
    };
    const std::vector<Case> cases = {
        {"size 0", jpeg, 0},
        {"cut in the header", jpeg, 20},
        {"cut in the pixels", jpeg, jpeg.size() - 40},
        {"no end marker", jpeg, jpeg.size() - 2},
        {"garbage", garbage, garbage.size()},
        {"start then noise", startThenNoise, startThenNoise.size()},
        {"60000 x 60000", WithFrameSize(jpeg, 60000, 60000), jpeg.size()},
        {"one side too wide", WithFrameSize(jpeg, int(kMaxJpegSide) + 1, 1), jpeg.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefusedKeepingPicture(c.bytes, c.size);
    }
}

TEST(JpegDib, SizeLimitsHoldForRealPictures) {
    // The widest picture allowed decodes; one pixel wider does not.
    const std::vector<uint8_t> widest = EncodeJpeg(int(kMaxJpegSide), 1, kWhite);
    CDib dib;
    ASSERT_TRUE(LoadJpeg(widest.data(), widest.size(), dib));
    EXPECT_EQ(dib.GetSize(), CSize(int(kMaxJpegSide), 1));
    const std::vector<uint8_t> wider = EncodeJpeg(int(kMaxJpegSide) + 1, 1, kWhite);
    EXPECT_EQ(DecodeJpegToDib(wider.data(), wider.size()), nullptr);
    // Sides within their limit, but more pixels than allowed.
    const int side = 4097;
    static_assert(int64_t{4097} * 4097 > kMaxJpegPixels);
    const std::vector<uint8_t> many = EncodeJpeg(side, side, kWhite);
    EXPECT_EQ(DecodeJpegToDib(many.data(), many.size()), nullptr);
}

// A heap block of an 8-bit bitmap: header, colour table of 256 grey
// entries, rows of width bytes rounded up to 4.
BITMAPINFOHEADER* NewEightBitBitmap(int width, int height, DWORD coloursUsed) {
    const size_t colours = coloursUsed ? coloursUsed : 256;
    const size_t rowBytes = (size_t(width) + 3) / 4 * 4;
    auto* block = new uint8_t[40 + colours * 4 + rowBytes * height]();
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 8;
    header.biClrUsed = coloursUsed;
    std::memcpy(block, &header, sizeof header);
    for (size_t i = 0; i < colours; ++i) {
        RGBQUAD q{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
        std::memcpy(block + 40 + i * 4, &q, 4);
    }
    return reinterpret_cast<BITMAPINFOHEADER*>(block);
}

TEST(Dib, AttachLaysOutColourTableAndPixels) {
    CDib dib;
    BITMAPINFOHEADER* header = NewEightBitBitmap(5, 3, 0);
    ASSERT_TRUE(dib.Attach(header, true));
    EXPECT_EQ(dib.GetOwnership(), CDib::EOwnership::Heap);
    EXPECT_EQ(dib.GetColourCount(), 256u);
    EXPECT_EQ(dib.GetPixels(), reinterpret_cast<const uint8_t*>(header) + 40 + 1024);
    // Rows of 5 bytes padded to 8.
    EXPECT_EQ(dib.GetImageSize(), 24u);
    ASSERT_NE(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), 256);
    EXPECT_EQ(dib.GetPalette()->GetEntries()[7].peRed, 248);
    EXPECT_EQ(dib.GetPalette()->GetEntries()[7].peBlue, 7);
    EXPECT_FALSE(dib.CreateHalftonePalette(nullptr));

    // A colours-used count shortens the table.
    BITMAPINFOHEADER* small = NewEightBitBitmap(4, 2, 10);
    ASSERT_TRUE(dib.Attach(small, true));
    EXPECT_EQ(dib.GetColourCount(), 10u);
    EXPECT_EQ(dib.GetPixels(), reinterpret_cast<const uint8_t*>(small) + 40 + 40);
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), 10);

    // A 24-bit bitmap has no colour table: the halftone palette instead.
    const std::vector<uint8_t> jpeg = EncodeJpeg(2, 2, kRed);
    ASSERT_TRUE(LoadJpeg(jpeg.data(), jpeg.size(), dib));
    EXPECT_EQ(dib.GetPalette(), nullptr);
    EXPECT_FALSE(dib.CreatePalette());
    EXPECT_TRUE(dib.CreateHalftonePalette(nullptr));
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), 256);

    // Not a 40-byte header: refused, empty.
    BITMAPINFOHEADER* other = NewEightBitBitmap(2, 2, 0);
    other->biSize = 12;
    EXPECT_FALSE(dib.Attach(other, true));
    EXPECT_EQ(dib.GetHeader(), nullptr);
    EXPECT_EQ(dib.GetSize(), CSize(0, 0));
    EXPECT_EQ(dib.GetImageSize(), 0u);
}

TEST(Dib, NotOwnedBlocksStayTheCallers) {
    BITMAPINFOHEADER* header = NewEightBitBitmap(2, 2, 0);
    {
        CDib dib;
        ASSERT_TRUE(dib.Attach(header, false));
        EXPECT_EQ(dib.GetOwnership(), CDib::EOwnership::None);
        dib.Clear();
        EXPECT_EQ(dib.GetHeader(), nullptr);
        EXPECT_EQ(dib.GetPalette(), nullptr);
        ASSERT_TRUE(dib.Attach(header, false));
    }
    // Still the caller's (the sanitizers see a double free otherwise).
    EXPECT_EQ(header->biWidth, 2);
    delete[] reinterpret_cast<uint8_t*>(header);
}

} // namespace
