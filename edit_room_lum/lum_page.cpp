// The luminaire page of the luminaire sheets: opening, activation, the
// buttons, the lists and the grid's notifications. Rows are filled, read
// back and committed in lum_page_rows.cpp.
#include "edit_room_lum/lum_page.h"

#include <cstdio>

#include "controls/message.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_sheet.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

IMPLEMENT_DYNAMIC(CLumPage, COrvPropertyPage)

namespace {

// Controls with texts only.
constexpr int kTexts[][2] = {{6013, 1465},
                             {6000, 1466},
                             {CLumPage::kRBARadio, 1467},
                             {CLumPage::kXYZRadio, 1468},
                             {CLumPage::kDetailsButton, 1469},
                             {6014, 1470},
                             {CLumPage::kNewButton, 1471},
                             {CLumPage::kDeleteButton, 4},
                             {CLumPage::kCopyButton, 1472},
                             {CLumPage::kPasteButton, 1473},
                             {CLumPage::kToXYZButton, 1474},
                             {CLumPage::kToRBAButton, 1475}};
constexpr int kSwiModLabel = 6014;

constexpr int kMessageRefusedToXYZ = 176;

// The sheet's Cancel button.
constexpr int kCancelId = 2;

// Shift state of the grid's key notifications with Ctrl held.
constexpr int kCtrlHeld = 2;

} // namespace

CLumPage::CLumPage(int captionText, CProjData* project, CLumSheet* sheet)
    : COrvPropertyPage(kTemplateId, captionText), m_grid(kGrid), m_project(project),
      m_sheet(sheet) {}

CLumPage::~CLumPage() {
    // Frees the removed luminaires that OnDelete parked here. Taking them from the end shifts no
    // entries, and an empty list starts at -1, so the loop does not run. The luminaires in m_rows
    // are not freed here.
    for (int16_t i = static_cast<int16_t>(m_deleted.GetCount() - 1); i >= 0; --i)
        delete m_deleted.RemoveAt(i);
}

void CLumPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kTypesList, m_types);
    DDX_Control(dx, kSwiModList, m_swiModList);
    DDX_Control(dx, kGrid, m_grid);
    DDX_Control(dx, kRBARadio, m_rba);
    DDX_Control(dx, kXYZRadio, m_xyz);
}

int CLumPage::ModeCount() const {
    return m_project->GetSwiMods().GetCount();
}

bool CLumPage::Dimming() const {
    return m_project->GetProjOpt().lightRegulation != 0;
}

// The columns up to kColOriginY are always there; the mode columns follow. Three modes add 3
// columns, or 6 with dimming, a check box and a level for each. With one mode or none there is no
// check box, just a single level column when dimming is on.
int CLumPage::ColumnCount() const {
    const int n = ModeCount();
    if (n > 1)
        return kColOriginY + (Dimming() ? 2 * n : n);
    return kColOriginY + (Dimming() ? 1 : 0);
}

// Grid rows count from 1 because row 0 is the header, while m_rows counts from 0: row 3 is entry
// 2. The cast relies on m_rows holding nothing but CLumIndex objects, so a plain CLum must not be
// added to it.
CLumIndex* CLumPage::RowLum(int row) const {
    if (!m_rows || row < 1 || row > m_rows->GetCount())
        return nullptr;
    return static_cast<CLumIndex*>(m_rows->GetAt(static_cast<int16_t>(row - 1)));
}

// ---- Opening and activation --------------------------------------------------

