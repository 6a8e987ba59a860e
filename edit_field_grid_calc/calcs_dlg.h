//-----------------------------------------------------------------------------
// The calculation list: the project's calculations in project order; adds,
// changes, duplicates and deletes them through the calculation dialog. Each
// action changes the project at once; Close undoes nothing. Calculations
// made by the road design are grey and can only be duplicated.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/object_list.h"
#include "edit_field_grid_calc/calc_edit_services.h"

class CCalc;
class CCalcDef;
class CDefSettings;
class CProjData;

class CCalcsDlg : public CObjectListDlg {
public:
    static constexpr UINT kTemplateId = 2007;
    static constexpr int kListId = 2100;
    static constexpr int kAddId = 2101;
    static constexpr int kChangeId = 2102;
    static constexpr int kDeleteId = 2103;
    static constexpr int kDuplicateId = 2104;
    static constexpr int kCloseId = IDOK;

    // defaults: the presentation of new calculations; null keeps the
    // calculation's own.
    CCalcsDlg(CProjData* project, const CDefSettings* defaults, CalcEditServices services,
              CWnd* parent);
    // Whether an action changed the project.
    bool IsModified() const { return m_modified; }

    void OnAdd();
    void OnChange() override;
    void OnDuplicate() override;
    void OnDelete() override;
    void OnListSelChange() override;
    void OnListDblClk() override;
    void UpdateButtons();
    // Close, Add, or Change while the list has entries, becomes the
    // default button (and with focus gets the focus); other ids change
    // nothing.
    void ChooseDefaultButton(int id, bool focus);
    void FillList();
    void SelectCalc(const CCalc* calc);

protected:
    BOOL OnInitDialog() override;

private:
    // The calculation of the selected entry and its index; null when none.
    CCalc* SelectedCalc(int* index = nullptr) const;
    // The calculation dialog on the project's lists: whether it ended with OK.
    bool RunCalcDlg(CCalcDef& working, const CCalcDef* changed, int mode);
    // Appends the calculation to the project and selects it; a full list
    // keeps it out.
    void AppendCalc(std::unique_ptr<CCalc> calc);

    CProjData* m_project;
    const CDefSettings* m_defaults;
    CalcEditServices m_services;
    bool m_modified = false;
};
