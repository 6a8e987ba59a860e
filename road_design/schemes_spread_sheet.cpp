/*
 * Shows road schemes as columns and their parameters, figures and costs as rows, keeping cells and
 * scheme objects in step. SetContext comes first, then Setup builds the sheet. FillColumn writes a
 * scheme to its cells and ReadColumn takes them back, which happens before costs, copying,
 * computing and committing, since an edit may so far be only in the cells. Changed inputs drop the
 * computed results through InvalidateScheme. Compute and optimise runs work on copies, which
 * ReplaceScheme installs on success. A scheme's list index plus kSchemeFirstCol is its column, so
 * list and columns must change together.
 */
#include "road_design/schemes_spread_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/decimal_text.h"
#include "base/numbers.h"
#include "controls/message.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/proj_data.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road_design/change_design_setup.h"
#include "road_design/road_layer.h"

IMPLEMENT_DYNAMIC(CSchemesSpreadSheet, COrvSpreadSheet)

namespace {

constexpr int kLabelWidth = 13;
constexpr int kOptimiseWidth = 2;
constexpr int kLevelWidth = 8;
constexpr int kSchemeWidth = 22;

constexpr int kTextSingleCarriageway = 1841;
constexpr int kTextDualCarriageway = 1842;
constexpr int kTextFirstArrangement = 1844; // 1844 to 1850, arrangements 0 to 6
constexpr int kTextSingleLevel = 1856;
constexpr int kTextLevel1 = 1857;
constexpr int kTextLevel2 = 1858;
constexpr int kTextValueList = 1859;
constexpr int kTextScheme = 1860;
constexpr int kTextCurrentBefore = 1932;
constexpr int kTextCurrentAfter = 1933;
constexpr int kTextFirstComparison = 1818; // 1818 to 1823, comparisons 0 to 5
constexpr int kTextSingleObserverLabel = 1773;

constexpr int kMessageNoWinner = 182;
constexpr int kMessageNoWinnerFor = 183;

constexpr float kDegreesPerRadian = static_cast<float>(kDegPerRad);
constexpr float kRadiansPerDegree = static_cast<float>(kRadPerDeg);
constexpr float kLargestFigure = 99999.99f;
constexpr int kRedText = 2;
constexpr int kBlueText = 1;
constexpr int kNormalText = 0;

// Float range and decimals of a parameter or finance row.
struct RowRange {
    int row;
    float min;
    float max;
    int decimals;
};
// The bounds are those the scheme's record reads within.
constexpr RowRange kRowRanges[] = {
    {kSchemeRowReserve, 0.0f, kMaxSchemeEnteredM, 2},
    {kSchemeRowWidth, kMinSchemeEnteredM, kMaxSchemeEnteredM, 2},
    {kSchemeRowQ0, 0.0f, static_cast<float>(kMaxRTableQ0), 3},
    {kSchemeRowHeight, kMinSchemeEnteredM, kMaxSchemeEnteredM, 2},
    {kSchemeRowSpacing, kMinSchemeEnteredM, kMaxSchemeEnteredM, 2},
    {kSchemeRowOverhang, -kMaxSchemeEnteredM, kMaxSchemeEnteredM, 2},
    {kSchemeRowTilt, -kMaxSchemeTiltDeg, kMaxSchemeTiltDeg, 1},
};
// FormatColumn applies these to single cells, and only when the finance rows are in use, whereas
// Setup applies kRowRanges to whole rows. The order is also that of the values array in
// FillColumn.
constexpr RowRange kFinanceRanges[] = {
    {58, 0.0f, kMaxSchemePrice, 2},
    {59, kMinSchemeDepreciationYears, kMaxSchemeDepreciationYears, 1},
    {60, 0.0f, kMaxSchemeInterestRate, 1},
    {61, 0.0f, kMaxSchemeBurningHours, 0},
    {62, 0.0f, kMaxSchemePrice, 2},
    {63, 0.0f, kMaxSchemePrice, 2},
    {64, kMinSchemeLampLife, kMaxSchemeLampLife, 2},
    {65, 0.0f, kMaxSchemePrice, 2},
    {66, 0.0f, kMaxSchemePrice, 2},
    {67, 0.0f, kMaxSchemePrice, 2},
    {68, 0.0f, kMaxSchemePrice, 2},
};

// The text ids run in stretches, so the order of the tests matters: rows 54 to 57 are picked out
// before the wider range of figure rows would take them. Row 60 gives 2040 + 60 - 58 = 2042. Zero
// means no label, and SetUpLabels then leaves the cell alone.
int LabelOfRow(int row) {
    if (row == kSchemeRowArrangement)
        return 1843;
    if (row <= kSchemeRowLevel)
        return 1747 + row;
    if (row <= 56 && row >= 54)
        return row == 56 ? 2561 : 1802 + row - 54;
    if (row == 57)
        return 1804;
    if (row <= kSchemeRowLastFigure)
        return 1748 + row;
    if (row <= 61)
        return 2040 + row - 58;
    if (row <= kSchemeRowLastCost)
        return 1805 + row - 62;
    return 0;
}

// The requirement entry of a quality-figure row.
int EntryOfRow(int row) {
    if (row <= 18)
        return row - 14;
    if (row <= 24)
        return kReqEachObserver;
    if (row == 25)
        return kReqLowestObserver;
    if (row <= 53)
        return row - 19;
    if (row <= 55)
        return row - 19;
    return row == 56 ? kReqI85 : kReqI90;
}

int ValueDecimals(int row) {
    return (row >= 26 && row <= 30) || row >= 54 ? 1 : 2;
}

// A limit may have more decimals than its figure: rows 28 to 30 show figures with one decimal but
// limits with two.
int LevelDecimals(int row) {
    return row == 26 || row == 27 || row >= 54 ? 1 : 2;
}

// Most decimals a figure is shown with.
constexpr int kMostFigureDecimals = 6;

// Whether a figure shown as `shown` reads as failing the entry whose limit
// is shown as `limit`: on the failing side of it, not on it.
bool ReadsAsFailing(const CRequirementEntry& e, const std::string& shown,
                    const std::string& limit) {
    // Strict and non-strict comparisons share a test, because the question is only what the two
    // texts look like. A figure shown equal to its limit does not read as failing, even where the
    // comparison is strict.
    switch (e.comparison) {
    case kCompareGreater:
    case kCompareGreaterEqual:
        return DecimalLess(shown, limit);
    case kCompareLess:
    case kCompareLessEqual:
        return DecimalGreater(shown, limit);
    case kCompareEqual:
        return DecimalLess(shown, limit) || DecimalGreater(shown, limit);
    default:
        // A figure failing "not equal" is its limit.
        return true;
    }
}

// The decimals a figure that fails its entry is shown with: those of its
// row, or more where those would round it onto its limit as the level
// column shows it ("0.40" against ">= 0.40" for 0.3996). A figure that
// reads as its limit at every precision is its limit (failing a strict
// comparison) and keeps the row's decimals.
int FailingFigureDecimals(const CRequirementEntry& e, float value, int16_t selector, int row) {
    // 48 characters hold the longest float in this format: a sign, 39 digits, the point, up to 6
    // decimals and the terminator.
    char limit[48];
    std::snprintf(limit, sizeof limit, "%.*f", LevelDecimals(row),
                  static_cast<double>(selector ? e.level2 : e.level1));
    // For 0.3996 against 0.40 in a row with two decimals, the texts 0.40 and 0.400 are not below
    // the limit, but 0.3996 is, so the result is 4.
    for (int decimals = ValueDecimals(row); decimals <= kMostFigureDecimals; ++decimals) {
        char shown[48];
        std::snprintf(shown, sizeof shown, "%.*f", decimals, static_cast<double>(value));
        if (ReadsAsFailing(e, shown, limit))
            return decimals;
    }
    return ValueDecimals(row);
}

bool IsLaneRow(int row) {
    return row >= kSchemeRowFirstLane && row < kSchemeRowFirstLane + kMaxRoadLanes;
}

// The statistics of a scheme that an entry of the luminance (0 to 4) or an
// illuminance group (from kReqHorizontal) judges, and the entry's place in
// them.
struct EntryStatistic {
    // A reference and not a copy, so it must not be kept longer than the scheme it was taken from.
    const RoadStats& stats;
    int k;
};

EntryStatistic StatisticOfEntry(const CRoadScheme& s, int entry) {
    const struct {
        int first;
        const RoadStats& stats;
    } groups[] = {{kReqHemispherical, s.GetHemisphericalResults()},
                  {kReqSemiCylindrical, s.GetSemiCylindricalResults()},
                  {kReqVertical, s.GetVerticalResults()},
                  {kReqHorizontal, s.GetHorizontalResults()}};
    // The first group whose start is not above the entry wins, so the groups must stand from the
    // highest start to the lowest. Listed the other way round, the lowest group would take the
    // entries of all those above it.
    for (const auto& group : groups)
        if (entry >= group.first)
            return {group.stats, entry - group.first};
    return {s.GetLuminanceResults(), entry};
}

// The result of a scheme that a requirement entry judges (lane for entry 6).
float ResultOfEntry(const CRoadScheme& s, int entry, int lane) {
    switch (entry) {
    case kReqLowestObserver:
        return s.GetLowestObserverValue();
    case kReqEachObserver:
        return s.GetObserverValue(lane);
    case kReqTI:
        return s.GetTI();
    case kReqG:
        return s.GetG();
    case kReqSurroundRatioLeft:
        return s.GetLeftSurroundRatio();
    case kReqSurroundRatioRight:
        return s.GetRightSurroundRatio();
    case kReqLeftStrip:
    case kReqLeftStrip + 1:
        return s.GetLeftStripResults()[entry - kReqLeftStrip];
    case kReqRightStrip:
    case kReqRightStrip + 1:
        return s.GetRightStripResults()[entry - kReqRightStrip];
    case kReqI70:
        return s.GetI70();
    case kReqI80:
        return s.GetI80();
    case kReqI85:
        return s.GetI85();
    case kReqI90:
        return s.GetI90();
    default:
        break;
    }
    // Entries without a getter of their own belong to one of the statistics groups, where the
    // place within the group selects the value.
    const EntryStatistic stat = StatisticOfEntry(s, entry);
    return stat.stats[stat.k];
}

// Whether the result of an entry is a figure: a surround ratio without a
// divisor (an inner half without light) and a damaged value are none,
// whatever the check makes of them; the uniformities of a road without
// light are 0, figures.
bool HasFigureOfEntry(const CRoadScheme& s, int entry, int lane) {
    switch (entry) {
    case kReqLowestObserver:
    case kReqEachObserver:
        return IsRoadFigure(ResultOfEntry(s, entry, lane));
    case kReqSurroundRatioLeft:
        return s.HasLeftSurroundRatio();
    case kReqSurroundRatioRight:
        return s.HasRightSurroundRatio();
    case kReqLeftStrip:
    case kReqLeftStrip + 1:
        return HasStripFigure(s.GetLeftStripResults(), entry - kReqLeftStrip);
    case kReqRightStrip:
    case kReqRightStrip + 1:
        return HasStripFigure(s.GetRightStripResults(), entry - kReqRightStrip);
    case kReqTI:
    case kReqG:
    case kReqI70:
    case kReqI80:
    case kReqI85:
    case kReqI90:
        return IsRoadFigure(ResultOfEntry(s, entry, lane));
    default:
        break;
    }
    // Has to find the same statistic as ResultOfEntry does; otherwise ShowFigures would test one
    // value and show another.
    const EntryStatistic stat = StatisticOfEntry(s, entry);
    return HasRoadStatistic(stat.stats, stat.k);
}

// Results that a calculation may not have: every lane, the lowest observer, TI and G.
bool MayBeMissing(int entry) {
    return entry == kReqEachObserver || entry == kReqLowestObserver || entry == kReqTI ||
           entry == kReqG;
}

// The count needs both a luminaire type and its photometric data. Without either, -1 goes to the
// cost methods called in ShowCosts; Power follows the same rule.
int16_t LampCount(const CRoadScheme& s) {
    const CLumType* type = s.GetLumType();
    return type && type->HasLumDat() ? type->GetLumDat()->GetNrOfLamps() : int16_t{-1};
}

float Power(const CRoadScheme& s) {
    const CLumType* type = s.GetLumType();
    return type && type->HasLumDat() ? type->GetLumDat()->GetPowerConsumption() : -1.0f;
}

} // namespace

