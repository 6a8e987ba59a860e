//-----------------------------------------------------------------------------
// The calculation definition dialog.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/calc_dlg.h"

#include <string>

#include "calc/calc_def.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "controls/control_ops.h"
#include "controls/message.h"
#include "controls/string_printf.h"
#include "model/grid.h"
#include "model/observer.h"
#include "photometry/r_table.h"
#include "road/list_r_table.h"

namespace {

// Label controls.
constexpr int kTypeLabel = 2013;
constexpr int kDirectionLabel = 2014;
constexpr int kGridLabel = 2015;
constexpr int kHeightLabel = 2016;
constexpr int kLanesLabel = 2017;
constexpr int kHeightUnit = 2018;
constexpr int kNameLabel = 2019;
constexpr int kObserverLabel = 2020;
constexpr int kObserverMethodLabel = 2021;
constexpr int kQ0Label = 2022;
constexpr int kReflectanceLabel = 2023;
constexpr int kResultTypeLabel = 2024;
constexpr int kRTableLabel = 2025;
constexpr int kSwiModLabel = 2026;

// Dialog texts.
constexpr int kTextOk = 1;
constexpr int kTextCancel = 2;
constexpr int kTextClose = 3;
constexpr int kTextCaptionAdd = 837;
constexpr int kTextCaptionChange = 838;
constexpr int kTextCaptionView = 1281;
// These are text numbers for GetText, a separate set from the control ids: 2010 here is a list
// entry, while as a control id it is kLanesId.
constexpr int kTextResultBoth = 2012;
constexpr int kTextResultDirect = 2010;
constexpr int kTextResultIndirect = 2011;
constexpr int kTextObserverMethod0 = 1649;
constexpr int kTextObserverMethod1 = 1650;
// The label texts, by label control.
constexpr std::pair<int, int> kLabelTexts[] = {
    {kNameLabel, 433},        {kGridLabel, 435},
    {kSwiModLabel, 1273},     {kTypeLabel, 436},
    {kResultTypeLabel, 2009}, {kHeightLabel, 1274},
    {kHeightUnit, 1280},      {kDirectionLabel, 1275},
    {kObserverLabel, 1276},   {kReflectanceLabel, 1279},
    {kRTableLabel, 1277},     {kQ0Label, 1278},
    {kLanesLabel, 1648},      {kObserverMethodLabel, 1647},
};

// Help contexts.
constexpr UINT kHelpEdit = 2001;
constexpr UINT kHelpView = 25200;

// Messages.
constexpr int kMessageNoName = 17;
constexpr int kMessageNoGrid = 108;
constexpr int kMessageNoSwiMod = 232;
constexpr int kMessageNoObserver = 233;
constexpr int kMessageNoRTable = 234;
// Codes of the model's check.
constexpr int kCodeName = 18;
// Compared with the number m_check leaves in its code argument. FocusForCode turns each into the
// control to correct, and a number it does not list moves no focus.
constexpr int kCodeObserverAxis = 134;
constexpr int kCodeObserverOnGrid = 138;
constexpr int kCodeRoadObserver = 142;
constexpr int kCodeOutsideRoom = 146;
constexpr int kCodeOutsideLimits = 173;
constexpr int kCodeObliqueGrid = 235;

// Objects travel through the combo boxes as item data. The address is stored as a plain number,
// which keeps no object alive, so the objects have to outlive the dialog.
template <class T> DWORD_PTR ItemOf(T* object) {
    return reinterpret_cast<DWORD_PTR>(object);
}

template <class T> T* ObjectOf(DWORD_PTR item) {
    return reinterpret_cast<T*>(item);
}

// Fills the list with the names of the list's objects and selects the
// given one, else the first entry.
template <class List, class T> void FillObjects(COrvComboBox& combo, List* list, T* selected) {
    combo.ResetContent();
    // A null list leaves the box empty, and the count test below then keeps the fallback from
    // selecting an entry that does not exist.
    if (list)
        for (int16_t i = 0; i < list->GetCount(); ++i)
            combo.AddObjectItem(list->GetAt(i)->GetName(), list->GetAt(i));
    // Falling back to entry 0 changes only the box. The definition still holds its old object
    // until the user picks an entry or OK reads the selection.
    if (combo.SelectItemData(ItemOf(selected)) < 0 && combo.GetCount() > 0)
        combo.SetCurSel(0);
}

} // namespace

