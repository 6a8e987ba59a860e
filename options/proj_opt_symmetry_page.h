//-----------------------------------------------------------------------------
// The symmetry page of the project options: the symmetry new luminaires
// get, its origin, and a picture of where the mirrored copies stand. The
// page draws the picture straight into the picture control's window.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "options/page_buttons.h"

class CDC;
class CProjOpt;

// The fill of the squares that stand for the luminaire and its copies.
constexpr COLORREF kSymmetrySquareColor = RGB(255, 255, 128);

// Draws the picture of the symmetry type (0 none, 1 X, 2 Y, 3 XY) into the
// rectangle: axes, their names and one square per luminaire.
void DrawSymmetryPicture(CDC& dc, const CRect& rect, int16_t type);

class CProjOptSymmetryPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjOptSymmetryPage)
public:
    explicit CProjOptSymmetryPage(CProjOpt* options);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

private:
    CPageButtons m_buttons;
    // Into the picture control's own window.
    void DrawPicture();

    CProjOpt* m_options;
    COrvNumEdit m_originX;
    COrvNumEdit m_originY;
};
