//-----------------------------------------------------------------------------
// Helpers the project's drawing objects share: text centred on a point
// whichever way logical y runs, and the handles that sit one per luminaire
// placement.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

#include "drawing/draw_obj.h"

// The colour on colour devices, black on those of two colours or fewer.
COLORREF DeviceColor(CDC* dc, COLORREF color);

// Writes the text centred on the logical point with the selected font:
// horizontally, and by half its height whether logical y runs up or down.
void DrawCentredText(CDC* dc, CPoint at, const std::string& text);

// Selects a font of the character height (logical units) and weight in
// "Arial" for as long as the object lives, with the text colour and a
// transparent background; all three come back at its end.
class CSelectedTextFont {
public:
    CSelectedTextFont(CDC* dc, int height, int weight, COLORREF color);
    CSelectedTextFont(const CSelectedTextFont&) = delete;
    CSelectedTextFont& operator=(const CSelectedTextFont&) = delete;
    ~CSelectedTextFont();

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_oldFont;
    COLORREF m_oldColor;
    int m_oldMode;
};

// The handles of an object with one handle per placement: a selected
// object without handles gets `count` of them; every handle whose position
// is known (position returns true) is placed and drawn where `visible`
// allows; an unselected object then loses them.
void UpdatePlacementHandles(CDrawObj& owner, int count, CDC* dc,
                            const std::function<bool(int, CPoint&)>& position);
