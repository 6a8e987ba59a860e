//-----------------------------------------------------------------------------
// Packed device-independent bitmaps stretched onto a device context, the
// stretch mode, and palettes, which on these true-colour devices are only
// recorded.
//-----------------------------------------------------------------------------
#include <QImage>

#include <cstdint>
#include <utility>

#include "platform/backend/dc.h"
#include "platform/qt/dc_impl.h"

using orv::backend::PainterDc;

namespace {

// Rows and pixels per row beyond which a bitmap is not drawn: far above
// any picture the program shows, and small enough that every size below
// fits a 32-bit image.
constexpr int64_t kMaxDibSide = 32768;

// The entries of the colour table a bitmap of that many bits uses.
int64_t ColourTableSize(const BITMAPINFOHEADER& header) {
    // Deeper bitmaps hold their colours in the pixels themselves.
    if (header.biBitCount > 8)
        return 0;
    const int64_t full = int64_t{1} << header.biBitCount;
    // With 4 bits the full table has 16 entries: biClrUsed 10 gives 10, while 0 or 20 gives 16.
    return header.biClrUsed != 0 && header.biClrUsed < full ? header.biClrUsed : full;
}

// The bitmap as a top-down image; null when it is not one this system draws.
QImage DibImage(const void* bits, const BITMAPINFO* info) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int bitCount = header.biBitCount;
    // Only the plain 40-byte header with uncompressed pixels is taken.
    if (header.biSize != 40 || header.biCompression != BI_RGB ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return {};
    const int64_t width = header.biWidth;
    // A negative height marks a top-down bitmap. It is widened before the sign changes, because
    // the lowest 32-bit value has no positive counterpart in 32 bits.
    const int64_t rows = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
    if (width <= 0 || rows <= 0 || width > kMaxDibSide || rows > kMaxDibSide)
        return {};
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which take 16
    // bytes. The caller's bits must hold rows times this many bytes.
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const int64_t colours = ColourTableSize(header);
    const RGBQUAD* table = info->bmiColors;
    const auto* pixels = static_cast<const uint8_t*>(bits);
    QImage image(static_cast<int>(width), static_cast<int>(rows), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int64_t r = 0; r < rows; ++r) {
        // A bottom-up bitmap stores its last row first, so output row 0 reads stored row rows - 1.
        const uint8_t* row = pixels + (header.biHeight < 0 ? r : rows - 1 - r) * rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(r)));
        for (int64_t c = 0; c < width; ++c) {
            if (bitCount >= 24) {
                const uint8_t* p = row + c * (bitCount / 8);
                // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
                out[c] = qRgb(p[2], p[1], p[0]);
                continue;
            }
            const int64_t bit = c * bitCount;
            // The leftmost pixel sits in the highest bits. With 4 bits, pixel 3 starts at bit 12:
            // byte 1, shift 0, the low half.
            const int shift = 8 - bitCount - static_cast<int>(bit % 8);
            const int64_t index = (row[bit / 8] >> shift) & ((1 << bitCount) - 1);
            // A pixel may name a colour beyond a shortened table; it turns black instead of
            // reading past the table's end.
            if (index >= colours) {
                out[c] = qRgb(0, 0, 0);
                continue;
            }
            const RGBQUAD& q = table[index];
            out[c] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    return image;
}

} // namespace

// Returns the number of source rows drawn, after clipping to the bitmap, or 0 when nothing was
// drawn.
int PainterDc::StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                             const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!bits || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY || w == 0 || h == 0 ||
        sw <= 0 || sh <= 0)
        return 0;
    const QImage image = DibImage(bits, info);
    if (image.isNull())
        return 0;
    // A bottom-up bitmap counts source rows from its bottom.
    const int top = info->bmiHeader.biHeight < 0 ? sy : image.height() - sy - sh;
    // With 100 rows, sy 10 and sh 20, a bottom-up bitmap gives top 70, a top-down one 10.
    const QRect from = QRect(sx, top, sw, sh).intersected(image.rect());
    if (from.isEmpty())
        return 0;
    const QRect to = this->DeviceRect(CRect(x, y, x + w, y + h));
    this->PrepareCopy();
    QPainter& painter = *this->painter;
    // Prepare does not set render hints, so the old one is kept and put back; otherwise smoothing
    // would leak into later drawing.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, this->s.stretchMode == HALFTONE);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, image, from);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return from.height();
}

int PainterDc::SetStretchBltMode(int mode) {
    // A mode out of range is refused with 0 and the current one stays.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(this->s.stretchMode, mode);
}

int PainterDc::GetStretchBltMode() const {
    return this->s.stretchMode;
}

// Only the pointer is kept, here and in the saved states, so the palette must outlive its
// selection: RealizePalette reads through it.
CPalette* PainterDc::SelectPalette(CPalette* palette) {
    return std::exchange(this->s.palette, palette);
}

// Reports the entry count and changes no colour on the device; 0 without a palette.
UINT PainterDc::RealizePalette() {
    return this->s.palette ? static_cast<UINT>(this->s.palette->GetEntryCount()) : 0;
}

//-----------------------------------------------------------------------------
// CPalette
//-----------------------------------------------------------------------------

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    // A refused palette leaves the entries held before untouched.
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0)
        return FALSE;
    const PALETTEENTRY* entries = palette->palPalEntry;
    // The entries are copied, so the caller may free its LOGPALETTE afterwards.
    m_entries.assign(entries, entries + palette->palNumEntries);
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC*) {
    // The 216 colours of a 6 x 6 x 6 cube, then 40 greys between them.
    m_entries.clear();
    m_entries.reserve(256);
    // Steps of 51 run from 0 to 255. Blue changes fastest, so a colour's index is 36 r + 6 g + b.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                m_entries.push_back({static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                     static_cast<BYTE>(b * 51), 0});
    for (int i = 0; i < 40; ++i) {
        // Runs from 6 (255 / 41) to 248 (10200 / 41), so black and white, already in the cube, are
        // not repeated.
        const auto grey = static_cast<BYTE>((i + 1) * 255 / 41);
        m_entries.push_back({grey, grey, grey, 0});
    }
    return TRUE;
}

// TRUE only when there were entries to drop; a second call returns FALSE.
BOOL CPalette::DeleteObject() {
    const bool had = !m_entries.empty();
    m_entries.clear();
    return had ? TRUE : FALSE;
}
