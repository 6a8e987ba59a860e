//-----------------------------------------------------------------------------
// The room illuminances dialog.
//-----------------------------------------------------------------------------
#include "edit_field_grid_calc/illuminance_dlg.h"

#include "calc/room_results.h"
#include "calc/switching_mode.h"

namespace {

// Dialog texts.
constexpr int kTextClose = 3;
constexpr int kTextCaption = 491;
constexpr int kTextLuminances = 492;
constexpr int kTextIlluminances = 493;
constexpr int kTextFirstSurface = 494; // to 499: ceiling, walls, floor
constexpr int kTextComputeAll = 1972;
constexpr int kTextModeHeading = 1973;
constexpr int kTextUgrHeading = 2139;
constexpr int kTextUgrGroup = 2140;

// The surfaces of columns 2 to 7: ceiling, left, right, front and back
// wall, floor.
constexpr int kSurfaceColumns = 6;
// Indexed by column number minus 2. Column 2 reads surface 1, the ceiling, and column 7 reads
// surface 0, the floor, which comes last on screen although it is first in the results.
constexpr int kSurfaceOfColumn[kSurfaceColumns] = {1, 2, 3, 4, 5, 0};
constexpr int kColName = 1;
constexpr int kColUgr = 2;
constexpr int kSurfaceDecimals = 1;
constexpr int kUgrDecimals = 0;

// Widths with several modes, and with one (no name column).
constexpr int kNameWidth = 18;
constexpr int kSurfaceWidth = 7;
constexpr int kUgrWidth = 9;
// Without the name column the six surface columns grow to fill the same total: 18 + 6 * 7 = 60
// with several modes, 6 * 10 = 60 with one.
constexpr int kSingleSurfaceWidth = 10;
constexpr int kSingleUgrWidth = 12;

// The index must be within the list. The result can be null, and each caller tests it before use.
const CRoomResults* ResultsOf(const CListSwiMod& modes, int16_t i) {
    return modes.GetAt(i)->GetRoomResults();
}

// Heading row, no row numbers, no selection.
void SetUpTable(COrvSpreadSheet& table, int cols, int modeCount, CWnd* parent) {
    table.Initialize(cols, modeCount, 1, 0, 0, 0, parent);
    table.SetColCellType(kColName, kSheetText);
    if (modeCount >= 2) {
        table.SetColWidth(kColName, kNameWidth);
        table.SetCellTextId(kColName, 0, kTextModeHeading);
    } else {
        // The name column is hidden rather than left out, so the value columns start at 2 in
        // either layout and the fill methods need no special case.
        table.SetColWidth(kColName, 0);
        table.SetColHidden(kColName, true);
    }
}

} // namespace

CIlluminanceDlg::CIlluminanceDlg(CListSwiMod* modes, RoomResultsCompute compute, short ugrFlag,
                                 CWnd* parent)
    : COrvDialog(kTemplateId, parent), m_modes(modes), m_compute(std::move(compute)),
      m_ugrFlag(ugrFlag) {
    MapCommand(kComputeAllId, [this] { OnComputeAll(); });
}

// The observers are detached first so that no table notifies this object while it is being torn
// down. A window that still exists is destroyed here, while the table members are still alive.
CIlluminanceDlg::~CIlluminanceDlg() {
    m_luminances.SetObserver(nullptr);
    m_illuminances.SetObserver(nullptr);
    m_ugr.SetObserver(nullptr);
    if (GetSafeHwnd())
        DestroyWindow();
}

// Ties the table members to their controls. It runs within the base class's OnInitDialog, so the
// tables may be set up only after that call.
void CIlluminanceDlg::DoDataExchange(CDataExchange* dx) {
    COrvDialog::DoDataExchange(dx);
    DDX_Control(dx, kLuminanceTableId, m_luminances);
    DDX_Control(dx, kIlluminanceTableId, m_illuminances);
    DDX_Control(dx, kUgrTableId, m_ugr);
}

