//-----------------------------------------------------------------------------
// The view of the project document's frames: it knows its kind (1 and 2 the
// project's 2-D and 3-D views, 3 to 7 the result views) and, for a result
// view, the calculation it shows. The document counts, closes and repaints
// its views by these two.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/view.h"

class CCalc;

// View kinds.
constexpr int kViewProject2D = 1;
constexpr int kViewProject3D = 2;
constexpr int kViewIsoContours = 3;
constexpr int kViewFilledIsoContours = 4;
constexpr int kViewMountainPlot = 5;
constexpr int kViewGraphicalTable = 6;
constexpr int kViewTextualTable = 7;

class CProjectView : public CView {
    DECLARE_DYNCREATE(CProjectView)
public:
    int GetViewKind() const { return m_viewKind; }
    // Views that draw set up their projection for the kind as well.
    virtual void SetViewKind(int kind) { m_viewKind = kind; }
    CCalc* GetCalc() const { return m_calc; }
    void SetCalc(CCalc* calc) { m_calc = calc; }
    // Kinds 3 to 7.
    bool IsResultView() const {
        return m_viewKind >= kViewIsoContours && m_viewKind <= kViewTextualTable;
    }
    bool IsProjectView() const {
        return m_viewKind == kViewProject2D || m_viewKind == kViewProject3D;
    }

    void OnDraw(CDC* dc) override;

private:
    int m_viewKind = kViewProject2D;
    CCalc* m_calc = nullptr;
};