void CSchemesSpreadSheet::SetContext(CProjData* project, CRoadProfile* profile,
                                     CListRoadScheme* schemes, int currentScheme, CWnd* dialog) {
    // Only pointers are kept, so the project, the profile and the list must stay alive while the
    // grid uses them. m_requirements points into the profile, so another profile object needs
    // another call of this method.
    m_project = project;
    m_profile = profile;
    m_requirements = &profile->GetRequirementSet();
    m_schemes = schemes;
    m_currentScheme = currentScheme;
    m_dialog = dialog;
}

int CSchemesSpreadSheet::GetSchemeCount() const {
    // Until SetContext has run there is no list and the count is 0, so loops over the schemes do
    // nothing.
    return m_schemes ? m_schemes->GetCount() : 0;
}

CRoadScheme* CSchemesSpreadSheet::SchemeAt(int index) const {
    // The index is not checked here; handlers that start from a cell, such as OnCellChanged, check
    // the column first.
    return m_schemes->GetAt(static_cast<int16_t>(index));
}

int16_t CSchemesSpreadSheet::Usage() const {
    return m_profile->GetRequirementsUsage();
}

bool CSchemesSpreadSheet::UsesRequirements() const {
    return Usage() != kRequirementsNone;
}

bool CSchemesSpreadSheet::IsDualLevel() const {
    return Usage() == kRequirementsDualLevel;
}