BOOL CIlluminanceDlg::OnInitDialog() {
    COrvDialog::OnInitDialog();
    if (m_ugrFlag == 0) {
        // The UGR-CEN group is the lowest part: without it the dialog ends
        // just below the buttons beside it.
        CRect close;
        CRect group;
        GetDlgItem(IDCANCEL)->GetWindowRect(&close);
        GetDlgItem(kUgrGroupId)->GetWindowRect(&group);
        // Both rectangles are in screen coordinates, so the difference needs no conversion. With
        // the group ending at 400 and the button at 320, the window loses 80 in height.
        const int distance = group.bottom - close.bottom;
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - distance,
                     SWP_NOMOVE | SWP_NOZORDER);
        CRect table;
        m_ugr.GetWindowRect(&table);
        // MoveWindow places a child in client coordinates, hence the conversion from the screen
        // rectangle.
        ScreenToClient(&table);
        table.OffsetRect(0, distance);
        m_ugr.MoveWindow(table);
    }
    SetCaption(kTextCaption);
    SetControlText(kLuminanceGroupId, kTextLuminances);
    SetControlText(kIlluminanceGroupId, kTextIlluminances);
    SetControlText(kUgrGroupId, kTextUgrGroup);
    SetControlText(kComputeAllId, kTextComputeAll);
    SetControlText(IDCANCEL, kTextClose);

    // A null mode list counts as no modes: the tables get no data rows, the fill loops do nothing,
    // and IsComplete reports true.
    const int count = m_modes ? m_modes->GetCount() : 0;
    // Each table is set up before it is filled, since the setup creates the rows that the fill
    // writes to.
    InitSurfaceTable(m_luminances, count);
    m_luminances.SetObserver(this);
    FillLuminances();
    InitSurfaceTable(m_illuminances, count);
    m_illuminances.SetObserver(this);
    FillIlluminances();
    InitUgrTable(m_ugr, count);
    m_ugr.SetObserver(this);
    FillUgr();
    UpdateComputeState();
    // The focus is UpdateComputeState's.
    return FALSE;
}

void CIlluminanceDlg::InitSurfaceTable(COrvSpreadSheet& table, int modeCount) {
    SetUpTable(table, 1 + kSurfaceColumns, modeCount, this);
    const int width = modeCount >= 2 ? kSurfaceWidth : kSingleSurfaceWidth;
    for (int i = 0; i < kSurfaceColumns; ++i) {
        // Column and heading text advance together: i = 0 gives column 2 with text 494, i = 5
        // gives column 7 with text 499.
        const int col = 2 + i;
        table.SetColCellType(col, kSheetFloat);
        table.SetColDecimals(col, kSurfaceDecimals);
        table.SetColWidth(col, width);
        table.SetCellTextId(col, 0, kTextFirstSurface + i);
    }
    table.SetSheetLock(kSheetLocked);
}

void CIlluminanceDlg::InitUgrTable(COrvSpreadSheet& table, int modeCount) {
    SetUpTable(table, 2, modeCount, this);
    table.SetColCellType(kColUgr, kSheetFloat);
    table.SetColDecimals(kColUgr, kUgrDecimals);
    table.SetColWidth(kColUgr, modeCount >= 2 ? kUgrWidth : kSingleUgrWidth);
    table.SetCellTextId(kColUgr, 0, kTextUgrHeading);
    table.SetSheetLock(kSheetLocked);
}

