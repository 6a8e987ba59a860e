/*
 * Edits a road profile's requirement set as a grid of 39 rows with a name and two choices above
 * the rows' settings. m_working stands between screen and profile: ShowSet puts it into the
 * controls, ReadControls takes it back, and OnKillActive hands it to the profile. OnOpen fills
 * m_working from a file and shows it again, while OnSaveAs writes it to a file without touching
 * the profile. Ticks in the grid arrive through Notify and decide which cells of a row can be
 * edited. OnSetActive fits the visible columns to the profile's requirements usage.
 */
#include "road_design/profile_quality_fig_page.h"

#include <filesystem>
#include <utility>

#include "base/text_encoding.h"
#include "controls/message.h"
#include "controls/orv_file_dialog.h"
#include "platform/safe_file_write.h"
#include "road/road_profile.h"

IMPLEMENT_DYNAMIC(CProfileQualityFigPage, COrvPropertyPage)

namespace {

constexpr int kCaptionText = 1690;
constexpr int kTexts[][2] = {
    {13062, 1691}, {13061, 1692}, {13063, 1693}, {13058, 1694}, {13059, 1695}};
constexpr int kRows = 39;
constexpr int kColumns = 6;
// Header texts of columns 2 to 6; column 5 reads 1701 for a single level.
constexpr int kHeaders[] = {1696, 1697, 1698, 1699, 1700};
constexpr int kSingleLevelHeader = 1701;
// Comparison items: > < >= <= for new choices; = and <> only where a set
// holds them.
constexpr int kFirstComparisonText = 1704;
constexpr int kEqualText = 1822;
constexpr int kNotEqualText = 1823;
constexpr int kFirstGridRuleText = 1824;
constexpr int kFirstObserverText = 1702;
constexpr int kFirstRowLabel = 1709; // + row, for rows 1 to 37
constexpr int kRow38Label = 2560;
constexpr int kRow39Label = 1747;
// The two rows of the observer uniformity that exclude each other.
constexpr int kLowestObserverRow = 6;
constexpr int kEachObserverRow = 7;

// Column widths in the grid's units: the label column wide enough for the
// longest label, the others for their headers, all within the page.
constexpr int kLabelWidth = 9;
constexpr int kValueWidth = 4;

constexpr int kMessageBadName = 205;
constexpr int kMessageNotKind = 3;
constexpr int kMessageCannotWrite = 92;
constexpr int kMessageCannotRead = 98;
constexpr int kMessageCannotSave = 294;
constexpr int kTextAllFiles = 1873;
constexpr int kTextRequirementKind = 1901;
constexpr int kTextRequirementFiles = 1904;
constexpr int kTitleOpen = 1915;
constexpr int kTitleSave = 1916;
constexpr UINT kHelpOpen = 27607;
constexpr UINT kHelpSave = 27602;
constexpr UINT kHelpPage = 27604;

// Largest level and decimals of a row's level cells (every range starts at 0).
struct LevelRange {
    float maximum;
    int decimals;
};

// The tests run upwards and each relies on the lower rows having returned already, so a new range
// has to go in at its place in the order. Rows 36 to 39 fall through to the last line.
LevelRange LevelRangeOfRow(int row) {
    constexpr float kLarge = 1000000.0f;
    if (row <= 3)
        return {kLarge, 2};
    if (row <= 7)
        return {1.0f, 2};
    if (row == 8)
        return {100.0f, 1};
    if (row == 9)
        return {15.0f, 1};
    // Rows 10 to 29 are four groups of five: the first three rows of a group take large values,
    // the last two at most 1. Row 17 gives 7 % 5 = 2 and is large; row 18 gives 3 and is limited
    // to 1.
    if (row <= 29)
        return {(row - 10) % 5 < 3 ? kLarge : 1.0f, 2};
    if (row <= 31)
        return {1.0f, 2};
    if (row <= 35)
        return {row == 32 || row == 34 ? kLarge : 1.0f, 2};
    return {kLarge, 1};
}

// Row 1 gives 1710 and row 37 gives 1746. The sum would give 1747 for row 38, but that text
// belongs to row 39, so the last two rows are named separately.
int LabelOfRow(int row) {
    return row == 38 ? kRow38Label : row == 39 ? kRow39Label : kFirstRowLabel + row;
}

} // namespace

// The profile is read here already, so it must be valid at construction and not just when the page
// is shown.
CProfileQualityFigPage::CProfileQualityFigPage(CRoadProfile* profile, RequirementFileSetup files)
    : COrvPropertyPage(kTemplateId, kCaptionText), m_profile(profile), m_files(std::move(files)),
      m_working(profile->GetRequirementSet()) {
    m_nIDHelp = kHelpPage;
    MapCommand(kOpenButton, [this] { OnOpen(); });
    MapCommand(kSaveAsButton, [this] { OnSaveAs(); });
}

