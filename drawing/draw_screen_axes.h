//-----------------------------------------------------------------------------
// The rulers at the left and bottom edges of 2-D screen views and dialog
// previews, graduated in world metres or in a grid's own axes, with a step
// chosen from the view's scale.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "drawing/draw_obj.h"

class CGrid;

class CDrawScreenAxesObj : public CDrawObj {
public:
    // The grid stays the caller's; gridFrame asks for rulers in its axes.
    CDrawScreenAxesObj(const CGrid* grid, COLORREF color, int gridFrame);
    int GetType() const override { return kDrawScreenAxes; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D&, CVector3D&, CViewProjection*) override {}
    void GetExtent2D(CRect&, CViewProjection*) override {}
    void OnSelectionChanged(CDC*, CViewProjection*) override {}

    // Places a ruler from p0 to p1: the first and last whole tenth step on
    // it, the step signed as the values run, the tenth-ticks to the first
    // full step, the first value and the title. False when the points lie
    // on no world axis and no grid axis that may be used.
    bool SetupRuler(const CVector3D& p0, const CVector3D& p1, CVector3D& start, CVector3D& end,
                    float& tenthStep, int& tickOffset, float& startValue, std::string& title);
    // Draws one ruler with its ticks along outward; inch in logical units.
    void DrawRuler(CDC* dc, CViewProjection* proj, float startValue, float tenthStep,
                   int tickOffset, const CVector3D& start, const CVector3D& end,
                   const CVector3D& direction, const CVector3D& outward, int inch,
                   const std::string& title);

    // Metres between labelled ticks at the last drawing; 0 while no ruler
    // could be drawn.
    float GetStep() const { return m_step; }
    int GetMediumInterval() const { return m_mediumInterval; }

private:
    int m_gridFrame;
    const CGrid* m_grid;
    float m_step = 0.0f;
    int m_mediumInterval = 5;
};
