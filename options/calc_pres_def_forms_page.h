//-----------------------------------------------------------------------------
// The presentation forms page of the calculation presentation defaults:
// the forms a new calculation's results open in (textual table, graphical
// table, iso contours, filled iso contours, mountain plot). The page keeps
// the five switches itself; the sheet writes them back on OK.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "controls/orv_property_page.h"
#include "options/page_buttons.h"

class CPresForms;

class CCalcPresDefPresFormsPage : public COrvPropertyPage {
    DECLARE_DYNAMIC(CCalcPresDefPresFormsPage)
public:
    explicit CCalcPresDefPresFormsPage(const CPresForms& forms);

    // Switches 1 to 5 of the forms; the included switch is not this page's.
    void Load(const CPresForms& forms);
    void Store(CPresForms& forms) const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPageButtons m_buttons;
    std::array<int16_t, 5> m_switches{};
};
