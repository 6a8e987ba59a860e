//-----------------------------------------------------------------------------
// The contents page of the report setup defaults: the report components of
// new projects and the five presentation forms new calculations are
// printed in. The include switch of those forms is not shown and never
// changed here.
//-----------------------------------------------------------------------------
#pragma once

#include "platform/button.h"
#include "report/rep_component_list_page.h"

class CPresForms;

class CRepContentsDefPage : public CRepComponentListPage {
    DECLARE_DYNAMIC(CRepContentsDefPage)
public:
    static constexpr UINT kTemplateId = 8000;
    static constexpr int kExcludedList = 8158;
    static constexpr int kIncludedList = 8159;
    static constexpr int kAddButton = 8160;
    static constexpr int kRemoveButton = 8161;
    // Check boxes of switches 1 to 5 of the forms: textual table,
    // graphical table, iso contours, filled iso contours, mountain plot.
    static constexpr int kFormBoxes[5] = {8155, 8152, 8153, 8151, 8154};

    // The sheet's working forms; they outlive the page.
    CRepContentsDefPage(const RepSetupEdition& edition, CRepLayout* layout, CPresForms* forms);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CPresForms* m_forms;
    CButton m_formBoxes[5];
};