bool CSchemesSpreadSheet::HasFinanceRows() const {
    // Formatting, filling, costs and reading back all ask this first. Without finance rows the
    // schemes therefore keep their stored prices and do not take values from cells that were never
    // filled.
    return m_profile->GetCosts() != 0 && !m_project->HasUserLums();
}

bool CSchemesSpreadSheet::AnyOptimiseFlag() const {
    return std::any_of(std::begin(m_optimise), std::end(m_optimise), [](int16_t f) { return f; });
}

void CSchemesSpreadSheet::Setup(int schemeCount) {
    SetRedraw(false);
    if (m_dialog)
        m_dialog->BeginWaitCursor();
    // The three columns besides the schemes are the optimise boxes and the two requirement levels.
    Initialize(schemeCount + 3, kSchemeRows, 1, 1, 3, 1, m_dialog);
    SetSheetCellType(kSheetText);
    SetSheetDecimals(2);
    for (const RowRange& r : kRowRanges) {
        SetRowCellType(r.row, kSheetFloat);
        SetRowFloatRange(r.row, r.min, r.max);
        SetRowDecimals(r.row, r.decimals);
    }
    for (int row : {kSchemeRowRoadType, kSchemeRowRTable, kSchemeRowLumType, kSchemeRowArrangement})
        SetRowCellType(row, kSheetComboBox);
    SetRowCellType(kSchemeRowLanes, kSheetInteger);
    SetRowLimits(kSchemeRowLanes, 1, kMaxRoadLanes);
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        AddRowComboItem(kSchemeRowLumType, types.GetAt(i)->GetName());
    m_rTableNames.clear();
    const CListRTable& tables = m_project->GetRTables();
    for (int16_t i = 0; i < tables.GetCount(); ++i) {
        const std::string& name = tables.GetAt(i)->GetName();
        // Inserts each name before the first one that is not smaller, so the names end up in order
        // of character codes. The order counts beyond display, because AddScheme takes the front
        // one as the default table. Equal names are both kept.
        auto at = std::find_if(m_rTableNames.begin(), m_rTableNames.end(),
                               [&](const std::string& n) { return !(n < name); });
        m_rTableNames.insert(at, name);
    }
    for (const std::string& name : m_rTableNames)
        AddRowComboItem(kSchemeRowRTable, name);
    SetRowDecimals(kSchemeRowQ0, 3);
    SetRowDecimals(kSchemeRowTilt, 1);
    SetRowDecimals(26, 1);
    for (int col = kSchemeColOptimise; col <= kSchemeColLevel2; ++col)
        SetColLock(col, kSheetLocked);
    // The row types set above span every column, so the fixed columns get text cells back in the
    // combo box rows.
    for (int col = kSchemeColOptimise; col <= kSchemeColLevel2; ++col)
        for (int row :
             {kSchemeRowRoadType, kSchemeRowRTable, kSchemeRowLumType, kSchemeRowArrangement})
            SetCellType(col, row, kSheetText);
    SetRowCellType(kSchemeRowComputed, kSheetCheckBox);
    SetRowDecimals(61, 0);

    // The optimise flags must be loaded before the requirement cells, which show them as check
    // boxes.
    LoadOptimisation();
    SetUpLabels();
    SetUpRequirementCells();
    // Formatting comes before filling, because a value can only be selected once its combo box
    // items exist.
    for (int i = 0; i < schemeCount; ++i) {
        FormatColumn(i + kSchemeFirstCol);
        FillColumn(i, *SchemeAt(i));
    }
    // Reads the lane cells, so it has to follow the filling of the columns.
    UpdateMaxLanes();
    // Needs the value lists from LoadOptimisation and the boxes from SetUpRequirementCells.
    for (int kind = 0; kind < 4; ++kind)
        LockOptimiseBox(kind);
    SetRedraw(true);
    if (m_dialog)
        m_dialog->EndWaitCursor();
}

void CSchemesSpreadSheet::LoadOptimisation() {
    // From here on the grid edits its own lists and flags, indexed by the kind of design value.
    // The profile sees the changes only when StoreOptimisation runs.
    m_values[kDesignHeights] = m_profile->GetHeights();
    m_values[kDesignSpacings] = m_profile->GetSpacings();
    m_values[kDesignOverhangs] = m_profile->GetOverhangs();
    m_values[kDesignTilts] = m_profile->GetTilts();
    m_optimise[kDesignHeights] = m_profile->GetOptimiseHeights();
    m_optimise[kDesignSpacings] = m_profile->GetOptimiseSpacings();
    m_optimise[kDesignOverhangs] = m_profile->GetOptimiseOverhangs();
    m_optimise[kDesignTilts] = m_profile->GetOptimiseTilts();
}

void CSchemesSpreadSheet::StoreOptimisation() {
    // Must run before the profile goes to a compute or optimise run, and before the dialog copies
    // it to the project; otherwise they would use the lists as they were when the editor opened.
    m_profile->SetHeights(m_values[kDesignHeights]);
    m_profile->SetSpacings(m_values[kDesignSpacings]);
    m_profile->SetOverhangs(m_values[kDesignOverhangs]);
    m_profile->SetTilts(m_values[kDesignTilts]);
    m_profile->SetOptimiseHeights(m_optimise[kDesignHeights]);
    m_profile->SetOptimiseSpacings(m_optimise[kDesignSpacings]);
    m_profile->SetOptimiseOverhangs(m_optimise[kDesignOverhangs]);
    m_profile->SetOptimiseTilts(m_optimise[kDesignTilts]);
}

void CSchemesSpreadSheet::SetUpLabels() {
    SetColWidth(0, kLabelWidth);
    SetColWidth(kSchemeColOptimise, kOptimiseWidth);
    SetColWidth(kSchemeColLevel1, kLevelWidth);
    SetColWidth(kSchemeColLevel2, kLevelWidth);
    for (int row = 1; row < kSchemeRowComputed; ++row)
        if (const int label = LabelOfRow(row))
            SetCellTextId(0, row, label);
    SetRowHidden(kSchemeRowLevel, !IsDualLevel());
    for (int row = kSchemeRowFirstFigure; row <= kSchemeRowLastFigure; ++row) {
        // The visibility of the lane rows depends on the lanes of the schemes and is left to
        // ShowLaneRows.
        if (IsLaneRow(row))
            continue;
        SetRowHidden(row, m_requirements->GetEntry(EntryOfRow(row)).calculate != 1);
        SetRowLock(row, kSheetLocked);
    }
    for (int row = kSchemeRowFirstLane; row < kSchemeRowFirstLane + kMaxRoadLanes; ++row)
        SetRowLock(row, kSheetLocked);
    if (m_requirements->GetSingleObserver() == 1)
        SetCellTextId(0, kSchemeRowFirstLane, kTextSingleObserverLabel);
    const bool finance = HasFinanceRows();
    for (int row = kSchemeRowFirstFinance; row <= kSchemeRowLastCost; ++row)
        SetRowHidden(row, !finance);
    for (int row = kSchemeRowFirstCost; row <= kSchemeRowLastCost; ++row)
        SetRowLock(row, kSheetLocked);
    SetRowHidden(kSchemeRowComputed, true);
}

