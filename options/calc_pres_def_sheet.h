//-----------------------------------------------------------------------------
// The calculation presentation defaults sheet: the presentation forms and
// the presentation options new calculations start with. The pages keep
// what they edit (the view settings on the sheet's working copy); OK leaves
// the active page and writes everything back into the defaults record;
// Cancel writes nothing.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_sheet.h"
#include "model/calc_pres_settings.h"
#include "options/proj_opt_services.h"

class CCalcPresDefGeneralPage;
class CCalcPresDefIsoValuePage;
class CCalcPresDefPresFormsPage;
class CCalcPresDefQualityFigPage;
class CDefSettings;
class CProjOpt2DScalingPage;

class CCalcPresDefSheet : public COrvPropertySheet {
    DECLARE_DYNAMIC(CCalcPresDefSheet)
public:
    // An explicit iso-value count above 20 in the record is set to 0 at
    // once, even when the sheet is cancelled later.
    CCalcPresDefSheet(int captionNumber, CDefSettings* defaults, const CalcPresEdition& edition,
                      const OptionsServices& services);
    ~CCalcPresDefSheet() override;

    BOOL OnInitDialog() override;

    virtual CDefSettings* GetDefaults() { return m_defaults; }
    // Works on a copy of the record from now on: the sheet owns the copy
    // and frees it, never a record it was given.
    virtual void SetDefaults(const CDefSettings& defaults);
    // Leaves the active page, then writes the pages' values back.
    virtual void OnOK();

    CCalcPresSettings& GetWorkingSettings() { return m_settings; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The pages' values from the record.
    void LoadPages();

    CDefSettings* m_defaults;
    std::unique_ptr<CDefSettings> m_ownedDefaults;
    int m_captionNumber;
    CCalcPresSettings m_settings;
    std::unique_ptr<CCalcPresDefPresFormsPage> m_forms;
    std::unique_ptr<CCalcPresDefGeneralPage> m_general;
    std::unique_ptr<CProjOpt2DScalingPage> m_scaling;
    std::unique_ptr<CCalcPresDefQualityFigPage> m_quality;
    std::unique_ptr<CCalcPresDefIsoValuePage> m_isoValues;
};
