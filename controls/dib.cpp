//-----------------------------------------------------------------------------
// CDib.
//-----------------------------------------------------------------------------
#include "controls/dib.h"

#include <vector>

void CDib::Clear() {
    // Has to come before m_header is reset, as the header pointer is also the start of the heap
    // buffer. A block is released by its own pointer, and unowned memory stays with the caller.
    if (m_ownership == EOwnership::Heap)
        delete[] reinterpret_cast<uint8_t*>(m_header);
    m_block.reset();
    m_palette.reset();
    m_colourTable = nullptr;
    m_pixels = nullptr;
    m_header = nullptr;
    m_ownership = EOwnership::None;
    m_imageSize = 0;
    m_colourCount = 0;
}

bool CDib::Attach(BITMAPINFOHEADER* header, bool owned, std::unique_ptr<CDibBlock> block) {
    Clear();
    m_header = header;
    // Decided before the move in the next statement, which empties block; afterwards a block would
    // be mistaken for a heap buffer.
    m_ownership = !owned ? EOwnership::None : block ? EOwnership::Block : EOwnership::Heap;
    m_block = owned ? std::move(block) : nullptr;
    // Ownership is already recorded here, so the Clear of a refused header also frees an owned
    // buffer. Size 40 matters because the colour table is taken to start at byte 40.
    if (!header || header->biSize != 40) {
        Clear();
        return false;
    }
    if (header->biSizeImage != 0) {
        m_imageSize = header->biSizeImage;
    } else {
        // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
        // = 4 words, 16 bytes. The 64-bit type keeps the product from overflowing.
        const int64_t rowBytes = (int64_t{header->biBitCount} * header->biWidth + 31) / 32 * 4;
        // A negative height marks an image stored top row first; the number of rows is its
        // magnitude.
        const int64_t rows = header->biHeight < 0 ? -int64_t{header->biHeight} : header->biHeight;
        m_imageSize = static_cast<uint32_t>(rowBytes * rows);
    }
    // A count of 0 in the header stands for the full table of the bit depth, and for no table
    // above 8 bits.
    if (header->biClrUsed != 0) {
        m_colourCount = header->biClrUsed;
    } else {
        switch (header->biBitCount) {
        case 1:
            m_colourCount = 2;
            break;
        case 4:
            m_colourCount = 16;
            break;
        case 8:
            m_colourCount = 256;
            break;
        default:
            m_colourCount = 0;
            break;
        }
    }
    auto* bytes = reinterpret_cast<uint8_t*>(header);
    m_colourTable = reinterpret_cast<RGBQUAD*>(bytes + 40);
    // Pixels follow the table of four-byte entries: with 256 colours they start at 40 + 1024 =
    // 1064.
    m_pixels = bytes + 40 + size_t{m_colourCount} * 4;
    // The result is not needed: an image without a palette still counts as attached.
    CreatePalette();
    return true;
}

CSize CDib::GetSize() const {
    // The height keeps its sign, so it is negative for a top-down image.
    return m_header ? CSize(m_header->biWidth, m_header->biHeight) : CSize(0, 0);
}

bool CDib::CreatePalette() {
    if (m_colourCount == 0 || !m_colourTable)
        return false;
    // The logical palette with its entries behind it.
    std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + size_t{m_colourCount} * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
    // The version number Windows expects in a logical palette.
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(m_colourCount);
    PALETTEENTRY* entries = logical->palPalEntry;
    // Copied by member, since the colour table stores blue first and the palette entry red first.
    for (uint32_t i = 0; i < m_colourCount; ++i)
        entries[i] = {m_colourTable[i].rgbRed, m_colourTable[i].rgbGreen, m_colourTable[i].rgbBlue,
                      0};
    auto palette = std::make_unique<CPalette>();
    // On failure the palette held so far stays in place.
    if (!palette->CreatePalette(logical))
        return false;
    m_palette = std::move(palette);
    return true;
}

bool CDib::CreateHalftonePalette(CDC* dc) {
    // Only for images without a colour table; the others get their palette from that table.
    if (m_colourCount != 0)
        return false;
    auto palette = std::make_unique<CPalette>();
    palette->CreateHalftonePalette(dc);
    m_palette = std::move(palette);
    return true;
}

UINT CDib::SelectPalette(CDC* dc, bool background) {
    if (!m_palette || !dc)
        return 0;
    // The palette stays owned by this object, so it must not be replaced or cleared while dc still
    // has it selected.
    dc->SelectPalette(m_palette.get(), background ? TRUE : FALSE);
    return dc->RealizePalette();
}

bool CDib::Draw(CDC* dc, int x, int y, int width, int height) {
    if (!m_header || !dc)
        return false;
    if (m_palette)
        SelectPalette(dc, true);
    // Shrinking drops surplus rows and columns instead of combining their colours.
    dc->SetStretchBltMode(COLORONCOLOR);
    // The source height must be positive; the header passed along still tells the row order by its
    // sign.
    const int rows = m_header->biHeight < 0 ? -m_header->biHeight : m_header->biHeight;
    dc->StretchDIBits(x, y, width, height, 0, 0, m_header->biWidth, rows, m_pixels,
                      reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS, SRCCOPY);
    return true;
}