void CSchemesSpreadSheet::SetUpRequirementCells() {
    const bool used = UsesRequirements();
    SetCellText(kSchemeColOptimise, 0, " ");
    if (Usage() == kRequirementsSingleLevel)
        SetCellTextId(kSchemeColLevel1, 0, kTextSingleLevel);
    else if (IsDualLevel())
        SetCellTextId(kSchemeColLevel1, 0, kTextLevel1);
    else
        SetCellText(kSchemeColLevel1, 0, " ");
    if (IsDualLevel())
        SetCellTextId(kSchemeColLevel2, 0, kTextLevel2);
    SetColHidden(kSchemeColOptimise, !used);
    SetColHidden(kSchemeColLevel1, !used);
    SetColHidden(kSchemeColLevel2, !IsDualLevel());
    if (!used)
        return;
    // The rows of height, spacing, overhang and tilt follow each other in the order of the design
    // kinds, so a row minus kSchemeRowHeight indexes m_values and m_optimise. OnCellButton and
    // LockOptimiseBox count on the same order.
    for (int kind = 0; kind < 4; ++kind) {
        const int row = kSchemeRowHeight + kind;
        SetCellType(kSchemeColOptimise, row, kSheetCheckBox);
        SetCellCheckQuiet(kSchemeColOptimise, row, m_optimise[kind] != 0);
        SetCellType(kSchemeColLevel1, row, kSheetButton);
        SetCellLock(kSchemeColLevel1, row, kSheetEditable);
        SetCellTextId(kSchemeColLevel1, row, kTextValueList);
    }
    for (int row = kSchemeRowFirstFigure; row <= kSchemeRowLastFigure; ++row) {
        const CRequirementEntry e = m_requirements->GetEntry(EntryOfRow(row));
        // An entry that is calculated but not checked shows its figure without a limit beside it.
        if (IsRowHidden(row) || e.check != 1)
            continue;
        // The comparison is added to a text id, so a value outside the known ones must not get
        // that far; the limit then follows a blank.
        const bool known = e.comparison >= kCompareGreater && e.comparison <= kCompareNotEqual;
        const std::string compare =
            known ? GetControlText(kTextFirstComparison + e.comparison) : std::string(" ");
        for (int level = 0; level < (IsDualLevel() ? 2 : 1); ++level) {
            char number[48];
            std::snprintf(number, sizeof number, "%.*f", LevelDecimals(row),
                          static_cast<double>(level == 0 ? e.level1 : e.level2));
            SetCellText(kSchemeColLevel1 + level, row, compare + number);
            SetCellTextColor(kSchemeColLevel1 + level, row, kBlueText);
        }
    }
}

void CSchemesSpreadSheet::FormatColumn(int col) {
    SetColWidth(col, kSchemeWidth);
    WriteHeader(col);
    RebuildRoadTypeItems(col);
    RebuildArrangementItems(col);
    // The item data 0 and 1 are what FillColumn selects for a scheme's level selector.
    if (IsDualLevel()) {
        SetCellType(col, kSchemeRowLevel, kSheetComboBox);
        AddCellComboItemId(col, kSchemeRowLevel, kTextLevel1, 0);
        AddCellComboItemId(col, kSchemeRowLevel, kTextLevel2, 1);
    }
    if (HasFinanceRows())
        for (const RowRange& r : kFinanceRanges) {
            SetCellType(col, r.row, kSheetFloat);
            SetCellFloatRange(col, r.row, r.min, r.max);
            SetCellDecimals(col, r.row, r.decimals);
        }
}

void CSchemesSpreadSheet::WriteHeader(int col) {
    // Schemes are numbered from 1 by position, not by identity, so deleting one changes the
    // headers after it and DeleteSchemes has to write them again.
    const int index = col - kSchemeFirstCol;
    std::string header = GetControlText(kTextScheme) + std::to_string(index + 1);
    if (index == m_currentScheme)
        header = GetControlText(kTextCurrentBefore) + " " + header + " " +
                 GetControlText(kTextCurrentAfter);
    SetCellText(col, 0, header);
}

void CSchemesSpreadSheet::WriteHeaders() {
    for (int i = 0; i < GetSchemeCount(); ++i)
        WriteHeader(i + kSchemeFirstCol);
}

void CSchemesSpreadSheet::RebuildRoadTypeItems(int col) {
    // This method and RebuildArrangementItems keep one rule from both sides: a single carriageway
    // excludes the two arrangements with twin central masts. The choice in one cell removes the
    // conflicting items from the other, so the user has to change the first choice before they
    // come back. The current selections are read before the list is rebuilt.
    const SheetItemValue keep = GetCellComboData(col, kSchemeRowRoadType);
    const SheetItemValue arrangement = GetCellComboData(col, kSchemeRowArrangement);
    const bool twin =
        GetCellComboIndex(col, kSchemeRowArrangement) >= 0 &&
        (arrangement == kArrangeTwinCentral || arrangement == kArrangeOppositeAndTwinCentral);
    SetCellType(col, kSchemeRowRoadType, kSheetComboBox);
    if (!twin)
        AddCellComboItemId(col, kSchemeRowRoadType, kTextSingleCarriageway, kRoadSingleCarriageway);
    AddCellComboItemId(col, kSchemeRowRoadType, kTextDualCarriageway, kRoadDualCarriageway);
    SetCellComboByData(col, kSchemeRowRoadType, keep);
}

void CSchemesSpreadSheet::RebuildArrangementItems(int col) {
    const SheetItemValue keep = GetCellComboData(col, kSchemeRowArrangement);
    // An index below 0 means nothing is selected, and the item data then says nothing about the
    // road type; all arrangements are offered in that case.
    const bool single = GetCellComboIndex(col, kSchemeRowRoadType) >= 0 &&
                        GetCellComboData(col, kSchemeRowRoadType) == kRoadSingleCarriageway;
    SetCellType(col, kSchemeRowArrangement, kSheetComboBox);
    for (int16_t a = kArrangeLowEdge; a <= kArrangeCentral; ++a) {
        if (single && (a == kArrangeTwinCentral || a == kArrangeOppositeAndTwinCentral))
            continue;
        AddCellComboItemId(col, kSchemeRowArrangement, kTextFirstArrangement + a, a);
    }
    SetCellComboByData(col, kSchemeRowArrangement, keep);
}