BOOL CLumPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    // Comes before the lists are filled, because the type column must already be a combo box
    // column when its entries are added. It also turns redraw off, which lasts until the end of
    // this method.
    FormatGrid();

    m_types.SetColumnPosition(0.1f);
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        CLumType* type = types.GetAt(i);
        // The code is a single character, made into a string here. The list entry parts code and
        // name by a tab, the grid's entry by spaces. A long name is cut to fit the buffer. The
        // type's pointer goes along as item data, and NewWorkingCopy and OnDetails get the type
        // back from it.
        const char code[2] = {m_sheet->LumTypeCode(type), 0};
        char entry[128];
        std::snprintf(entry, sizeof entry, "%3s\t%s", code, type->GetName().c_str());
        m_types.AddObjectItem(entry, type);
        std::snprintf(entry, sizeof entry, "  %s         %s", code, type->GetName().c_str());
        m_grid.AddColComboItem(kColType, entry, reinterpret_cast<SheetItemValue>(type));
    }
    m_swiModList.SetColumnPosition(0.1f);
    const CListSwiMod& modes = m_project->GetSwiMods();
    // With one mode or none there is nothing to choose, so the list and its label are hidden, in
    // line with ColumnCount, which then has no check box columns.
    if (modes.GetCount() > 1) {
        for (int16_t i = 0; i < modes.GetCount(); ++i) {
            char entry[64];
            std::snprintf(entry, sizeof entry, "%3d\t%s", i + 1, modes.GetAt(i)->GetName().c_str());
            m_swiModList.AddObjectItem(entry, modes.GetAt(i));
        }
    } else {
        SetControlState(kSwiModLabel, kStateHidden);
        SetControlState(kSwiModList, kStateHidden);
    }

    m_deleteEnabled = 0;
    // Nothing is selected yet; UpdateButtons switches these on once a selection allows it.
    for (const int id : {kDeleteButton, kToRBAButton, kToXYZButton})
        SetButton(id, false);
    // This holds for the life of the page: UpdateButtons leaves the New button alone unless the
    // sheet can add and delete.
    if (!m_sheet->CanAddDelete())
        SetButton(kNewButton, false);
    if (!m_sheet->CanEditPosition())
        for (int col = kColX; col < kColX + 3; ++col)
            m_grid.SetColLock(col, kSheetLocked);
    // Relies on the symmetry column and the two origin columns standing side by side.
    if (!m_sheet->CanEditSymmetry())
        for (int col = kColSymmetry; col <= kColOriginY; ++col)
            m_grid.SetColLock(col, kSheetLocked);
    m_grid.SetObserver(this);
    m_grid.SetRedraw(true);
    return TRUE;
}

void CLumPage::FormatGrid() {
    m_grid.Initialize(ColumnCount(), 0, 1, 1, 3, 1, this);
    m_grid.SetRedraw(false);
    m_grid.SetColWidth(0, 5);
    m_grid.SetRowHeight(0, 2);
    m_grid.SetColCellType(kColType, kSheetComboBox);
    m_grid.SetColWidth(kColType, 5);
    m_grid.SetCellTextId(kColType, 0, 1476);
    m_grid.SetColCellType(kColQuantity, kSheetInteger);
    m_grid.SetColLimits(kColQuantity, 0, kMaxLumQuantity);
    m_grid.SetColWidth(kColQuantity, 4);
    m_grid.SetCellTextId(kColQuantity, 0, 1477);
    for (int i = 0; i < 3; ++i) {
        const int col = kColX + i;
        m_grid.SetColCellType(col, kSheetFloat);
        m_grid.SetColFloatRange(col, -999.99f, 999.99f);
        m_grid.SetColDecimals(col, 2);
        m_grid.SetColWidth(col, 6);
        m_grid.SetCellTextId(col, 0, 1481 + i);
        // The aim columns get just their type and width here. Header, range and decimals depend on
        // the presentation and come from FormatAimColumns.
        m_grid.SetColCellType(kColAim + i, kSheetFloat);
        m_grid.SetColWidth(kColAim + i, 6);
    }
    m_grid.SetColCellType(kColSymmetry, kSheetComboBox);
    m_grid.SetColWidth(kColSymmetry, 6);
    m_grid.SetCellTextId(kColSymmetry, 0, 1478);
    const int symmetryTexts[] = {1484, 941, 942, 943};
    // The entry's data is the symmetry value 0 to 3, which Notify reads back to lock or unlock the
    // origin cells.
    for (int s = 0; s < 4; ++s)
        m_grid.AddColComboItemId(kColSymmetry, symmetryTexts[s], static_cast<SheetItemValue>(s));
    for (const int col : {kColOriginX, kColOriginY}) {
        m_grid.SetColCellType(col, kSheetFloat);
        m_grid.SetColFloatRange(col, -999.99f, 999.99f);
        m_grid.SetColDecimals(col, 2);
        m_grid.SetColWidth(col, 6);
    }
    m_grid.SetCellTextId(kColOriginX, 0, 1479);
    m_grid.SetCellTextId(kColOriginY, 0, 1480);

    const int n = ModeCount();
    if (n > 1) {
        for (int i = 0; i < n; ++i) {
            // With dimming, the level column must stand directly right of its check box: Notify
            // finds it as the check box's column + 1.
            const int col = ModeCheckCol(i);
            m_grid.SetColCellType(col, kSheetCheckBox);
            m_grid.SetColWidth(col, 3);
            char header[16];
            std::snprintf(header, sizeof header, " %-2d", i + 1);
            m_grid.SetCellText(col, 0, header);
            if (Dimming()) {
                m_grid.SetColCellType(col + 1, kSheetInteger);
                m_grid.SetColLimits(col + 1, 0, 100);
                m_grid.SetColWidth(col + 1, 3);
                m_grid.SetCellTextId(col + 1, 0, 2013);
            }
        }
    } else if (Dimming()) {
        // The single level takes the place of the first check box. Code that meets kColFirstMode
        // therefore has to test the mode count, as Notify does, before treating it as a check box.
        m_grid.SetColCellType(kColFirstMode, kSheetFloat);
        m_grid.SetColFloatRange(kColFirstMode, 0.0f, 100.0f);
        m_grid.SetColDecimals(kColFirstMode, 0);
        m_grid.SetColWidth(kColFirstMode, 3);
        m_grid.SetCellTextId(kColFirstMode, 0, 2013);
    }
}