// The lists, the changed definition and the working one are kept as plain pointers and not deleted
// here, so all of them must outlive the dialog. The controls have no windows yet, which is why
// filling waits for OnInitDialog.
CCalcDlg::CCalcDlg(CWnd* parent, const CCalcDef* changed, CListGrid* grids, CListSwiMod* swiMods,
                   CListObs* observers, CListRTable* rTables, int mode, CalcEditCheck check,
                   bool hasRoom, CCalcDef* working, const CalcEdition& edition)
    : COrvDialog(kTemplateId, parent), m_changed(changed), m_grids(grids), m_swiMods(swiMods),
      m_observers(observers), m_rTables(rTables), m_mode(mode), m_check(std::move(check)),
      m_hasRoom(hasRoom), m_def(working), m_table(edition),
      m_resultTypesShown(edition.resultTypesShown) {
    // The handlers capture this, which holds because the class cannot be copied. Windows sends no
    // CBN_SELCHANGE for a selection set from code, so code that moves a selection has to update
    // the definition itself or leave it to OK.
    MapNotify(kNameId, EN_CHANGE, [this] { OnNameChange(); });
    MapNotify(kGridId, CBN_SELCHANGE, [this] { OnGridChange(); });
    MapNotify(kSwiModId, CBN_SELCHANGE, [this] { OnSwiModChange(); });
    MapNotify(kTypeId, CBN_SELCHANGE, [this] { OnTypeChange(); });
    MapNotify(kResultTypeId, CBN_SELCHANGE, [this] { OnResultTypeChange(); });
    MapNotify(kDirectionId, CBN_SELCHANGE, [this] { OnDirectionChange(); });
    MapNotify(kObserverId, CBN_SELCHANGE, [this] { OnObserverChange(); });
    MapNotify(kRTableId, CBN_SELCHANGE, [this] { OnRTableChange(); });
    MapNotify(kObserverMethodId, CBN_SELCHANGE, [this] { OnObserverMethodChange(); });
}

CCalcDlg::~CCalcDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CCalcDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    // Ties each member to its control's window. Until this exchange has run the members have
    // nothing to act on, so OnInitDialog calls its base class before it touches any of them.
    DDX_Control(dx, kNameId, m_name);
    DDX_Control(dx, kGridId, m_grid);
    DDX_Control(dx, kSwiModId, m_swiMod);
    DDX_Control(dx, kTypeId, m_type);
    DDX_Control(dx, kResultTypeId, m_resultType);
    DDX_Control(dx, kHeightId, m_height);
    DDX_Control(dx, kDirectionId, m_direction);
    DDX_Control(dx, kObserverId, m_observer);
    DDX_Control(dx, kReflectanceId, m_reflectance);
    DDX_Control(dx, kRTableId, m_rTable);
    DDX_Control(dx, kQ0Id, m_q0);
    DDX_Control(dx, kLanesId, m_lanes);
    DDX_Control(dx, kObserverMethodId, m_observerMethod);
}