// Rows 1 to 37 are entries 0 to 36, and the last two rows use named indices. ShowRow and
// ReadControls both go through this mapping, which makes a row write back to the entry it was read
// from.
int CProfileQualityFigPage::EntryOfRow(int row) {
    return row == 38 ? kReqI85 : row == 39 ? kReqI90 : row - 1;
}

void CProfileQualityFigPage::DoDataExchange(CDataExchange* dx) {
    COrvPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kGridRuleCombo, m_gridRule);
    DDX_Control(dx, kObserverCombo, m_observers);
    DDX_Control(dx, kNameEdit, m_name);
    DDX_Control(dx, kGrid, m_grid);
}

BOOL CProfileQualityFigPage::OnInitDialog() {
    COrvPropertyPage::OnInitDialog();
    for (const auto& text : kTexts)
        SetControlText(text[0], text[1]);
    m_name.SetLimits(kRequirementSetNameLength, FALSE);
    // The item data carries the stored value, so selecting and reading back do not depend on an
    // item's position in the combo.
    for (int i = 0; i < kRoadGridRuleCount; ++i)
        m_gridRule.AddItem(GetText(kFirstGridRuleText + i), static_cast<DWORD_PTR>(i));
    for (int i = 0; i < 2; ++i)
        m_observers.AddItem(GetText(kFirstObserverText + i), static_cast<DWORD_PTR>(i));
    SetUpGrid();
    // Needs the combos and the grid filled first, because it selects among their items.
    ShowSet();
    // Attached after the first fill, so that loading the set does not report to this page as if
    // the user had ticked cells.
    m_grid.SetObserver(this);
    // Ends the drawing pause begun in SetUpGrid; without it the grid would stay unpainted.
    m_grid.SetRedraw(true);
    return TRUE;
}

void CProfileQualityFigPage::SetUpGrid() {
    m_grid.Initialize(kColumns, kRows, 1, 1, 0, 1, this);
    m_grid.SetRedraw(false);
    m_grid.SetColHidden(0, true);
    m_grid.SetColCellType(kColLabel, kSheetText);
    m_grid.SetColLock(kColLabel, kSheetLocked);
    m_grid.SetColWidth(kColLabel, kLabelWidth);
    for (int col : {kColCalculate, kColCheck}) {
        m_grid.SetColCellType(col, kSheetCheckBox);
        m_grid.SetColWidth(col, kValueWidth);
    }
    m_grid.SetColCellType(kColComparison, kSheetComboBox);
    m_grid.SetColWidth(kColComparison, kValueWidth);
    // Texts 1704 to 1707 get the data 0 to 3, the value stored as an entry's comparison.
    for (int i = 0; i < 4; ++i)
        m_grid.AddColComboItemId(kColComparison, kFirstComparisonText + i,
                                 static_cast<SheetItemValue>(i));
    for (int col : {kColLevel1, kColLevel2}) {
        m_grid.SetColCellType(col, kSheetFloat);
        m_grid.SetColWidth(col, kValueWidth);
        // Ranges are set cell by cell because they vary by row within the same column.
        for (int row = 1; row <= kRows; ++row) {
            const LevelRange range = LevelRangeOfRow(row);
            m_grid.SetCellFloatRange(col, row, 0.0f, range.maximum);
            m_grid.SetCellDecimals(col, row, range.decimals);
        }
    }
    // Row 0 holds the headers. The loop and the index into kHeaders need the columns from
    // kColCalculate to kColLevel2 to stay consecutive.
    for (int col = kColCalculate; col <= kColLevel2; ++col)
        m_grid.SetCellTextId(col, 0, kHeaders[col - kColCalculate]);
    for (int row = 1; row <= kRows; ++row)
        m_grid.SetCellTextId(kColLabel, row, LabelOfRow(row));
}

void CProfileQualityFigPage::ShowSet() {
    m_name.SetText(m_working.GetName().c_str());
    // A stored value without an item leaves the combo unselected. ReadControls skips an unselected
    // combo, so the value is kept and not replaced by the first item.
    if (m_gridRule.SelectItemData(static_cast<DWORD_PTR>(m_working.GetGridRule())) < 0)
        m_gridRule.SetCurSel(-1);
    if (m_observers.SelectItemData(static_cast<DWORD_PTR>(m_working.GetSingleObserver())) < 0)
        m_observers.SetCurSel(-1);
    for (int row = 1; row <= kRows; ++row)
        ShowRow(row);
}