// Coordinates and angles share the same three columns, so this has to run before the rows are
// filled in a new presentation; otherwise values would meet the limits and decimals of the other
// kind. The middle column's header is text 1489 for coordinates and 1486 for angles.
void CLumPage::FormatAimColumns() {
    const bool xyz = m_presentation == kPresentXYZ;
    for (int i = 0; i < 3; ++i) {
        const int col = kColAim + i;
        m_grid.SetCellTextId(col, 0, (xyz ? 1488 : 1485) + i);
        if (xyz)
            m_grid.SetColFloatRange(col, -999.99f, 999.99f);
        else if (i == 0)
            m_grid.SetColFloatRange(col, -360.0f, 360.0f);
        else
            m_grid.SetColFloatRange(col, -180.0f, 180.0f);
        m_grid.SetColDecimals(col, xyz ? 2 : 1);
    }
}

BOOL CLumPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    // The grid is filled once per visit: m_filled stays set until OnKillActive succeeds. Without a
    // row list the flag stays clear, so a later activation tries again.
    if (m_filled || !m_rows)
        return result;
    m_filled = 1;
    if (m_types.GetCount() == 0) {
        SetButton(kNewButton, false);
        SetButton(kDetailsButton, false);
    } else {
        // The first entry is the fallback when there is no preselected type or the list does not
        // hold it.
        int entry = 0;
        for (int i = m_types.GetCount() - 1; i >= 0; --i)
            if (m_preselectType &&
                m_types.GetItemData(i) == reinterpret_cast<DWORD_PTR>(m_preselectType)) {
                entry = i;
                break;
            }
        m_types.SelectItem(entry, TRUE, TRUE);
    }
    if (ModeCount() > 1) {
        m_swiModList.ClearSelection();
        for (int i = 0; i < m_swiModList.GetCount(); ++i) {
            const auto* mode = reinterpret_cast<const CSwiMod*>(m_swiModList.GetItemData(i));
            if (m_sheet->GetSwiMods().Contains(mode))
                m_swiModList.SelectItem(i, TRUE, FALSE);
        }
    }
    m_grid.DeleteAllRows();

    // The presentation follows the majority, judged by the first placement's aim mode. Three
    // luminaires by angles and two at points give RBA; a tie, as with 2 and 2 or an empty list, is
    // settled by the project's aiming type.
    int byAngles = 0, atPoints = 0;
    for (int16_t i = 0; i < m_rows->GetCount(); ++i)
        (m_rows->GetAt(i)->GetAimMode(0) == kAimByAngles ? byAngles : atPoints) += 1;
    if (byAngles > atPoints)
        m_presentation = kPresentRBA;
    else if (atPoints > byAngles)
        m_presentation = kPresentXYZ;
    else
        m_presentation =
            m_project->GetProjOpt().aimingType == kAimAtPoint ? kPresentXYZ : kPresentRBA;
    m_rba.SetCheck(m_presentation == kPresentRBA ? 1 : 0);
    m_xyz.SetCheck(m_presentation == kPresentXYZ ? 1 : 0);
    m_grid.SetRedraw(false);
    FormatAimColumns();
    for (int16_t i = 0; i < m_rows->GetCount(); ++i) {
        // Grid rows are added in list order, so that row i + 1 shows entry i, the pairing RowLum
        // depends on.
        m_grid.AddRow();
        FillRow(i + 1, *RowLum(i + 1));
    }
    m_grid.SetRedraw(true);

    // The saved row may lie past the end if the list has become shorter; the active cell is then
    // left as it is.
    if (m_savedRow > 0 && m_savedRow <= m_grid.GetRowCount())
        m_grid.SetActiveCell(m_savedCol, m_savedRow);
    // A luminaire that is not in the list selects nothing. The + 1 turns its list index into a
    // grid row below the header.
    if (m_select) {
        const int16_t found = m_rows->Find(m_select);
        if (found >= 0)
            m_grid.SelectRow(found + 1);
    }
    UpdateButtons();
    return result;
}