// Shared by both value tables and run again after each computation, so it has to write or clear
// every value cell.
void CIlluminanceDlg::FillSurfaces(COrvSpreadSheet& table, bool luminances) {
    const int count = m_modes ? m_modes->GetCount() : 0;
    for (int16_t i = 0; i < count; ++i) {
        // Row 0 is the heading, so mode 0 goes to row 1.
        const int row = i + 1;
        table.SetCellText(kColName, row, m_modes->GetAt(i)->GetName());
        const CRoomResults* results = ResultsOf(*m_modes, i);
        if (!results || !results->AreSurfaceValuesValid()) {
            // Clears columns 2 to 7 and keeps the name, so that a mode without valid results shows
            // blanks and not figures from an earlier fill.
            table.ClearRange(2, row, 1 + kSurfaceColumns, row);
            continue;
        }
        for (int c = 0; c < kSurfaceColumns; ++c) {
            const int surface = kSurfaceOfColumn[c];
            table.SetCellFloat(2 + c, row,
                               luminances ? results->GetLuminance(surface)
                                          : results->GetIlluminance(surface));
        }
    }
}

void CIlluminanceDlg::FillLuminances() {
    FillSurfaces(m_luminances, true);
}

void CIlluminanceDlg::FillIlluminances() {
    FillSurfaces(m_illuminances, false);
}

// A blank cell has two meanings here: the value is still missing, or it was computed and came out
// negative.
void CIlluminanceDlg::FillUgr() {
    const int count = m_modes ? m_modes->GetCount() : 0;
    for (int16_t i = 0; i < count; ++i) {
        const int row = i + 1;
        m_ugr.SetCellText(kColName, row, m_modes->GetAt(i)->GetName());
        const CRoomResults* results = ResultsOf(*m_modes, i);
        // -1: the luminaires do not allow the table method.
        if (results && results->IsUGRValid() && results->GetUGR() >= 0.0f)
            m_ugr.SetCellFloat(kColUgr, row, results->GetUGR());
        else
            m_ugr.ClearCell(kColUgr, row);
    }
}

// True when there is nothing left to compute. UGR counts only if the room asks for it, and a
// negative but valid UGR counts as done; otherwise Compute All would stay enabled for a value that
// cannot be had.
bool CIlluminanceDlg::IsComplete() const {
    const int count = m_modes ? m_modes->GetCount() : 0;
    for (int16_t i = 0; i < count; ++i) {
        const CRoomResults* results = ResultsOf(*m_modes, i);
        if (!results || !results->AreSurfaceValuesValid())
            return false;
        if (m_ugrFlag == 1 && !results->IsUGRValid())
            return false;
    }
    return true;
}

// Run at the start and after each computation. It moves both the default button and the focus to
// the next useful step: Compute All while results are missing, Close once they are complete.
void CIlluminanceDlg::UpdateComputeState() {
    const int show = m_ugrFlag == 1 ? SW_SHOW : SW_HIDE;
    GetDlgItem(kUgrGroupId)->ShowWindow(show);
    m_ugr.ShowWindow(show);
    m_ugr.SetSheetLock(kSheetLocked);
    if (IsComplete()) {
        SetControlState(kComputeAllId, kStateDisabled);
        SetDefaultButton(IDCANCEL);
        FocusControl(IDCANCEL);
    } else {
        // Enabled before it gets the focus, since a disabled window cannot take keyboard input.
        SetControlState(kComputeAllId, kStateEnabled);
        SetDefaultButton(kComputeAllId);
        FocusControl(kComputeAllId);
    }
}

void CIlluminanceDlg::OnComputeAll() {
    // Redrawing is held back in all three tables until they are refilled; each call needs its
    // counterpart below, or the table would stop painting.
    m_luminances.SetRedraw(false);
    m_illuminances.SetRedraw(false);
    m_ugr.SetRedraw(false);
    if (m_compute)
        m_compute(m_ugrFlag == 1, this);
    // The results are read back from the modes once the run has returned. If it ended early, the
    // missing rows stay blank and UpdateComputeState offers Compute All again.
    FillLuminances();
    FillIlluminances();
    FillUgr();
    m_luminances.SetRedraw(true);
    m_illuminances.SetRedraw(true);
    m_ugr.SetRedraw(true);
    UpdateComputeState();
}