// Fills one grid row from its entry and then sets the locks itself, since the quiet check calls do
// not lead to Notify. ShowSet goes upwards, so if rows 6 and 7 are both stored with calculate on,
// row 6 first clears row 7, row 7 is then loaded and clears row 6, and row 7 remains.
void CProfileQualityFigPage::ShowRow(int row) {
    const CRequirementEntry e = m_working.GetEntry(EntryOfRow(row));
    m_grid.SetCellCheckQuiet(kColCalculate, row, e.calculate != 0);
    m_grid.SetCellCheckQuiet(kColCheck, row, e.check != 0);
    // A stored = or <> gets its own item in this row, so it is shown and
    // read back rather than lost.
    if (e.comparison == kCompareEqual || e.comparison == kCompareNotEqual) {
        const int text = e.comparison == kCompareEqual ? kEqualText : kNotEqualText;
        // ShowSet runs again after a file is opened, so the search prevents a second copy of an
        // item added earlier.
        if (m_grid.FindCellComboItem(kColComparison, row, GetText(text)) < 0)
            m_grid.AddCellComboItemId(kColComparison, row, text,
                                      static_cast<SheetItemValue>(e.comparison));
    }
    m_grid.SetCellComboByData(kColComparison, row, static_cast<SheetItemValue>(e.comparison));
    m_grid.SetCellFloat(kColLevel1, row, e.level1);
    m_grid.SetCellFloat(kColLevel2, row, e.level2);
    ApplyRowLocks(row);
}

// Calculate off greys the rest of the row; calculate on frees the check box; both on free the
// comparison and the levels as well. Locking leaves the cell values alone, so they return when the
// box is ticked again.
void CProfileQualityFigPage::ApplyRowLocks(int row) {
    const bool calculate = m_grid.GetCellCheck(kColCalculate, row);
    const bool check = m_grid.GetCellCheck(kColCheck, row);
    m_grid.SetCellLock(kColCheck, row, calculate ? kSheetEditable : kSheetLockedGrey);
    for (int col = kColComparison; col <= kColLevel2; ++col)
        m_grid.SetCellLock(col, row, calculate && check ? kSheetEditable : kSheetLockedGrey);
    if (calculate && (row == kLowestObserverRow || row == kEachObserverRow)) {
        const int other = row == kLowestObserverRow ? kEachObserverRow : kLowestObserverRow;
        // Cleared quietly, so the other row's locks are set by hand below. Its calculate cell is
        // not locked, which lets the user switch over by ticking it.
        m_grid.SetCellCheckQuiet(kColCalculate, other, false);
        for (int col = kColCheck; col <= kColLevel2; ++col)
            m_grid.SetCellLock(col, other, kSheetLockedGrey);
    }
}

void CProfileQualityFigPage::Notify(int subjectId, int code, int a, int b) {
    // Here a is the column and b the row. Row 0 is the header and has no entry, so it is kept out.
    if (subjectId == kGrid && code == kSheetNotifyButton &&
        (a == kColCalculate || a == kColCheck) && b >= 1 && b <= kRows)
        ApplyRowLocks(b);
}

BOOL CProfileQualityFigPage::OnSetActive() {
    const BOOL result = COrvPropertyPage::OnSetActive();
    // Read at each activation, because the usage can change in the profile while another page is
    // active.
    const int16_t usage = m_profile->GetRequirementsUsage();
    const bool none = usage == kRequirementsNone;
    // With no requirements only the label and calculate columns remain. Hidden columns are still
    // read by ReadControls, so their values survive a change of usage.
    for (int col = kColCheck; col <= kColLevel1; ++col)
        m_grid.SetColHidden(col, none);
    m_grid.SetColHidden(kColLevel2, usage != kRequirementsDualLevel);
    // kHeaders starts at column 2, so index 3 is the header of column 5, text 1699. It is set
    // again each time, as an earlier activation may have left the single-level text.
    m_grid.SetCellTextId(kColLevel1, 0,
                         usage == kRequirementsSingleLevel ? kSingleLevelHeader : kHeaders[3]);
    return result;
}