BOOL CLumPage::OnKillActive() {
    if (!COrvPropertyPage::OnKillActive())
        return FALSE;
    // An empty grid has no cell worth keeping, so the earlier position stays saved.
    if (m_grid.GetRowCount() > 0) {
        m_savedCol = m_grid.GetActiveCol();
        m_savedRow = m_grid.GetActiveRow();
    }
    // The first refused row keeps the page active. m_filled is then still set, so the grid is not
    // refilled and the user's entries stay. The view is updated once all rows have been accepted.
    for (int row = 1; row <= m_grid.GetRowCount(); ++row)
        if (!ApplyRow(row, false))
            return FALSE;
    m_sheet->UpdateView();
    // The request to select a luminaire counts for one visit; the next one restores just the saved
    // cell.
    m_select = nullptr;
    m_filled = 0;
    return TRUE;
}

// ---- Buttons ---------------------------------------------------------------------

void CLumPage::SetButton(int id, bool enabled) {
    // MoveRow reads m_deleteEnabled as its permission to reorder, so the Delete button should be
    // switched through this method and not by SetControlState alone.
    if (id == kDeleteButton)
        m_deleteEnabled = enabled ? 1 : 0;
    SetControlState(id, enabled ? kStateEnabled : kStateDisabled);
}

void CLumPage::UpdateButtons() {
    // Stays -1 unless whole rows are selected, and MoveRow does nothing for a value below 1.
    m_firstSelectedRow = -1;
    // Just a point arrangement has an upper limit: New goes off when the list reaches
    // kMaxPointArrLums and comes back on after a deletion.
    if (m_sheet->CanAddDelete() && m_arr &&
        m_arr->GetKind() == static_cast<int16_t>(ArrKind::Point))
        SetButton(kNewButton, m_rows && m_rows->GetCount() < kMaxPointArrLums);
    bool convert = false;
    if (m_grid.HasSelection()) {
        if (!m_grid.HasSelectedRows()) {
            SetButton(kDeleteButton, false);
        } else {
            m_grid.GetFirstSelectedRow(&m_firstSelectedRow);
            if (m_sheet->CanAddDelete())
                SetButton(kDeleteButton, m_rows && m_rows->GetCount() > 0);
        }
        // Conversion needs selected rows, the whole grid, or a column selection lying entirely
        // within the three aim columns. Selecting kColAim together with kColX clears the flag, and
        // the convert buttons stay off.
        bool aimColumnsOnly = m_grid.HasSelectedCols();
        int col = 0;
        for (bool found = m_grid.GetFirstSelectedCol(&col); found;
             found = m_grid.GetNextSelectedCol(&col))
            if (col < kColAim || col > kColAim + 2)
                aimColumnsOnly = false;
        convert = m_grid.HasSelectedRows() || aimColumnsOnly || m_grid.IsAllSelected();
    } else {
        SetButton(kDeleteButton, false);
    }
    SetButton(kToRBAButton, convert);
    SetButton(kToXYZButton, convert);
    // A button just disabled may still hold the focus, as Delete does after the last deletion, and
    // keys would then go to a dead control. The grid takes over.
    CWnd* focus = CWnd::GetFocus();
    if (focus && !focus->IsWindowEnabled())
        m_grid.SetFocus();
}

