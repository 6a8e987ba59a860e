//-----------------------------------------------------------------------------
// The contents page of a project's report setup: the report components, and
// a grid with one row per calculation saying whether it is printed and in
// which of the five forms. Ctrl+Up and Ctrl+Down move the one selected
// calculation within the order, which becomes the project's and the
// report's order when the sheet is confirmed.
//-----------------------------------------------------------------------------
#pragma once

#include <vector>

#include "controls/orv_spread_sheet.h"
#include "report/rep_component_list_page.h"

class CListCalc;
class CPresForms;

class CRepContentsPage : public CRepComponentListPage, public COrvObserver {
    DECLARE_DYNAMIC(CRepContentsPage)
public:
    static constexpr UINT kTemplateId = 12000;
    static constexpr int kExcludedList = 12018;
    static constexpr int kIncludedList = 12019;
    static constexpr int kAddButton = 12020;
    static constexpr int kRemoveButton = 12021;
    static constexpr int kGridId = 12025;
    // Grid columns: the name, the include switch, a spacer, then the five
    // forms (textual table, graphical table, iso contours, filled iso
    // contours, mountain plot).
    static constexpr int kColName = 1;
    static constexpr int kColIncluded = 2;
    static constexpr int kColFirstForm = 4;
    static constexpr int kColumnCount = 8;

    // The sheet's list of calculations and their working records, index
    // for index; both stay the sheet's and outlive the page.
    CRepContentsPage(const RepSetupEdition& edition, CRepLayout* layout, CListCalc* calcs,
                     std::vector<CPresForms>* forms);

    BOOL OnInitDialog() override;
    void Notify(int subjectId, int code, int a, int b) override;

    COrvSpreadSheet& Grid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void FillRow(int row);
    void LockForms(int row, bool included);
    // A cell of row changed: the working record follows it.
    void CellChanged(int col, int row);
    // Ctrl+Up (step -1) or Ctrl+Down (+1) with one whole row selected.
    void MoveRow(int step);

    CListCalc* m_calcs;
    std::vector<CPresForms>* m_forms;
    COrvSpreadSheet m_grid;
};