BOOL CCalcDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    const bool view = m_mode == kCalcView;
    SetCaption(view                    ? kTextCaptionView
               : m_mode == kCalcChange ? kTextCaptionChange
                                       : kTextCaptionAdd);
    SetControlText(IDOK, kTextOk);
    SetControlText(IDCANCEL, view ? kTextClose : kTextCancel);
    SetHelpID(view ? kHelpView : kHelpEdit);
    if (view) {
        // With OK hidden the Enter key would have no visible button to act on, so Close becomes
        // the default.
        SetControlState(IDOK, kStateHidden);
        SetDefaultButton(IDCANCEL);
    }

    for (const auto& [id, text] : kLabelTexts)
        SetControlText(id, text);
    m_name.SetLimits(kCalcNameLength, FALSE);
    m_height.SetRange("0", "1000", TRUE, FALSE, 3, 2, FALSE);
    // The upper limit is built from the constant, so the range follows a change of
    // kMaxRoomReflectance. The format keeps two decimals, and one for Q0 below; a constant with
    // more decimals would be rounded here.
    m_reflectance.SetRange("0.0",
                           StringPrintf("%.2f", static_cast<double>(kMaxRoomReflectance)).c_str(),
                           TRUE, TRUE, 1, 2, FALSE);
    m_q0.SetRange("0", StringPrintf("%.1f", kMaxRTableQ0).c_str(), TRUE, TRUE, 1, 3, FALSE);
    m_lanes.SetRange("1", std::to_string(kMaxLanes), TRUE, TRUE, 1, 0, FALSE);

    FillControls();

    // These states matter when no table row fits the selection: ShowParameterControls then returns
    // early and leaves them standing. Otherwise it sets the result type's state again by row.
    const int resultState = m_resultTypesShown ? ShownState() : kStateHidden;
    SetControlState(kResultTypeId, resultState);
    SetControlState(kResultTypeLabel, m_resultTypesShown ? kStateEnabled : kStateHidden);
    // With a single switching mode there is nothing to choose. FillControls has still put it in
    // the hidden list and selected it, so ReadSwiMod finds it at OK.
    if (!m_swiMods || m_swiMods->GetCount() <= 1) {
        SetControlState(kSwiModId, kStateHidden);
        SetControlState(kSwiModLabel, kStateHidden);
    } else {
        SetControlState(kSwiModId, ShownState());
        SetControlState(kSwiModLabel, kStateEnabled);
    }
    ShowParameterControls();
    if (view) {
        FocusControl(IDCANCEL);
        // FALSE tells Windows that the focus has been set here; TRUE would let it place the focus
        // itself.
        return FALSE;
    }
    return TRUE;
}

void CCalcDlg::FillControls() {
    m_name.SetText(m_def->GetName());
    FillObjects(m_grid, m_grids, m_def->GetGrid());
    FillObjects(m_swiMod, m_swiMods, m_def->GetSwiMod());
    // The type comes before the directions, because FillDirectionList lists the directions of the
    // selected category.
    FillTypeList();
    m_resultType.ResetContent();
    m_resultType.AddItem(GetText(kTextResultBoth),
                         static_cast<DWORD_PTR>(ResultType::DirectAndIndirect));
    m_resultType.AddItem(GetText(kTextResultDirect), static_cast<DWORD_PTR>(ResultType::Direct));
    m_resultType.AddItem(GetText(kTextResultIndirect),
                         static_cast<DWORD_PTR>(ResultType::Indirect));
    if (m_resultType.SelectItemData(static_cast<DWORD_PTR>(m_def->GetResultType())) < 0)
        m_resultType.SetCurSel(0);
    m_height.SetFloat(m_def->GetHeight());
    FillDirectionList();
    FillObjects(m_observer, m_observers, m_def->GetObserver());
    m_reflectance.SetFloat(m_def->GetReflectance());
    // Runs before Q0 is shown, since it may replace the definition's Q0 with that of the first
    // table.
    FillRTableList();
    m_q0.SetFloat(m_def->GetQ0());
    m_lanes.SetShort(m_def->GetLanes());
    m_observerMethod.ResetContent();
    m_observerMethod.AddItem(GetText(kTextObserverMethod0), 0);
    m_observerMethod.AddItem(GetText(kTextObserverMethod1), 1);
    if (m_observerMethod.SelectItemData(static_cast<DWORD_PTR>(m_def->GetObserverMethod())) < 0)
        m_observerMethod.SetCurSel(0);
}

void CCalcDlg::FillRTableList() {
    m_rTable.ResetContent();
    if (m_rTables)
        for (int16_t i = 0; i < m_rTables->GetCount(); ++i)
            m_rTable.AddObjectItem(m_rTables->GetAt(i)->GetName(), m_rTables->GetAt(i));
    // A table the project no longer lists gives way to the first one, with
    // that table's own Q0.
    if (m_rTable.SelectItemData(ItemOf(m_def->GetRTable())) < 0 && m_rTable.GetCount() > 0) {
        m_rTable.SetCurSel(0);
        m_def->SetQ0(ObjectOf<CRTable>(m_rTable.GetItemData(0))->GetQ0());
    }
}

// ---------------------------------------------------------------------------
// The type table's lookups

int CCalcDlg::DirectionIndex(int kind, const CVector3D& direction) const {
    return m_table.DirectionIndex(kind, direction);
}