void CLumPage::OnNew() {
    CLumIndex* lum = NewWorkingCopy();
    if (!lum)
        return;
    // Once added, the luminaire belongs to the list. If adding fails it is freed here, before the
    // grid has gained a row, so that grid and list keep the same length.
    if (!m_rows->Add(lum)) {
        delete lum;
        return;
    }
    m_grid.AddRow();
    const int row = m_grid.GetRowCount();
    // The keys typed next go to the new row, from its first cell on.
    m_grid.SetActiveCell(kColType, row);
    FillRow(row, *lum);
    m_grid.SelectRow(row);
    // Nobody has typed in the row yet, so it is marked as changed by hand before it is applied, as
    // Notify does for a changed cell.
    m_grid.SetRowChanged(row, true);
    ApplyRow(row, false);
    UpdateButtons();
    m_grid.SetFocus();
}

// Builds a luminaire from the selected type and the defaults without adding it anywhere; the
// caller owns it. Returns null when there is no row list or no type is selected.
CLumIndex* CLumPage::NewWorkingCopy() const {
    int entry = -1;
    if (!m_rows || !m_types.GetFirstSel(entry) || entry < 0)
        return nullptr;
    auto* type = reinterpret_cast<CLumType*>(m_types.GetItemData(entry));
    const CListSwiMod& modes = m_project->GetSwiMods();
    // Source index -1 marks a luminaire made in the sheet.
    auto* lum = new CLumIndex(m_sheet->GetDefaultPosition(), type, modes.GetCount(), -1);
    // An arrangement supplies quantity, symmetry and aim to its new members, so that they match
    // it; without one the sheet's defaults apply.
    if (m_arr) {
        lum->SetQuantity(m_arr->GetQuantity());
        lum->SetSymmetry(m_arr->GetSymmetry(), m_arr->GetXOrigin(), m_arr->GetYOrigin());
        const CPlacement& aim = m_arr->GetLumPlacement();
        if (aim.GetAimMode() == kAimAtPoint)
            lum->SetAimPoint(aim.GetAimPoint(), 0.0, 0);
        else
            lum->SetAngles(aim.GetRot(), aim.GetTilt90(), aim.GetTilt0(), 0.0);
    } else {
        lum->SetQuantity(m_sheet->GetDefaultQuantity());
        lum->SetSymmetry(m_sheet->GetDefaultSymmetry(), m_sheet->GetDefaultXOrigin(),
                         m_sheet->GetDefaultYOrigin());
        // Aimed at points by default: at the point straight below on the
        // aiming plane, whichever presentation the page shows.
        if (m_project->GetProjOpt().aimingType == kAimAtPoint) {
            CVector3D point;
            // The result can be ignored: if the axis does not reach the aiming plane, the point 1
            // m along the axis is used.
            AxisAimPoint(*lum, m_sheet->GetAimingPlane(), point);
            lum->SetAimPoint(point, 0.0, 0);
        }
    }
    // The level list may be shorter than the mode list. With three modes and two levels, the third
    // mode keeps the 100 set by the constructor.
    const std::vector<uint32_t>& levels = m_sheet->GetSwiModLevels();
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        lum->SetInSwiMod(i, m_sheet->GetSwiMods().Contains(modes.GetAt(i)) ? 1 : 0);
        if (static_cast<size_t>(i) < levels.size())
            lum->SetSwiModLevel(i, levels[static_cast<size_t>(i)]);
    }
    return lum;
}

void CLumPage::OnDelete() {
    int row = 0;
    // Goes from the last selected row to the first, since deleting a row moves up those below it:
    // removing row 5 leaves rows 2 and 3 where they were.
    for (bool found = m_grid.GetLastSelectedRow(&row); found;
         found = m_grid.GetPrevSelectedRow(&row)) {
        if (row < 1 || row > m_rows->GetCount())
            continue;
        CLum* lum = m_rows->RemoveAt(static_cast<int16_t>(row - 1));
        m_grid.DeleteRow(row);
        // When the sheet works on source luminaires, the removed copy is kept in m_deleted, which
        // frees it with the page. Otherwise, or if it cannot be added there, it is freed at once.
        if (m_sources && !m_sources->IsEmpty() && m_deleted.Add(lum))
            continue;
        delete lum;
    }
    m_grid.ClearSelection();
    UpdateButtons();
}

void CLumPage::OnCopy() {
    m_grid.CopyToClipboard();
    UpdateButtons();
}

void CLumPage::OnPaste() {
    m_grid.PasteFromClipboard();
}

