//-----------------------------------------------------------------------------
// Bitmaps for memory device contexts and the program's pictures: bitmaps
// and icons by name from resources/bitmaps/ (PNG files), and the cursors.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "platform/backend/dc.h"

struct BITMAP {
    int bmWidth = 0;
    int bmHeight = 0;
};

class CBitmap : public CGdiObject {
public:
    struct Impl;
    CBitmap();
    ~CBitmap() override;
    // A bitmap of w x h device pixels for a DC like dc, white.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The picture resources/bitmaps/<name>.png; FALSE when there is none.
    BOOL LoadBitmap(const char* name);
    int GetBitmap(BITMAP* info) const;
    BOOL DeleteObject() override;
    std::unique_ptr<Impl> m_impl;
};

// The icon resources/bitmaps/icon_<id>.png; null when there is none. Icons
// live for the whole run.
HICON LoadIconResource(UINT id);
// The bitmap resource resources/bitmaps/area_<id>.bmp as a packed bitmap
// (header, colour table, rows), which lives for the whole run; null when
// there is none or the file is not an uncompressed bitmap whose rows it
// holds whole.
const BITMAPINFOHEADER* LoadDibResource(UINT id);
// The cursor resource: 1917 is the hand over links; null for others.
HCURSOR LoadCursorResource(UINT id);
// Shows the cursor over the window under the mouse (null: the arrow);
// returns the one set before.
HCURSOR SetCursor(HCURSOR cursor);