void CSchemesSpreadSheet::ApplyRoadTypeRules(int col) {
    const bool single = GetCellComboData(col, kSchemeRowRoadType) == kRoadSingleCarriageway;
    // The reserve width can be entered only for a dual carriageway. The cell keeps its value while
    // locked, and ReadColumn still reads it.
    SetCellLock(col, kSchemeRowReserve, single ? kSheetLocked : kSheetEditable);
    RebuildArrangementItems(col);
}

void CSchemesSpreadSheet::ApplyArrangementRules(int col) {
    // The arrangement just chosen decides which road types may be offered, so their list is
    // rebuilt from it.
    RebuildRoadTypeItems(col);
    const bool central = GetCellComboData(col, kSchemeRowArrangement) == kArrangeCentral;
    SetCellLock(col, kSchemeRowOverhang, central ? kSheetLocked : kSheetEditable);
}

void CSchemesSpreadSheet::FillColumn(int index, const CRoadScheme& s) {
    const int col = index + kSchemeFirstCol;
    // The road type goes in first, because the arrangement items built further down depend on it.
    SetCellComboByData(col, kSchemeRowRoadType, s.GetRoadType());
    SetCellFloat(col, kSchemeRowReserve, s.GetReserveWidth());
    SetCellFloat(col, kSchemeRowWidth, s.GetWidth());
    SetCellLong(col, kSchemeRowLanes, s.GetLanes());
    const std::string table = s.GetRTable() ? s.GetRTable()->GetName() : std::string();
    SetCellComboIndex(col, kSchemeRowRTable, FindCellComboItem(col, kSchemeRowRTable, table));
    SetCellFloat(col, kSchemeRowQ0, s.GetQ0());
    const std::string type = s.GetLumType() ? s.GetLumType()->GetName() : std::string();
    SetCellComboIndex(col, kSchemeRowLumType, FindCellComboItem(col, kSchemeRowLumType, type));
    // The arrangement's item may be missing until the road type's items follow.
    RebuildArrangementItems(col);
    SetCellComboByData(col, kSchemeRowArrangement, s.GetArrangement());
    SetCellFloat(col, kSchemeRowHeight, s.GetHeight());
    SetCellFloat(col, kSchemeRowSpacing, s.GetSpacing());
    SetCellFloat(col, kSchemeRowOverhang, s.GetOverhang());
    // The scheme holds the tilt in radians and the cell shows degrees: 0.2618 appears as 15.0.
    SetCellFloat(col, kSchemeRowTilt, s.GetTilt() * kDegreesPerRadian);
    if (IsDualLevel())
        SetCellComboByData(col, kSchemeRowLevel, s.GetLevelSelector() ? 1 : 0);
    ShowFigures(col, s);
    // Has to be set before ShowCosts below, which calls ReadColumn; that copies this box back to
    // the scheme, and an outdated box would change its computed flag.
    SetCellCheckQuiet(col, kSchemeRowComputed, s.GetComputed() != 0);
    if (HasFinanceRows()) {
        const float values[] = {s.GetEnergyPrice(),  s.GetDepreciationYears(), s.GetInterestRate(),
                                s.GetBurningHours(), s.GetLuminairePrice(),    s.GetLampPrice(),
                                s.GetLampLife(),     s.GetRelampingCost(),     s.GetPoleCost1(),
                                s.GetPoleCost2(),    s.GetCableCost()};
        for (int i = 0; i < 11; ++i)
            SetCellFloat(col, kSchemeRowFirstFinance + i, values[i]);
    }
    // The locks and the item lists depend on the road type and arrangement now in the cells, so
    // both rules run after these are filled.
    ApplyRoadTypeRules(col);
    ApplyArrangementRules(col);
    // Comes last because it first reads the whole column back into the scheme; a cell not yet
    // filled would overwrite the scheme's value with an old one.
    ShowCosts(index);
}

void CSchemesSpreadSheet::ShowFigures(int col, const CRoadScheme& s) {
    // The figures of the last run are cleared first, so a scheme that is not computed ends with
    // empty rows.
    ClearRange(col, kSchemeRowFirstFigure, col, kSchemeRowLastFigure);
    if (!s.GetComputed())
        return;
    const bool used = UsesRequirements();
    const bool single = m_requirements->GetSingleObserver() == 1;
    const int16_t selector = s.GetLevelSelector();
    for (int row = kSchemeRowFirstFigure; row <= kSchemeRowLastFigure; ++row) {
        const int entry = EntryOfRow(row);
        int lane = 0;
        if (IsLaneRow(row)) {
            lane = row - kSchemeRowFirstLane;
            // Rows for lanes the scheme does not have stay blank, since another scheme with more
            // lanes may keep them visible. With a single observer only the first lane row holds a
            // figure. A 2-lane scheme thus fills lanes 0 and 1.
            if (lane >= s.GetLanes() || (single && lane > 0)) {
                SetCellType(col, row, kSheetText);
                continue;
            }
        }
        const CRequirementEntry e = m_requirements->GetEntry(entry);
        const float value = ResultOfEntry(s, entry, lane);
        // Comes before the comparison with the limit because there is no value to compare. The
        // text is red as soon as the entry is to be checked, whatever its limit.
        if (MayBeMissing(entry) && value == kNoRoadValue) {
            SetCellType(col, row, kSheetText);
            SetCellTextId(col, row, kTextMissingFigure);
            SetCellTextColor(col, row, used && e.check ? kRedText : kNormalText);
            continue;
        }
        // No figure, red as the check judges the stored value.
        if (!HasFigureOfEntry(s, entry, lane)) {
            SetCellType(col, row, kSheetText);
            SetCellTextId(col, row, kTextMissingFigure);
            SetCellTextColor(col, row, used && !e.Passes(value, selector) ? kRedText : kNormalText);
            continue;
        }
        // Without requirements in use nothing counts as failing, so the figures keep the decimals
        // of their row and the normal colour.
        const bool fails = used && !e.Passes(value, selector);
        SetCellType(col, row, kSheetFloat);
        SetCellFloatRange(col, row, 0.0f, kLargestFigure);
        SetCellDecimals(
            col, row, fails ? FailingFigureDecimals(e, value, selector, row) : ValueDecimals(row));
        SetCellFloat(col, row, value);
        SetCellTextColor(col, row, fails ? kRedText : kNormalText);
    }
}

void CSchemesSpreadSheet::ShowCosts(int index) {
    if (!HasFinanceRows())
        return;
    CRoadScheme& s = *SchemeAt(index);
    // The scheme itself works out the costs, so the latest cells must be in it first. Calling
    // ShowCosts therefore also updates the scheme object, not just the display.
    ReadColumn(index, s);
    const int col = index + kSchemeFirstCol;
    const int16_t lamps = LampCount(s);
    const float power = Power(s);
    const double figures[] = {s.EnergyPerKm(power),
                              s.CapitalPerKm(),
                              s.LampsPerKm(lamps),
                              s.RelampingPerKm(),
                              s.AnnualCostPerKm(lamps, power),
                              s.InvestmentPerKm(lamps)};
    for (int i = 0; i < 6; ++i) {
        const int row = kSchemeRowFirstCost + i;
        // A figure the scheme cannot give is -1: say so rather than show "-1.00".
        if (figures[i] == kNoRoadValue) {
            SetCellType(col, row, kSheetText);
            SetCellTextId(col, row, kTextUnknownCost);
        } else {
            SetCellType(col, row, kSheetFloat);
            SetCellFloatRange(col, row, -1.0e9f, 1.0e9f);
            SetCellDecimals(col, row, 2);
            SetCellFloat(col, row, static_cast<float>(figures[i]));
        }
    }
}

