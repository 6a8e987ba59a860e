//-----------------------------------------------------------------------------
// The general page of the project options: calculation switches, the
// maintenance factor (or its reciprocal), the grid standard, light
// regulation and, for the open project, the switching mode whose luminaires
// the views show. The defaults variant never shows or stores a mode.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_combo_box.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_property_page.h"
#include "options/page_buttons.h"
#include "options/proj_opt_services.h"

class CListSwiMod;
class CProjOpt;

class CProjOptGeneralPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjOptGeneralPage)
public:
    // modes: the project's switching modes.
    CProjOptGeneralPage(CProjOpt* options, const CListSwiMod* modes, const ProjOptEdition& edition,
                        const OptionsServices& services);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    CProjOptGeneralPage(CProjOpt* options, const ProjOptEdition& edition,
                        const OptionsServices& services);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The factor: its edit checked with messages, then stored.
    BOOL StoreFactor();
    // The three check boxes and the grid standard.
    void StoreSwitches();

    CProjOpt* m_options;

private:
    CPageButtons m_buttons;
    void ShowSwitchingModes();
    void StoreSwitchingMode();

    const CListSwiMod* m_modes;
    bool m_modeControls = false;
    ProjOptEdition m_edition;
    bool m_reciprocal = false;
    COrvNumEdit m_factor;
    COrvComboBox m_gridStandard;
    COrvComboBox m_modeNames;
};

class CProjOptDefGeneralPage : public CProjOptGeneralPage {
    DECLARE_DYNAMIC(CProjOptDefGeneralPage)
public:
    CProjOptDefGeneralPage(CProjOpt* options, const ProjOptEdition& edition,
                           const OptionsServices& services);

    // The factor first, then the switches; no switching mode.
    BOOL OnKillActive() override;
};
