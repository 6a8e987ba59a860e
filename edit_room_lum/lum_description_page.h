//-----------------------------------------------------------------------------
// The description page of the luminaire details sheet: the type's name and
// maintenance factors, the luminaire's names and the lamp. In edit mode the
// page checks its edits when it is left and stores them in the type; the
// name must stay unique in the project's list of types. The type's first
// flux factor is the lamp maintenance factor, its second the luminaire's.
// The data set's numbers (wattage, voltage, lamps, lamp flux) are held to
// the page's ranges only when typed: one a photometric file or the database
// gave, left as shown, is kept as it is.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "photometry/lum_type.h"

class CLumDescriptionPage : public COrvPropertyPage {
public:
    // reciprocal: maintenance factors are shown and entered as 1/factor.
    CLumDescriptionPage(CLumType* type, int mode, const CListLumType* types, bool reciprocal);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The edits checked when the page is left, in their order.
    bool ValidateEdits();
    void Store();

    CLumType* m_type;
    int m_mode;
    const CListLumType* m_types;
    bool m_reciprocal;
    CString m_startName;

    COrvTxtEdit m_name, m_housing, m_optic, m_code, m_brand, m_family, m_application;
    COrvTxtEdit m_lampName, m_colour, m_gear;
    COrvNumEdit m_lumFactor, m_lampFactor, m_wattage, m_voltage, m_nrLamps, m_flux;
    // The texts the data set's numbers opened with.
    CString m_shownWattage, m_shownVoltage, m_shownNrLamps, m_shownFlux;
};