void CSchemesSpreadSheet::ReadColumn(int index, CRoadScheme& s) {
    const int col = index + kSchemeFirstCol;
    s.SetRoadType(static_cast<int16_t>(GetCellComboData(col, kSchemeRowRoadType)));
    s.SetReserveWidth(GetCellFloat(col, kSchemeRowReserve));
    s.SetWidth(GetCellFloat(col, kSchemeRowWidth));
    s.SetLanes(static_cast<int16_t>(GetCellLong(col, kSchemeRowLanes)));
    CRTable* table = m_project->GetRTables().FindByName(GetCellComboText(col, kSchemeRowRTable));
    // The table is replaced only if it differs from the scheme's own. Whatever the lookup returns
    // is stored, unlike the luminaire type below, where a name that is not found leaves the scheme
    // as it is.
    if (table != s.GetRTable())
        s.SetRTable(table);
    s.SetQ0(GetCellFloat(col, kSchemeRowQ0));
    const std::string typeName = GetCellComboText(col, kSchemeRowLumType);
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i)
        if (types.GetAt(i)->GetName() == typeName) {
            if (types.GetAt(i) != s.GetLumType())
                s.SetLumType(types.GetAt(i));
            break;
        }
    s.SetArrangement(static_cast<int16_t>(GetCellComboData(col, kSchemeRowArrangement)));
    s.SetHeight(GetCellFloat(col, kSchemeRowHeight));
    s.SetSpacing(GetCellFloat(col, kSchemeRowSpacing));
    s.SetOverhang(GetCellFloat(col, kSchemeRowOverhang));
    // The one decimal shown keeps the tilt within 0.05°: a tilt read back
    // within that of the scheme's is the scheme's own.
    const float tilt = GetCellFloat(col, kSchemeRowTilt) * kRadiansPerDegree;
    // A scheme tilt of 12.34° is shown as 12.3. Read back, it differs by 0.04° and the scheme
    // keeps 12.34; an entry of 12.5 differs by 0.16° and is stored. The small extra term allows
    // for float rounding at the edge.
    if (std::abs(tilt - s.GetTilt()) * kDegreesPerRadian > 0.05f + 1e-4f)
        s.SetTilt(tilt);
    // The text is compared with that of level 1 alone, so anything else in the cell selects level
    // 2.
    if (IsDualLevel())
        s.SetLevelSelector(GetCellComboText(col, kSchemeRowLevel) != GetControlText(kTextLevel1));
    if (HasFinanceRows()) {
        auto at = [&](int row) { return GetCellFloat(col, row); };
        s.SetEnergyPrice(at(58));
        s.SetDepreciationYears(at(59));
        s.SetInterestRate(at(60));
        s.SetBurningHours(at(61));
        s.SetLuminairePrice(at(62));
        s.SetLampPrice(at(63));
        s.SetLampLife(at(64));
        s.SetRelampingCost(at(65));
        s.SetPoleCost1(at(66));
        s.SetPoleCost2(at(67));
        s.SetCableCost(at(68));
    }
    // Written last, so the box decides the flag whatever the setters above did to it. Code that
    // changes the flag in a scheme must therefore change the box too, as InvalidateScheme does.
    s.SetComputed(GetCellCheck(col, kSchemeRowComputed) ? 1 : 0);
}

void CSchemesSpreadSheet::CommitAll() {
    // The dialog calls this before it copies the profile and the schemes; afterwards both hold
    // everything the user entered.
    StoreOptimisation();
    for (int i = 0; i < GetSchemeCount(); ++i)
        ReadColumn(i, *SchemeAt(i));
}

void CSchemesSpreadSheet::UpdateMaxLanes() {
    m_maxLanes = 0;
    // Counts from the cells and not from the schemes, because a lane number just typed has not
    // been read into its scheme yet.
    for (int i = 0; i < GetSchemeCount(); ++i)
        m_maxLanes = std::max<int>(m_maxLanes, GetCellLong(i + kSchemeFirstCol, kSchemeRowLanes));
    ShowLaneRows();
}

void CSchemesSpreadSheet::ShowLaneRows() {
    const bool wanted = m_requirements->GetEntry(kReqEachObserver).calculate == 1;
    const bool single = m_requirements->GetSingleObserver() == 1;
    for (int lane = 0; lane < kMaxRoadLanes; ++lane) {
        // With a largest lane count of 4, the rows of lanes 0 to 3 are visible; with a single
        // observer only the row of lane 0 is, however many lanes there are.
        const bool shown = wanted && (single ? lane == 0 : lane < m_maxLanes);
        SetRowHidden(kSchemeRowFirstLane + lane, !shown);
    }
}

void CSchemesSpreadSheet::LockOptimiseBox(int kind) {
    if (!UsesRequirements())
        return;
    const int row = kSchemeRowHeight + kind;
    const bool empty = m_values[kind].GetCount() == 0;
    // A parameter without values cannot be varied, so its flag is cleared along with the box.
    // Adding values later unlocks the box but does not tick it again.
    if (empty) {
        m_optimise[kind] = 0;
        SetCellCheckQuiet(kSchemeColOptimise, row, false);
    }
    SetCellLock(kSchemeColOptimise, row, empty ? kSheetLocked : kSheetEditable);
}

void CSchemesSpreadSheet::InvalidateScheme(int col) {
    CRoadScheme* s = SchemeAt(col - kSchemeFirstCol);
    // A scheme that was not computed has no figures on show and its flag is already off.
    if (!s->GetComputed())
        return;
    ClearRange(col, kSchemeRowFirstFigure, col, kSchemeRowLastFigure);
    // The flag is cleared in the scheme and in the hidden box together. If only the scheme's were
    // cleared, the next ReadColumn would set it again from the box, and ComputeSchemes would skip
    // the scheme.
    s->SetComputed(0);
    SetCellCheckQuiet(col, kSchemeRowComputed, false);
}

void CSchemesSpreadSheet::GetSelectedSchemes(CListInt& indices) {
    // The list starts empty on each call, and the indices are added in ascending order without
    // duplicates.
    indices.RemoveAll();
    // Only whole columns stand for schemes: a row selected spans every
    // column, and is not every scheme.
    if (GetSelectedColCount() == 0)
        return;
    for (int i = 0; i < GetSchemeCount(); ++i)
        if (IsColSelected(i + kSchemeFirstCol))
            indices.Add(i);
}