void CCalcDlg::FillTypeList() {
    m_type.ResetContent();
    for (const int category : m_table.Categories())
        m_type.AddItem(GetText(CategoryText(category)), static_cast<DWORD_PTR>(category));
    // A category of 0 means the kind belongs to none in this table, so the list is not searched
    // for it and the first category is taken.
    const int selected = m_table.CategoryOfKind(m_def->GetKind());
    if (selected == 0 || m_type.SelectItemData(static_cast<DWORD_PTR>(selected)) < 0)
        if (m_type.GetCount() > 0)
            m_type.SetCurSel(0);
}

void CCalcDlg::FillDirectionList() {
    // The direction is looked up for the definition's kind, not the selected type, so the kind has
    // to be written first. With kDirectionNone the list keeps its former entries and selection.
    const int d = DirectionIndex(m_def->GetKind(), m_def->GetDirection());
    if (d == kDirectionNone)
        return;
    m_direction.ResetContent();
    for (const int direction : m_table.Directions(SelectedCategory()))
        m_direction.AddItem(GetText(DirectionText(direction)), static_cast<DWORD_PTR>(direction));
    if (m_direction.SelectItemData(static_cast<DWORD_PTR>(d)) < 0 && m_direction.GetCount() > 0)
        m_direction.SetCurSel(0);
}

int CCalcDlg::SelectedCategory() const {
    int index = -1;
    return m_type.GetSelIndex(index) ? static_cast<int>(m_type.GetItemData(index)) : 0;
}

int CCalcDlg::SelectedDirection() const {
    int index = -1;
    return m_direction.GetSelIndex(index) ? static_cast<int>(m_direction.GetItemData(index))
                                          : kDirectionNone;
}

void CCalcDlg::ReadKind() {
    // The two selections together pick one table row, and its kind goes into the definition. A
    // direction below kFirstDerivedDirection has a fixed vector to store; for the others, and for
    // a negative one, the definition keeps the vector it has.
    const CalcTypeEntry row =
        m_table.Row(m_table.ChooseRow(SelectedCategory(), SelectedDirection()));
    m_def->SetKind(static_cast<int16_t>(row.kind));
    if (row.direction >= 0 && row.direction < kFirstDerivedDirection)
        m_def->SetDirection(FixedDirection(row.direction));
}

int CCalcDlg::CurrentRow() const {
    return m_table.CurrentRow(SelectedCategory(), SelectedDirection());
}

void CCalcDlg::ApplyResultType(int row) {
    // A negative answer means the row leaves the result type free and the selection stays. An
    // imposed type is only selected in the box; the definition receives it when ReadResultType
    // runs at OK.
    const int imposed = m_table.ImposedResultType(row, m_hasRoom, m_resultTypesShown);
    if (imposed < 0)
        return;
    if (m_resultType.SelectItemData(static_cast<DWORD_PTR>(imposed)) < 0 &&
        m_resultType.GetCount() > 0)
        m_resultType.SetCurSel(0);
}

void CCalcDlg::ShowInput(int id, std::initializer_list<int> labels, bool show) {
    SetControlState(id, show ? ShownState() : kStateHidden);
    for (const int label : labels)
        SetControlState(label, show ? kStateEnabled : kStateHidden);
}

void CCalcDlg::ShowParameterControls() {
    // Without a matching row there is nothing to say which inputs apply, so the controls keep
    // their present state.
    const int rowIndex = CurrentRow();
    if (rowIndex < 0)
        return;
    const CalcTypeEntry row = m_table.Row(rowIndex);
    ShowInput(kNameId, {kNameLabel}, true);
    ShowInput(kGridId, {kGridLabel}, true);
    ShowInput(kTypeId, {kTypeLabel}, true);
    if (m_resultTypesShown) {
        const bool fixed = m_mode == kCalcView || !row.choosableResultType;
        SetControlState(kResultTypeId, fixed ? kStateReadOnly : kStateEnabled);
        SetControlState(kResultTypeLabel, kStateEnabled);
    } else {
        SetControlState(kResultTypeId, kStateHidden);
        SetControlState(kResultTypeLabel, kStateHidden);
    }
    ApplyResultType(rowIndex);
    ShowInput(kHeightId, {kHeightLabel, kHeightUnit}, row.Shows(CalcInput::Height));
    if (row.Shows(CalcInput::Height) && !HeightEditable(row)) {
        // A unified glare rating is calculated at the grid's points: the
        // field shows the height the calculation uses and takes no other.
        // It is greyed, as the other values a dialog fixes are: a read-only
        // edit looks like one that takes typing, and would refuse each key.
        m_height.SetFloat(m_def->GetHeight());
        // Has to follow ShowInput, which has just given the field the normal state for the mode.
        SetControlState(kHeightId, kStateDisabled);
    }
    ShowInput(kDirectionId, {kDirectionLabel}, row.Shows(CalcInput::Direction));
    ShowInput(kObserverId, {kObserverLabel}, row.Shows(CalcInput::Observer));
    ShowInput(kReflectanceId, {kReflectanceLabel}, row.Shows(CalcInput::Reflectance));
    ShowInput(kRTableId, {kRTableLabel}, row.Shows(CalcInput::RTable));
    ShowInput(kQ0Id, {kQ0Label}, row.Shows(CalcInput::Q0));
    ShowInput(kLanesId, {kLanesLabel}, row.Shows(CalcInput::Lanes));
    ShowInput(kObserverMethodId, {kObserverMethodLabel}, row.Shows(CalcInput::ObserverMethod));
}

