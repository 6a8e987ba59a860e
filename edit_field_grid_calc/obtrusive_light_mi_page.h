//-----------------------------------------------------------------------------
// The maximum intensity page of the obtrusive light sheet: one row per
// maximum-intensity calculation of the working list (observer, switching
// mode, limit, highest intensity and the luminaire type sending it), and
// the conflicting luminaires of the active calculation: those above the
// limit or whose intensity cannot be determined. The button cell of a row
// opens the editor of its brightest luminaire.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>

#include "controls/orv_property_page.h"
#include "controls/orv_spread_sheet.h"
#include "controls/orv_subject.h"
#include "edit_field_grid_calc/obtrusive_light_table.h"

class CListMICalculation;
class CProjData;

class CObtrusiveLightMIPage : public COrvPropertyPage, public COrvObserver {
    DECLARE_DYNAMIC(CObtrusiveLightMIPage)
public:
    static constexpr UINT kTemplateId = 15001;
    static constexpr int kCalcGroupId = 15000;
    static constexpr int kCalcTableId = 15001;
    static constexpr int kAddId = 15002;
    static constexpr int kDeleteId = 15003;
    static constexpr int kConflictGroupId = 15004;
    static constexpr int kConflictTableId = 15005;

    // lumsChanged: told after a luminaire editor returned, once the page
    // has recomputed its own calculations.
    CObtrusiveLightMIPage(CProjData* project, CListMICalculation* calcs, LumEditRun editLum,
                          std::function<void()> lumsChanged);
    ~CObtrusiveLightMIPage() override;
    CObtrusiveLightMIPage(const CObtrusiveLightMIPage&) = delete;
    CObtrusiveLightMIPage& operator=(const CObtrusiveLightMIPage&) = delete;

    COrvSpreadSheet& Calcs() { return m_calcs; }
    COrvSpreadSheet& Conflicts() { return m_conflicts; }

    void OnAdd();
    void OnDelete();
    void Notify(int subjectId, int code, int a, int b) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillTable();
    void FillRow(int index);
    void ShowResult(int index);
    void FillConflicts();
    void UpdateDeleteButton();
    // The brightest luminaire of calculation index in its editor; then
    // every working calculation is recomputed from the project.
    void EditBrightestLum(int index);

    CProjData* m_project;
    CListMICalculation* m_list;
    LumEditRun m_editLum;
    std::function<void()> m_lumsChanged;
    COrvSpreadSheet m_calcs{kCalcTableId};
    COrvSpreadSheet m_conflicts{kConflictTableId};
};