void CLumPage::OnDetails() {
    int entry = -1;
    if (!m_types.GetFirstSel(entry) || entry < 0)
        return;
    m_sheet->ShowTypeDetails(*reinterpret_cast<const CLumType*>(m_types.GetItemData(entry)));
}

void CLumPage::OnConvert(int16_t aimMode) {
    std::vector<int> rows;
    // One selected aim column is enough to mean all rows; otherwise the selected rows are
    // converted.
    bool all = m_grid.IsAllSelected();
    for (int col = kColAim; col < kColAim + 3; ++col)
        all = all || m_grid.IsColSelected(col);
    if (all) {
        for (int row = 1; row <= m_grid.GetRowCount(); ++row)
            rows.push_back(row);
    } else {
        int row = 0;
        for (bool found = m_grid.GetFirstSelectedRow(&row); found;
             found = m_grid.GetNextSelectedRow(&row))
            rows.push_back(row);
    }
    int refused = 0;
    for (const int row : rows) {
        CLumIndex* lum = RowLum(row);
        // Rows already aimed in the wanted way are skipped and do not count as refused.
        if (!lum || lum->GetAimMode(0) == aimMode)
            continue;
        if (aimMode == kAimByAngles) {
            lum->ClearAimPoints();
        } else {
            const CLumType* type = lum->GetLumType();
            // A luminaire can be converted to a point only if the tilt its type's convention
            // leaves out is 0. Under kAimTilt90 a tilt0 of 10 is refused and the luminaire stays
            // unchanged. Without a type, kAimTilt90 is assumed.
            const int16_t convention = type ? type->GetAimingConvention() : kAimTilt90;
            if ((convention == kAimTilt90 && lum->GetTilt0(0) != 0.0) ||
                (convention == kAimTilt0 && lum->GetTilt90(0) != 0.0)) {
                ++refused;
                continue;
            }
            CVector3D point;
            AxisAimPoint(*lum, m_sheet->GetAimingPlane(), point);
            // The spin is read from the luminaire and handed on, so that turning about its own
            // axis is not lost when the aim becomes a point.
            lum->SetAimPoint(point, lum->GetSpin(0), 0);
        }
        FillRow(row, *lum);
    }
    // Reported once after the loop with the number of refusals, not row by row.
    if (refused > 0)
        ShowMessage(kMessageWarning, kMessageRefusedToXYZ, refused);
}

// Changes how the aim is shown, not how the luminaires are aimed: the rows are written again from
// unmodified luminaires. Changing the aim itself is the task of OnConvert.
void CLumPage::SetPresentation(int presentation) {
    m_presentation = presentation;
    m_rba.SetCheck(presentation == kPresentRBA ? 1 : 0);
    m_xyz.SetCheck(presentation == kPresentXYZ ? 1 : 0);
    m_grid.SetRedraw(false);
    FormatAimColumns();
    for (int row = 1; row <= m_grid.GetRowCount(); ++row)
        if (const CLumIndex* lum = RowLum(row))
            FillRow(row, *lum);
    m_grid.SetRedraw(true);
}

void CLumPage::OnSwiModSelection() {
    std::vector<CSwiMod*> chosen;
    for (int i = 0; i < m_swiModList.GetCount(); ++i)
        if (m_swiModList.GetSel(i) > 0)
            chosen.push_back(reinterpret_cast<CSwiMod*>(m_swiModList.GetItemData(i)));
    // An empty selection does not empty the sheet's modes; the earlier choice stays. The choice is
    // collected first so that the list is cleared only when there is something to replace it.
    if (chosen.empty())
        return;
    CListSwiMod& modes = m_sheet->GetSwiMods();
    modes.RemoveAll();
    for (CSwiMod* mode : chosen)
        modes.Add(mode);
}

BOOL CLumPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kNewButton:
            OnNew();
            return TRUE;
        case kDeleteButton:
            OnDelete();
            return TRUE;
        case kCopyButton:
            OnCopy();
            return TRUE;
        case kPasteButton:
            OnPaste();
            return TRUE;
        case kDetailsButton:
            OnDetails();
            return TRUE;
        case kToRBAButton:
            OnConvert(kAimByAngles);
            return TRUE;
        case kToXYZButton:
            OnConvert(kAimAtPoint);
            return TRUE;
        case kRBARadio:
            SetPresentation(kPresentRBA);
            return TRUE;
        case kXYZRadio:
            SetPresentation(kPresentXYZ);
            return TRUE;
        default:
            break;
        }
    } else if (id == kTypesList && code == LBN_DBLCLK) {
        OnDetails();
        return TRUE;
    } else if (id == kSwiModList && code == LBN_SELCHANGE) {
        OnSwiModSelection();
        return TRUE;
    }
    return COrvPropertyPage::OnCommand(wParam, lParam);
}

