//-----------------------------------------------------------------------------
// The calculation definition dialog: name, grid, switching mode, the type
// and direction that decide the calculation kind, the result type and the
// parameters the kind needs. It fills a working definition that its caller
// owns and never changes the project; OK closes only after every check and
// the model's check of the edit passed.
//-----------------------------------------------------------------------------
#pragma once

#include "controls/orv_combo_box.h"
#include "controls/orv_dialog.h"
#include "controls/orv_num_edit.h"
#include "controls/orv_txt_edit.h"
#include "edit_field_grid_calc/calc_edit_services.h"
#include "edit_field_grid_calc/calc_type_table.h"

class CCalcDef;
class CListGrid;
class CListObs;
class CListRTable;
class CListSwiMod;

// Editing modes of the calculation dialog.
enum CalcEditMode : int { kCalcAdd = 0, kCalcChange = 1, kCalcDuplicate = 2, kCalcView = 3 };

class CCalcDlg : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 2000;
    static constexpr int kTypeId = 2000;
    static constexpr int kDirectionId = 2001;
    static constexpr int kGridId = 2002;
    static constexpr int kObserverId = 2003;
    static constexpr int kObserverMethodId = 2004;
    static constexpr int kResultTypeId = 2005;
    static constexpr int kRTableId = 2006;
    static constexpr int kSwiModId = 2007;
    static constexpr int kNameId = 2008;
    static constexpr int kHeightId = 2009;
    static constexpr int kLanesId = 2010;
    static constexpr int kQ0Id = 2011;
    static constexpr int kReflectanceId = 2012;

    // changed: the definition of the calculation being changed (its own
    // name does not count as taken), null otherwise. working: the
    // definition the dialog fills.
    CCalcDlg(CWnd* parent, const CCalcDef* changed, CListGrid* grids, CListSwiMod* swiMods,
             CListObs* observers, CListRTable* rTables, int mode, CalcEditCheck check, bool hasRoom,
             CCalcDef* working, const CalcEdition& edition);
    ~CCalcDlg() override;
    CCalcDlg(const CCalcDlg&) = delete;
    CCalcDlg& operator=(const CCalcDlg&) = delete;

    const CalcTypeTable& Table() const { return m_table; }
    COrvComboBox& TypeList() { return m_type; }
    COrvComboBox& DirectionList() { return m_direction; }
    COrvComboBox& ResultTypeList() { return m_resultType; }

    // The type table's lookups as the dialog uses them.
    int DirectionIndex(int kind, const CVector3D& direction) const;
    void FillTypeList();
    void FillDirectionList();
    // The kind of the selected type and direction into the definition.
    void ReadKind();
    int CurrentRow() const;
    void ApplyResultType(int row);
    void ShowParameterControls();

    void OnNameChange();
    void OnGridChange();
    void OnSwiModChange();
    void OnTypeChange();
    void OnResultTypeChange();
    void OnDirectionChange();
    void OnObserverChange();
    void OnRTableChange();
    void OnObserverMethodChange();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Shown: editable, or read-only in view mode.
    int ShownState() const { return m_mode == kCalcView ? kStateReadOnly : kStateEnabled; }
    // An input with its labels shown or hidden.
    void ShowInput(int id, std::initializer_list<int> labels, bool show);
    void FillControls();
    void FillRTableList();
    int SelectedCategory() const;
    int SelectedDirection() const;
    // The object of the list's selection; null after the message, with the
    // focus on the list.
    void* RequireSelection(COrvComboBox& list, int message);
    // The edit's checked value into the definition; false after the edit's
    // own message.
    bool ReadNumber(COrvNumEdit& edit, void (CCalcDef::*set)(float));
    // Each read shows its message and focuses its control on failure.
    bool ReadName();
    bool ReadGrid();
    bool ReadSwiMod();
    void ReadResultType();
    // The row's kind takes a height of its own (the unified glare rating
    // rows show the field, fixed at the grid).
    static bool HeightEditable(const CalcTypeEntry& row);
    bool ReadHeight();
    bool ReadObserver();
    bool ReadReflectance();
    bool ReadRTable();
    bool ReadQ0();
    bool ReadLanes();
    void ReadObserverMethod();
    // Focus on the control the model's check code names.
    void FocusForCode(int code);

    const CCalcDef* m_changed;
    CListGrid* m_grids;
    CListSwiMod* m_swiMods;
    CListObs* m_observers;
    CListRTable* m_rTables;
    int m_mode;
    CalcEditCheck m_check;
    bool m_hasRoom;
    CCalcDef* m_def;
    CalcTypeTable m_table;
    bool m_resultTypesShown;

    COrvTxtEdit m_name;
    COrvComboBox m_grid;
    COrvComboBox m_swiMod;
    COrvComboBox m_type;
    COrvComboBox m_resultType;
    COrvNumEdit m_height;
    COrvComboBox m_direction;
    COrvComboBox m_observer;
    COrvNumEdit m_reflectance;
    COrvComboBox m_rTable;
    COrvNumEdit m_q0;
    COrvNumEdit m_lanes;
    COrvComboBox m_observerMethod;
};
