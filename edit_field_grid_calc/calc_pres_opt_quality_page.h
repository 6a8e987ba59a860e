//-----------------------------------------------------------------------------
// The presentation options' quality figures page: which statistics are
// reported for the calculation, and for a road luminance calculation also
// the threshold increment, the glare control mark and the lengthwise
// uniformity (none, the worst lane or all lanes).
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <string>

#include "edit_field_grid_calc/calc_pres_opt_page.h"
#include "model/calc_pres_opt.h"

class CCalcPresOptQualityFigPage : public CCalcPresOptPage {
    DECLARE_DYNAMIC(CCalcPresOptQualityFigPage)
public:
    static constexpr UINT kTemplateId = 2005;
    static constexpr int kCheckCount = 7;
    // Average, minimum, maximum, minimum/average, minimum/maximum,
    // threshold increment, glare control mark.
    static constexpr std::array<int, kCheckCount> kCheckIds = {2066, 2070, 2069, 2071,
                                                               2072, 2073, 2068};
    // Lengthwise uniformity none, worst, all.
    static constexpr std::array<int, 3> kLengthwiseIds = {2078, 2079, 2077};
    static constexpr int kLengthwiseGroupId = 2076;

    CCalcPresOptQualityFigPage(std::string name, const CCalcPresQualityFig& figures, bool road);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    const CCalcPresQualityFig& GetFigures() const { return m_figures; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CCalcPresQualityFig m_figures;
    bool m_road;
    std::array<CButton, kCheckCount> m_checks;
    std::array<CButton, 3> m_lengthwise;
};