int CSchemesSpreadSheet::GetSelectedSchemeCount() {
    CListInt indices;
    GetSelectedSchemes(indices);
    return indices.GetCount();
}

void CSchemesSpreadSheet::Notify(int code, int a, int b) {
    if (code == kSheetNotifyClick)
        OnCellClicked(a, b);
    else if (code == kSheetNotifyButton)
        OnCellButton(a, b);
    else if (code == kSheetNotifyChange)
        OnCellChanged(a, b);
    else if (code == kSheetNotifySelect)
        OnSelectionChanged();
    // The base class gets the notice after the grid has reacted, so whatever it does with it finds
    // flags, cells and headers already updated.
    COrvSpreadSheet::Notify(code, a, b);
}

void CSchemesSpreadSheet::OnCellClicked(int col, int row) {
    if (row == 0)
        MakeCurrent(col);
}

bool CSchemesSpreadSheet::MakeCurrent(int col) {
    // Clicks on the headers of the label and requirement columns arrive here as well and are
    // turned away, as are columns beyond the last scheme.
    if (col < kSchemeFirstCol || col - kSchemeFirstCol >= GetSchemeCount())
        return false;
    m_currentScheme = col - kSchemeFirstCol;
    // All headers are written, because the scheme that was current before has to lose its marks.
    WriteHeaders();
    return true;
}

void CSchemesSpreadSheet::OnSelectionChanged() {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    if (GetSelectedColCount() == 1 && GetSelectedBlock(&col1, &row1, &col2, &row2) &&
        col1 == col2 && col1 >= kSchemeFirstCol)
        WriteHeader(col1);
}

void CSchemesSpreadSheet::OnCellButton(int col, int row) {
    // Only the four parameter rows have boxes and buttons, and the bounds keep the kind derived
    // below within 0 to 3.
    if (row < kSchemeRowHeight || row > kSchemeRowTilt)
        return;
    const int kind = row - kSchemeRowHeight;
    if (col == kSchemeColOptimise) {
        m_optimise[kind] = GetCellCheck(col, row) ? 1 : 0;
        return;
    }
    if (col != kSchemeColLevel1)
        return;
    // The dialog edits a copy, so leaving it without OK keeps the old list.
    CListFloat edited = m_values[kind];
    CChangeDesignSetup dialog(kMaxDesignValues, kind, &edited, false);
    if (dialog.DoModal() == IDOK)
        m_values[kind] = edited;
    // The list may have become empty or got its first value, either of which changes whether the
    // box can be used.
    LockOptimiseBox(kind);
}

void CSchemesSpreadSheet::OnCellChanged(int col, int row) {
    if (m_busy || col < kSchemeFirstCol || col - kSchemeFirstCol >= GetSchemeCount())
        return;
    // The rules and cost updates below write to cells of the same sheet, and change notices from
    // those writes are ignored while this is set. Every path must reach the reset at the end: a
    // return in between would leave the grid deaf to all later edits.
    m_busy = true;
    const int index = col - kSchemeFirstCol;
    switch (row) {
    case kSchemeRowRoadType:
        ApplyRoadTypeRules(col);
        InvalidateScheme(col);
        break;
    case kSchemeRowReserve:
    case kSchemeRowWidth:
    case kSchemeRowQ0:
        InvalidateScheme(col);
        break;
    case kSchemeRowLanes:
        // The number of visible lane rows is shared by all columns, so one scheme's edit can show
        // or hide rows for the whole sheet.
        UpdateMaxLanes();
        InvalidateScheme(col);
        break;
    case kSchemeRowRTable:
        // Choosing a table replaces the Q0 in the cell by the table's own. The user can then type
        // another value, which has its own case above and leaves the table as it is.
        if (const CRTable* t =
                m_project->GetRTables().FindByName(GetCellComboText(col, kSchemeRowRTable)))
            SetCellFloat(col, kSchemeRowQ0, t->GetQ0());
        InvalidateScheme(col);
        break;
    case kSchemeRowArrangement:
        ApplyArrangementRules(col);
        InvalidateScheme(col);
        ShowCosts(index);
        break;
    case kSchemeRowLumType:
    case kSchemeRowHeight:
    case kSchemeRowSpacing:
    case kSchemeRowOverhang:
    case kSchemeRowTilt:
        InvalidateScheme(col);
        ShowCosts(index);
        break;
    case kSchemeRowLevel:
        // The results stay valid when only the level changes; they are just judged against other
        // limits. The selector must be in the scheme before ShowFigures, which takes it from there
        // and not from the cell.
        ReadColumn(index, *SchemeAt(index));
        ShowFigures(col, *SchemeAt(index));
        break;
    default:
        // Prices affect the costs alone, so the computed figures are kept.
        if (row >= kSchemeRowFirstFinance && row <= kSchemeRowLastFinance)
            ShowCosts(index);
        break;
    }
    m_busy = false;
}

// ---- Scheme operations -------------------------------------------------------------

void CSchemesSpreadSheet::AppendColumn(CRoadScheme* scheme) {
    // The list takes over the scheme. It has to be there before the column is filled, since the
    // index comes from the new count and ShowCosts looks the scheme up by that index.
    m_schemes->Add(scheme);
    AddCol();
    const int index = GetSchemeCount() - 1;
    FormatColumn(index + kSchemeFirstCol);
    FillColumn(index, *scheme);
}

void CSchemesSpreadSheet::FocusColumn(int col) {
    // Clearing the selection leaves the column active but not selected, so the selection-based
    // commands stay off until the user selects a column.
    ClearSelection();
    SetFocus();
    SetActiveCell(col, kSchemeRowRoadType);
}

void CSchemesSpreadSheet::AddScheme(CRoadLayer& layer) {
    SetRedraw(false);
    auto* scheme = new CRoadScheme();
    layer.InitFinance(*scheme);
    // The default is the first table in sorted order, with its Q0, while the luminaire type below
    // is the first in the project's order. A project without either leaves the new scheme's own
    // defaults. The limit on the number of schemes is kept by the dialog, not here.
    if (!m_rTableNames.empty()) {
        CRTable* table = m_project->GetRTables().FindByName(m_rTableNames.front());
        scheme->SetRTable(table);
        if (table)
            scheme->SetQ0(table->GetQ0());
    }
    if (m_project->GetLumTypes().GetCount() > 0)
        scheme->SetLumType(m_project->GetLumTypes().GetAt(0));
    AppendColumn(scheme);
    UpdateMaxLanes();
    FocusColumn(GetSchemeCount() - 1 + kSchemeFirstCol);
    SetRedraw(true);
}

