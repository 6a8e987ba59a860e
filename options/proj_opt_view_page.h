//-----------------------------------------------------------------------------
// The 2-D and 3-D view pages of the project options: check boxes of what
// the project's views show. A box that stands for two switches is checked
// when either is set and sets both when the page is left.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_property_page.h"
#include "options/page_buttons.h"
#include "options/proj_opt_services.h"

class CCalcPresSettings;

// The control ids of one of the two pages, in the order of the contents:
// luminaires, luminaire code, luminaire legend, aiming arrows, observers,
// obstacles, grids, fields, drawings, working plane; then the group box.
struct ProjOptViewControls {
    int boxes[10];
    int group;
};

class CProjOptViewPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CProjOptViewPage)
public:
    BOOL OnInitDialog() override;
    // Never refuses.
    BOOL OnKillActive() override;

protected:
    CProjOptViewPage(UINT templateId, int captionNumber, const ProjOptViewControls& controls,
                     CCalcPresSettings* settings, const ProjOptEdition& edition);
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPageButtons m_buttons;
    const ProjOptViewControls& m_controls;
    CCalcPresSettings* m_settings;
    ProjOptEdition m_edition;
};

class CProjOpt2DViewPage : public CProjOptViewPage {
    DECLARE_DYNAMIC(CProjOpt2DViewPage)
public:
    CProjOpt2DViewPage(CCalcPresSettings* settings, const ProjOptEdition& edition);
};

class CProjOpt3DViewPage : public CProjOptViewPage {
    DECLARE_DYNAMIC(CProjOpt3DViewPage)
public:
    CProjOpt3DViewPage(CCalcPresSettings* settings, const ProjOptEdition& edition);
};
