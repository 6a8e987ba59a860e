//-----------------------------------------------------------------------------
// The quality figures page of the luminaire details sheet: light output
// ratios, the CIE flux code and the road maxima Imax70..Imax90, all
// read-only; in edit mode Calculate recomputes the flux code of the type's
// data set.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "photometry/lum_type.h"

class CLumQualityFigPage : public COrvPropertyPage {
public:
    static constexpr int kCalculate = 7106;

    CLumQualityFigPage(CLumType* type, int mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the figures the data set has; the others keep their text.
    void Refresh();

    CLumType* m_type;
    int m_mode;
    COrvTxtEdit m_name;
    COrvNumEdit m_upward, m_downward, m_total, m_lengthwise, m_crosswise;
    COrvNumEdit m_cie[5];
    COrvNumEdit m_imax[4];
};