// ---------------------------------------------------------------------------
// Change handlers: each writes into the working definition at once.

void CCalcDlg::OnNameChange() {
    m_def->SetName(m_name.GetText());
}

void CCalcDlg::OnGridChange() {
    m_def->SetGrid(ObjectOf<CGrid>(m_grid.GetSelItemData()));
}

void CCalcDlg::OnSwiModChange() {
    m_def->SetSwiMod(ObjectOf<CSwiMod>(m_swiMod.GetSelItemData()));
}

void CCalcDlg::OnTypeChange() {
    // The order counts: ReadKind stores the kind of the new type, FillDirectionList rebuilds the
    // directions from that kind, and ShowParameterControls picks the inputs by the type and the
    // direction then selected.
    ReadKind();
    FillDirectionList();
    ShowParameterControls();
}

void CCalcDlg::OnResultTypeChange() {
    int index = -1;
    if (m_resultType.GetSelIndex(index))
        m_def->SetResultType(static_cast<int16_t>(m_resultType.GetItemData(index)));
}

void CCalcDlg::OnDirectionChange() {
    ReadKind();
    ShowParameterControls();
}

void CCalcDlg::OnObserverChange() {
    m_def->SetObserver(ObjectOf<CObserver>(m_observer.GetSelItemData()));
}

void CCalcDlg::OnRTableChange() {
    CRTable* table = ObjectOf<CRTable>(m_rTable.GetSelItemData());
    m_def->SetRTable(table);
    if (table) {
        // Picking a table overwrites a Q0 typed before with the table's own, in the definition and
        // in the field. ReadRTable leaves Q0 alone, so a value typed after the pick survives OK.
        m_def->SetQ0(table->GetQ0());
        m_q0.SetFloat(table->GetQ0());
    }
}

void CCalcDlg::OnObserverMethodChange() {
    ReadObserverMethod();
}

// ---------------------------------------------------------------------------
// Reading at OK

bool CCalcDlg::ReadName() {
    const CString name = m_name.GetText();
    if (name.empty()) {
        ShowMessage(kMessageWarning, kMessageNoName);
        FocusControl(kNameId);
        return false;
    }
    m_def->SetName(name);
    return true;
}

void* CCalcDlg::RequireSelection(COrvComboBox& list, int message) {
    void* object = reinterpret_cast<void*>(list.GetSelItemData());
    if (!object) {
        ShowMessage(kMessageWarning, message);
        FocusControl(list.GetDlgCtrlID());
    }
    return object;
}

bool CCalcDlg::ReadNumber(COrvNumEdit& edit, void (CCalcDef::*set)(float)) {
    // The value reaches the setter only after Validate accepts it, so a refused entry leaves the
    // definition's number as it was.
    if (!edit.Validate(TRUE))
        return false;
    (m_def->*set)(edit.GetFloat());
    return true;
}

bool CCalcDlg::ReadGrid() {
    auto* grid = static_cast<CGrid*>(RequireSelection(m_grid, kMessageNoGrid));
    if (grid)
        m_def->SetGrid(grid);
    return grid != nullptr;
}

