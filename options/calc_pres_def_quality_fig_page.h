//-----------------------------------------------------------------------------
// The quality figures page of the calculation presentation defaults: which
// quality figures a new calculation shows. The road figures (threshold
// increment, glare control mark, lengthwise uniformity) show only where the
// edition offers them; hidden, they are written back unchanged.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_property_page.h"
#include "model/calc_pres_opt.h"
#include "options/page_buttons.h"

class CCalcPresDefQualityFigPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CCalcPresDefQualityFigPage)
public:
    CCalcPresDefQualityFigPage(const CCalcPresQualityFig& figures, bool roadFigures);

    void Load(const CCalcPresQualityFig& figures) { m_figures = figures; }
    const CCalcPresQualityFig& GetFigures() const { return m_figures; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPageButtons m_buttons;
    CCalcPresQualityFig m_figures;
    bool m_roadFigures;
};
