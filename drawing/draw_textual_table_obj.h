//-----------------------------------------------------------------------------
// The values of a calculation in a table window covering the view: one
// column per point along AB (or AC when swapped), headed by the positions
// along the axes; the object itself draws nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_spread_sheet.h"
#include "drawing/draw_obj.h"

class CCalc;
class CWnd;

// The zoom levels of the table.
constexpr int kTableZoomMin = -2;
constexpr int kTableZoomMax = 6;
// Numeric-keypad plus and minus.
constexpr UINT kKeyZoomIn = 107;
constexpr UINT kKeyZoomOut = 109;

class CDrawTextualTableObj : public CDrawObj {
public:
    CDrawTextualTableObj(CCalc* calc, CWnd* view);
    ~CDrawTextualTableObj() override;

    int GetType() const override { return kDrawTextualTable; }
    void Draw(CDC*, CViewProjection*) override {}
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}

    // Fills the table; swap non-zero puts the points along AC in the
    // columns.
    void Fill(int swap);
    // 0 when the key changed the zoom level (applied by the next Fill).
    int HandleKey(UINT key);
    // Covers the view's whole client area.
    void SizeToView();
    void CopyToClipboard();

    int GetZoom() const { return m_zoom; }
    COrvSpreadSheet& GetSheet() { return *m_sheet; }

private:
    // A new table for the given counts of value columns and rows (the
    // sizes of a table set up again would grow from its own header's).
    void SetUpSheet(int cols, int rows);

    std::unique_ptr<COrvSpreadSheet> m_sheet;
    CWnd* m_view;
    int m_zoom = 0;
    CCalc* m_calc;
    // Value columns the table is set up for.
    int m_cols = 0;
    // Whether the numbers are shown red (results not valid).
    bool m_red = false;
};
