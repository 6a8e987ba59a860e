//-----------------------------------------------------------------------------
// A device-independent bitmap held as one packed block (40-byte header,
// colour table, rows bottom-up padded to 4 bytes) with an optional palette,
// drawn stretched into a rectangle. The product pictures of the luminaire
// database and the application-area pictograms are shown through it, in
// dialogs and in the report alike.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/object.h"

// A packed bitmap block handed from one owner to the next (the decoder's
// result, which a CDib then owns).
using CDibBlock = std::vector<uint8_t>;

class CDib : public CObject {
public:
    // Who frees the header block.
    enum class EOwnership { None = 0, Heap = 1, Block = 2 };

    CDib() = default;
    ~CDib() override { Clear(); }
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Frees what the bitmap owns and the palette; every field is reset.
    void Clear();
    // Clears, then adopts the packed bitmap at header. Not owned when owned
    // is false; owned as a block when one is given (header must point into
    // it); otherwise a heap block made with new uint8_t[] and freed with
    // delete[]. False, leaving the bitmap empty, when the header is not a
    // 40-byte header. Ownership passes even then.
    bool Attach(BITMAPINFOHEADER* header, bool owned, std::unique_ptr<CDibBlock> block = nullptr);
    // (width, height) of the header; (0, 0) when empty.
    CSize GetSize() const;
    // A palette of the colour table's entries; false without a colour table.
    bool CreatePalette();
    // The halftone palette for the context; false when there is a colour table.
    bool CreateHalftonePalette(CDC* dc);
    // Selects and realises the palette: the entries realised, 0 without one.
    UINT SelectPalette(CDC* dc, bool background);
    // The whole image stretched onto (x, y, width, height), dropping rows
    // and columns; false when empty.
    bool Draw(CDC* dc, int x, int y, int width, int height);

    // Bytes of pixel data; above 0 when a picture is present.
    uint32_t GetImageSize() const { return m_imageSize; }
    uint32_t GetColourCount() const { return m_colourCount; }
    const BITMAPINFOHEADER* GetHeader() const { return m_header; }
    const RGBQUAD* GetColourTable() const { return m_colourTable; }
    const uint8_t* GetPixels() const { return m_pixels; }
    EOwnership GetOwnership() const { return m_ownership; }
    const CPalette* GetPalette() const { return m_palette.get(); }

private:
    RGBQUAD* m_colourTable = nullptr;
    uint8_t* m_pixels = nullptr;
    BITMAPINFOHEADER* m_header = nullptr;
    std::unique_ptr<CDibBlock> m_block;
    EOwnership m_ownership = EOwnership::None;
    uint32_t m_imageSize = 0;
    uint32_t m_colourCount = 0;
    std::unique_ptr<CPalette> m_palette;
};
