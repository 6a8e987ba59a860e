//-----------------------------------------------------------------------------
// The two metre axes of a mountain plot: one step outside the result grid,
// along its A-B side and along the side from B to D, with ticks and values
// at a step chosen from the grid's size.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <string>

#include "drawing/draw_obj.h"

class CCalc;

class CDrawAxesObj : public CDrawObj {
public:
    // The calculation stays the caller's; the axes are computed at once.
    CDrawAxesObj(CCalc* calc, int includeInFit, COLORREF color);
    int GetType() const override { return kDrawAxes; }
    void Draw(CDC* dc, CViewProjection* proj) override;
    void GetExtent3D(CVector3D& first, CVector3D& second, CViewProjection* proj) override;
    void GetExtent2D(CRect& extent, CViewProjection* proj) override;
    void OnSelectionChanged(CDC*, CViewProjection*) override {}

    // Recomputes ends, directions, step, titles and start values from the
    // calculation's effective result-grid corners.
    void Setup();

    float GetStep() const { return m_step; }
    int GetMediumInterval() const { return m_mediumInterval; }
    const CVector3D& GetStart(int axis) const { return axis == 0 ? m_start1 : m_start2; }
    const CVector3D& GetEnd(int axis) const { return axis == 0 ? m_end1 : m_end2; }
    float GetStartValue(int axis) const { return axis == 0 ? m_value1 : m_value2; }
    float GetSign(int axis) const { return axis == 0 ? m_sign1 : m_sign2; }
    const std::string& GetTitle(int axis) const { return axis == 0 ? m_title1 : m_title2; }

private:
    void DrawAxis(CDC* dc, CViewProjection* proj, int axis, int textHeight);
    // Both axes' ends moved 0.3 step outwards.
    std::array<CVector3D, 4> ExtentPoints() const;

    CVector3D m_start1, m_end1;
    CVector3D m_start2, m_end2;
    CVector3D m_dir1, m_dir2;
    float m_value1 = 0.0f;
    float m_value2 = 0.0f;
    float m_step = 1.0f;
    int m_mediumInterval = 5;
    float m_sign1 = 1.0f;
    float m_sign2 = 1.0f;
    std::string m_title1, m_title2;
    CCalc* m_calc;
};