void CSchemesSpreadSheet::DuplicateSchemes(const CListInt& indices) {
    SetRedraw(false);
    for (int16_t k = 0; k < indices.GetCount(); ++k) {
        const int index = indices.GetAt(k);
        CRoadScheme* source = SchemeAt(index);
        // Takes in edits that are so far only in the cells, so the duplicate matches what is on
        // the screen. New columns go to the end, which keeps the remaining indices valid during
        // the loop.
        ReadColumn(index, *source);
        AppendColumn(new CRoadScheme(*source));
    }
    UpdateMaxLanes();
    FocusColumn(GetSchemeCount() - 1 + kSchemeFirstCol);
    SetRedraw(true);
}

void CSchemesSpreadSheet::DeleteSchemes(const CListInt& indices) {
    SetRedraw(false);
    const int count = GetSchemeCount();
    // Marking the schemes first makes repeated indices harmless and drops those out of range, and
    // all the work on the current scheme can still use the old numbering.
    std::vector<bool> deleted(static_cast<size_t>(count), false);
    for (int16_t k = 0; k < indices.GetCount(); ++k)
        if (indices.GetAt(k) >= 0 && indices.GetAt(k) < count)
            deleted[static_cast<size_t>(indices.GetAt(k))] = true;
    int current = m_currentScheme;
    // If the current scheme goes, the next one that stays takes over, or else the nearest one
    // before it. With 5 schemes, current 3 and 2 to 4 deleted, the search upwards reaches the end
    // and the one downwards stops at 1.
    if (current >= 0 && current < count && deleted[static_cast<size_t>(current)]) {
        int next = current;
        while (next < count && deleted[static_cast<size_t>(next)])
            ++next;
        if (next == count) {
            next = current;
            while (next >= 0 && deleted[static_cast<size_t>(next)])
                --next;
        }
        current = std::max(next, 0);
    }
    // Each scheme deleted below the current one moves it down by one. With 5 schemes, current 2
    // and 0 and 2 deleted, scheme 3 takes over; two deleted ones lie below it, so its new index is
    // 1.
    int before = 0;
    for (int i = 0; i < current && i < count; ++i)
        before += deleted[static_cast<size_t>(i)] ? 1 : 0;
    m_currentScheme = current - before;
    // Going from the last to the first keeps the indices still to come valid, and the list entry
    // and its column go together so that the two stay aligned.
    for (int i = count - 1; i >= 0; --i) {
        if (!deleted[static_cast<size_t>(i)])
            continue;
        delete m_schemes->RemoveAt(static_cast<int16_t>(i));
        DeleteCol(i + kSchemeFirstCol);
    }
    UpdateMaxLanes();
    ClearSelection();
    // Both the numbers and the marks of the current scheme may have changed.
    WriteHeaders();
    SetRedraw(true);
}

void CSchemesSpreadSheet::ReplaceScheme(int index, CRoadScheme* scheme) {
    // Takes ownership of the new scheme and deletes the old one, so pointers to the old one must
    // not be used afterwards. The new one has to be in the list before FillColumn, whose cost step
    // finds it by index.
    delete m_schemes->RemoveAt(static_cast<int16_t>(index));
    m_schemes->InsertAt(static_cast<int16_t>(index), scheme);
    // Filling shows the per-kilometre costs too.
    FillColumn(index, *scheme);
}

void CSchemesSpreadSheet::ComputeSchemes(const CListInt& indices, CRoadLayer& layer) {
    StoreOptimisation();
    for (int16_t k = 0; k < indices.GetCount(); ++k) {
        const int index = indices.GetAt(k);
        // Redraw is switched for each scheme, so finished results appear before the next one
        // starts. Each way out of the loop body must switch it on again.
        SetRedraw(false);
        CRoadScheme* working = SchemeAt(index);
        // Cells follow each edit, but a scheme computed before keeps its results.
        ReadColumn(index, *working);
        // The flag has just come from the box, which any change of an input clears, so a set flag
        // means the figures still match the inputs and the run can be saved.
        if (working->GetComputed()) {
            SetRedraw(true);
            continue;
        }
        auto copy = std::make_unique<CRoadScheme>(*working);
        const int16_t ok = layer.ComputeScheme(*copy, *m_profile, m_dialog);
        // A run that fails ends the whole series. The copy is dropped and its scheme stays as it
        // was, while the schemes finished before keep their new results.
        if (!ok) {
            SetRedraw(true);
            break;
        }
        ReplaceScheme(index, copy.release());
        SetRedraw(true);
    }
}

void CSchemesSpreadSheet::OptimizeIndividually(const CListInt& indices, CRoadLayer& layer) {
    StoreOptimisation();
    // All copies are made before the first run, so each starts from the cells as they were when
    // the command was given. Those that are not installed are deleted with the vector.
    std::vector<std::unique_ptr<CRoadScheme>> copies;
    for (int16_t k = 0; k < indices.GetCount(); ++k) {
        ReadColumn(indices.GetAt(k), *SchemeAt(indices.GetAt(k)));
        copies.push_back(std::make_unique<CRoadScheme>(*SchemeAt(indices.GetAt(k))));
    }
    for (size_t k = 0; k < copies.size(); ++k) {
        const int index = indices.GetAt(static_cast<int16_t>(k));
        int16_t cancelled = 0;
        // Each scheme is optimised alone, so one without a solution does not affect the others.
        if (layer.OptimizeSchemes({copies[k].get()}, *m_profile, cancelled)) {
            ReplaceScheme(index, copies[k].release());
            continue;
        }
        // Cancelling stops the remaining schemes but keeps the results already installed, and no
        // message is shown for it.
        if (cancelled)
            break;
        // The number in the message counts from 1, as the column header does; the loop then goes
        // on with the next scheme.
        ShowMessage(kMessageWarning, kMessageNoWinnerFor, index + 1);
    }
}

void CSchemesSpreadSheet::OptimizeTogether(const CListInt& indices, CRoadLayer& layer) {
    StoreOptimisation();
    std::vector<std::unique_ptr<CRoadScheme>> copies;
    // The layer gets plain pointers to all schemes at once; the copies still belong to the vector
    // beside it.
    std::vector<CRoadScheme*> run;
    for (int16_t k = 0; k < indices.GetCount(); ++k) {
        ReadColumn(indices.GetAt(k), *SchemeAt(indices.GetAt(k)));
        copies.push_back(std::make_unique<CRoadScheme>(*SchemeAt(indices.GetAt(k))));
        run.push_back(copies.back().get());
    }
    int16_t cancelled = 0;
    // Here it is all or nothing: without a common solution none of the schemes changes, and the
    // warning is left out if the user cancelled.
    if (!layer.OptimizeSchemes(run, *m_profile, cancelled)) {
        if (!cancelled)
            ShowMessage(kMessageWarning, kMessageNoWinner);
        return;
    }
    // Each replacement keeps the number and order of the schemes, so the indices stay right
    // throughout. The copies are matched to them by their place in the list.
    for (int k = static_cast<int>(copies.size()) - 1; k >= 0; --k) {
        const int index = indices.GetAt(static_cast<int16_t>(k));
        ReplaceScheme(index, copies[static_cast<size_t>(k)].release());
    }
}
