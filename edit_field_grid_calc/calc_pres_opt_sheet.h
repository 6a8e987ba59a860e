//-----------------------------------------------------------------------------
// The presentation options sheet of one calculation: the general, scaling,
// quality figures (not for a unified glare rating) and iso contour pages.
// The pages only collect values; OK writes them all into the calculation's
// presentation options at once and drops its traced iso lines when the
// iso contours they were traced for changed. Cancel writes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "edit_field_grid_calc/calc_pres_services.h"

class CCalc;
class CCalcPresOptGeneralPage;
class CCalcPresOptIsoValuePage;
class CCalcPresOptQualityFigPage;
class CCalcPresOptScalingPage;

class CCalcPresOptSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CCalcPresOptSheet)
public:
    CCalcPresOptSheet(int captionNumber, CCalc* calc, const CalcPresServices& services);
    ~CCalcPresOptSheet() override;
    CCalcPresOptSheet(const CCalcPresOptSheet&) = delete;
    CCalcPresOptSheet& operator=(const CCalcPresOptSheet&) = delete;

    BOOL OnInitDialog() override;
    // The commit: leaves the active page (a refusal keeps the sheet open),
    // writes every page's values into the calculation and ends with IDOK.
    virtual void OnOK();

    CCalcPresOptGeneralPage& GetGeneralPage() { return *m_general; }
    CCalcPresOptScalingPage& GetScalingPage() { return *m_scaling; }
    // Null for a unified glare rating.
    CCalcPresOptQualityFigPage* GetQualityFigPage() { return m_quality.get(); }
    CCalcPresOptIsoValuePage& GetIsoValuePage() { return *m_iso; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCalc* m_calc;
    int m_captionNumber;
    std::unique_ptr<CCalcPresOptGeneralPage> m_general;
    std::unique_ptr<CCalcPresOptScalingPage> m_scaling;
    std::unique_ptr<CCalcPresOptQualityFigPage> m_quality;
    std::unique_ptr<CCalcPresOptIsoValuePage> m_iso;
};
