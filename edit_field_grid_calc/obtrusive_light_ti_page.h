//-----------------------------------------------------------------------------
// The threshold increment page of the obtrusive light sheet: one row per
// threshold-increment calculation of the working list (observer, switching
// mode, the carriageway whose axis gives the direction of view, adaptation
// luminance and the TI). Every change recomputes the row at once.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"

class CListTICalculation;
class CProjData;

class CObtrusiveLightTIPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CObtrusiveLightTIPage)
public:
    static constexpr UINT kTemplateId = 15002;
    static constexpr int kGroupId = 15006;
    static constexpr int kTableId = 15007;
    static constexpr int kAddId = 15008;
    static constexpr int kDeleteId = 15009;

    CObtrusiveLightTIPage(CProjData* project, CListTICalculation* calcs);
    ~CObtrusiveLightTIPage() override;
    CObtrusiveLightTIPage(const CObtrusiveLightTIPage&) = delete;
    CObtrusiveLightTIPage& operator=(const CObtrusiveLightTIPage&) = delete;

    COrvSpreadSheet& Table() { return m_table; }

    void OnAdd();
    void OnDelete();
    void Notify(int subjectId, int code, int a, int b) override;
    // Computes every calculation that is not computed and shows the
    // results, when the page has its window.
    void RefreshResults();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Row index + 1 gets every cell of calculation index.
    void FillRow(int index);
    // Computes calculation index when it is not computed; shows its TI.
    void ShowResult(int index);
    void UpdateDeleteButton();

    CProjData* m_project;
    CListTICalculation* m_list;
    COrvSpreadSheet m_table{kTableId};
};
