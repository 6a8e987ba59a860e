//-----------------------------------------------------------------------------
// The general page of the calculation presentation defaults: what a result
// view shows (on the sheet's copy of the view settings), the fill colour
// legend and whether iso contours follow a density or explicit values.
// Boxes the edition hides are read back all the same, unchanged.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "controls/orv_property_page.h"
#include "options/page_buttons.h"
#include "options/proj_opt_services.h"

class CCalcPresSettings;

class CCalcPresDefGeneralPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CCalcPresDefGeneralPage)
public:
    CCalcPresDefGeneralPage(CCalcPresSettings* settings, const CalcPresEdition& edition,
                            int16_t colorLegend, int16_t isoMode);

    void Load(int16_t colorLegend, int16_t isoMode);
    int16_t GetColorLegend() const { return m_colorLegend; }
    int16_t GetIsoMode() const { return m_isoMode; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPageButtons m_buttons;
    CCalcPresSettings* m_settings;
    CalcPresEdition m_edition;
    int16_t m_colorLegend = 1;
    int16_t m_isoMode = 0;
};