// Takes the controls into m_working and returns whether the name was accepted. A refused name
// leaves the former one in place, but the other settings are still taken over; the message comes
// last for that reason.
bool CProfileQualityFigPage::ReadControls() {
    const CString name = m_name.GetText();
    // Counted in characters; a character the files cannot keep refuses the
    // name here rather than at the save.
    const bool lengthOk = !name.empty() && CountCharacters(name) <= kRequirementSetNameLength;
    const bool nameOk = lengthOk && m_name.IsStorable(FALSE);
    if (nameOk)
        m_working.SetName(name);
    int index = 0;
    // Only the result of the call matters here; index is just its required output.
    if (m_gridRule.GetSelIndex(index))
        m_working.SetGridRule(static_cast<int16_t>(m_gridRule.GetSelItemData()));
    if (m_observers.GetSelIndex(index))
        m_working.SetSingleObserver(static_cast<int16_t>(m_observers.GetSelItemData()));
    for (int row = 1; row <= kRows; ++row) {
        const int entry = EntryOfRow(row);
        const CRequirementEntry old = m_working.GetEntry(entry);
        // A combo without a selection keeps the stored comparison.
        const int16_t comparison =
            m_grid.GetCellComboIndex(kColComparison, row) >= 0
                ? static_cast<int16_t>(m_grid.GetCellComboData(kColComparison, row))
                : old.comparison;
        m_working.SetEntry(entry, m_grid.GetCellCheck(kColCalculate, row) ? 1 : 0,
                           m_grid.GetCellCheck(kColCheck, row) ? 1 : 0, comparison,
                           m_grid.GetCellFloat(kColLevel1, row),
                           m_grid.GetCellFloat(kColLevel2, row));
    }
    if (!lengthOk) {
        ShowMessage(kMessageWarning, kMessageBadName);
        FocusControl(kNameEdit);
    } else if (!nameOk) {
        // The first call asked quietly; asking again with TRUE leaves the report to the edit
        // itself.
        m_name.IsStorable(TRUE);
    }
    return nameOk;
}

BOOL CProfileQualityFigPage::OnKillActive() {
    const bool nameOk = ReadControls();
    // The set is stored even when the name is refused, so the grid's changes reach the profile
    // although FALSE keeps the page active.
    m_profile->SetRequirementSet(m_working);
    return nameOk ? TRUE : FALSE;
}

// Builds pairs of text and pattern divided by bars, with a double bar at the end as the Windows
// file dialog class expects. For an extension abc the first pair ends in (*.abc)|*.abc|, and the
// last line adds the closing bar.
CString CProfileQualityFigPage::FileFilter(bool withAllFiles) {
    const CString ext = kRequirementFileExtension;
    CString filter = GetText(kTextRequirementFiles) + " (*." + ext + ")|*." + ext + "|";
    if (withAllFiles)
        filter += GetText(kTextAllFiles) + " (*.*)|*.*|";
    return filter + "|";
}

void CProfileQualityFigPage::OnOpen() {
    const CString filter = FileFilter(true);
    COrvFileDialog dialog(kTitleOpen, TRUE, kRequirementFileExtension,
                          m_files.initialFolder.c_str(), nullptr, filter.c_str(), this);
    dialog.m_nIDHelp = kHelpOpen;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetFilePath();
    // Retry reads the same path again without asking for a file, which helps when the file was
    // only briefly unavailable. A file of the wrong kind returns at once, since another try would
    // not change that.
    for (;;) {
        BeginWaitCursor();
        const RequirementRead result =
            ReadRequirementFile(std::filesystem::path(path), m_files.kind, m_working);
        // The wait cursor ends before a message can appear.
        EndWaitCursor();
        switch (result) {
        case RequirementRead::Read:
            ShowSet();
            return;
        case RequirementRead::NotAccepted:
            ShowMessage(kMessageWarning, kMessageNotKind, path,
                        CString(m_files.editionTitle) + " " + GetText(kTextRequirementKind));
            return;
        case RequirementRead::CannotRead:
        case RequirementRead::BadRecord:
            if (ShowMessage(kMessageRetryCancel, kMessageCannotRead, path) != IDRETRY)
                return;
            // Leaves only the switch, so the loop goes on to the next try.
            break;
        }
    }
}

void CProfileQualityFigPage::OnSaveAs() {
    if (!ReadControls())
        return;
    std::vector<uint8_t> image;
    // The image is built before a file name is asked for, so a set that cannot be saved is refused
    // early, and the tries below reuse the same bytes.
    if (!WriteRequirementImage(m_working, m_files.kind, image)) {
        ShowMessage(kMessageError, kMessageCannotSave);
        return;
    }
    const CString filter = FileFilter(false);
    // Unlike in OnOpen, the dialog is inside the loop: Retry asks for the path again, so the user
    // can pick another place after a failed write.
    for (;;) {
        COrvFileDialog dialog(kTitleSave, FALSE, kRequirementFileExtension,
                              m_files.initialFolder.c_str(), nullptr, filter.c_str(), this);
        dialog.m_nIDHelp = kHelpSave;
        if (dialog.DoModal() != IDOK)
            return;
        const CString path = dialog.GetFilePath();
        BeginWaitCursor();
        const bool written = WriteFileSafely(std::filesystem::path(path), image);
        EndWaitCursor();
        if (written)
            return;
        if (ShowMessage(kMessageRetryCancel, kMessageCannotWrite, path) != IDRETRY)
            return;
    }
}