// ---- The grid's notifications ------------------------------------------------------

LRESULT CLumPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The second half of a refused row change: Notify posts this with the column in wParam and the
    // row in lParam, and it arrives after the grid has finished its own move.
    if (message == kReturnToCellMessage) {
        m_grid.SetActiveCell(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return COrvPropertyPage::WindowProc(message, wParam, lParam);
}

void CLumPage::Notify(int subjectId, int code, int a, int b) {
    if (subjectId != kGrid)
        return;
    switch (code) {
    case kSheetNotifyButton:
        // A mode's level can be edited only while its check box is set. The mode count is tested
        // because with a single mode this column holds the level itself.
        if (a >= kColFirstMode && Dimming() && ModeCount() > 1 &&
            m_grid.GetCellType(a, b) == kSheetCheckBox)
            m_grid.SetCellLock(a + 1, b,
                               m_grid.GetCellCheck(a, b) ? kSheetEditable : kSheetLockedGrey);
        break;
    case kSheetNotifyChange:
        // A pasted cell changes its row as a typed one does.
        m_grid.SetRowChanged(b, true);
        if (a == kColSymmetry)
            SetOriginLocks(b, static_cast<int>(m_grid.GetCellComboData(kColSymmetry, b)));
        ApplyRow(b, false);
        break;
    case kSheetNotifySelect:
    case kSheetNotifyKeyDown:
        UpdateButtons();
        break;
    case kSheetNotifyLeaveCell: {
        // Moving between cells of the same row commits nothing, so a row may be incomplete while
        // it is being typed.
        if (m_grid.GetActiveRow() == b)
            break;
        // Going to Cancel, Delete or Paste skips the check; otherwise a wrong entry would hold the
        // user in the very row to be dropped or overwritten. No focus gives id 0, which matches
        // none of them.
        const CWnd* focus = CWnd::GetFocus();
        const int focusId = focus ? focus->GetDlgCtrlID() : 0;
        if (focusId == kCancelId || focusId == kDeleteButton || focusId == kPasteButton)
            break;
        // The grid moves to the new cell after this notification: the way
        // back is posted.
        if (!ApplyRow(b, true))
            PostMessage(kReturnToCellMessage, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
        break;
    }
    case kSheetNotifyKeyUp:
        // MoveRow must run first: it compares the active row with the m_firstSelectedRow of the
        // previous update, which UpdateButtons then overwrites.
        MoveRow(a, b);
        UpdateButtons();
        break;
    default:
        break;
    }
}

void CLumPage::MoveRow(int key, int shift) {
    if (shift != kCtrlHeld || (key != VK_UP && key != VK_DOWN) || !m_deleteEnabled ||
        m_firstSelectedRow < 1)
        return;
    // The order of luminaires can be changed without an arrangement or in a point or free one;
    // other kinds are left alone.
    if (m_arr && m_arr->GetKind() != static_cast<int16_t>(ArrKind::Point) &&
        m_arr->GetKind() != static_cast<int16_t>(ArrKind::Free))
        return;
    const int active = m_grid.GetActiveRow();
    const int selected = m_firstSelectedRow;
    // The arrow key has already moved the active cell, so a valid move finds it one row from the
    // selected one: selected 4 and active 5 are swapped, 4 and 6 are not.
    if (active - selected != 1 && selected - active != 1)
        return;
    if (active < 1 || active > m_rows->GetCount() || selected > m_rows->GetCount())
        return;
    // Grid and list are swapped together so that each row keeps showing its own luminaire: rows 4
    // and 5 are entries 3 and 4.
    m_grid.SwapRows(selected, active);
    m_rows->Swap(static_cast<int16_t>(selected - 1), static_cast<int16_t>(active - 1));
    // The selection follows the luminaire to its new row, so pressing the key again moves it
    // further.
    m_grid.SelectRow(active);
}