bool CCalcDlg::ReadSwiMod() {
    auto* mode = static_cast<CSwiMod*>(RequireSelection(m_swiMod, kMessageNoSwiMod));
    if (mode)
        m_def->SetSwiMod(mode);
    return mode != nullptr;
}

void CCalcDlg::ReadResultType() {
    // Reads the box directly, which also catches a type that ApplyResultType selected without a
    // notification.
    OnResultTypeChange();
}

bool CCalcDlg::HeightEditable(const CalcTypeEntry& row) {
    return CCalcDef::KindHasHeight(static_cast<int16_t>(row.kind));
}

bool CCalcDlg::ReadHeight() {
    return ReadNumber(m_height, &CCalcDef::SetHeight);
}

bool CCalcDlg::ReadObserver() {
    auto* observer = static_cast<CObserver*>(RequireSelection(m_observer, kMessageNoObserver));
    if (observer)
        m_def->SetObserver(observer);
    return observer != nullptr;
}

bool CCalcDlg::ReadReflectance() {
    return ReadNumber(m_reflectance, &CCalcDef::SetReflectance);
}

bool CCalcDlg::ReadRTable() {
    auto* table = static_cast<CRTable*>(RequireSelection(m_rTable, kMessageNoRTable));
    if (table)
        m_def->SetRTable(table);
    return table != nullptr;
}

bool CCalcDlg::ReadQ0() {
    return ReadNumber(m_q0, &CCalcDef::SetQ0);
}

bool CCalcDlg::ReadLanes() {
    if (!m_lanes.Validate(TRUE))
        return false;
    m_def->SetLanes(m_lanes.GetShort());
    return true;
}

void CCalcDlg::ReadObserverMethod() {
    int index = -1;
    if (m_observerMethod.GetSelIndex(index))
        m_def->SetObserverMethod(static_cast<int16_t>(m_observerMethod.GetItemData(index)));
}

void CCalcDlg::OnOK() {
    const int rowIndex = CurrentRow();
    // The chain stops at the first failure, so the user meets one message at a time. Values read
    // before it stay in the working definition, which nothing here rolls back, not even on cancel.
    if (!ReadName() || !ReadGrid() || !ReadSwiMod())
        return;
    // Needed although the handlers already store the kind: the fills can select a type or
    // direction without a notification, and this writes what the boxes show.
    ReadKind();
    ReadResultType();
    if (rowIndex >= 0) {
        const CalcTypeEntry row = m_table.Row(rowIndex);
        // An input is read only when the row shows it, so a hidden field cannot block OK. A shown
        // but fixed height is skipped as well, since its value came from the definition.
        if (row.Shows(CalcInput::Height) && HeightEditable(row) && !ReadHeight())
            return;
        if (row.Shows(CalcInput::Observer) && !ReadObserver())
            return;
        if (row.Shows(CalcInput::Reflectance) && !ReadReflectance())
            return;
        if (row.Shows(CalcInput::RTable) && !ReadRTable())
            return;
        if (row.Shows(CalcInput::Q0) && !ReadQ0())
            return;
        if (row.Shows(CalcInput::Lanes) && !ReadLanes())
            return;
        if (row.Shows(CalcInput::ObserverMethod))
            ReadObserverMethod();
    }
    int code = 0;
    // An empty check lets the dialog close. Otherwise a nonzero answer closes it, and on 0 the
    // dialog stays open with the focus set by code. Since code starts at 0, a check that leaves it
    // unset moves no focus.
    if (!m_check || m_check(m_changed, *m_def, code)) {
        EndDialog(IDOK);
        return;
    }
    FocusForCode(code);
}

void CCalcDlg::FocusForCode(int code) {
    // The check has already warned, so this only moves the focus. Code 173, for example, ends at
    // the height field as 146 does, and 138 at the observer.
    switch (code) {
    case kCodeName:
        FocusControl(kNameId);
        break;
    case kCodeObserverAxis:
    case kCodeObserverOnGrid:
        FocusControl(kObserverId);
        break;
    case kCodeRoadObserver:
        FocusControl(kRTableId);
        break;
    case kCodeOutsideRoom:
    case kCodeOutsideLimits:
        FocusControl(kHeightId);
        break;
    case kCodeObliqueGrid:
        FocusControl(kGridId);
        break;
    default:
        break;
    }
}
