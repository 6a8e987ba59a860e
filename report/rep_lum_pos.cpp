/*
 * Fills and lays out a table with one row per luminaire placement, and splits it into up to three
 * tables when the page is too narrow. Prepare gathers the placements as LumPlus rows, rounds and
 * sorts them, adds a column per switching mode and turns the rows into cell texts. Layout then
 * measures the finished columns, hides some, clones others into the angles and modes tables, and
 * places the tables one below the other. Prepare has to run first, because it sets the project,
 * settings, mode count and column visibility that Layout relies on.
 */
#include "report/rep_lum_pos.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"
#include "report/rep_installation_legend.h"

namespace {

// Columns of the positions table.
constexpr int kColLum = 0;
constexpr int kColX = 1;
constexpr int kColAimX = 4;
constexpr int kColRot = 7;
constexpr int kColUlr = 10;
constexpr int kColArr = 11;
constexpr int kColSpacer = 12;
constexpr int kColFirstMode = 13;
// Where the mode columns start in the angles and in the modes table.
constexpr int kAnglesFirstMode = 10;
// The angles table drops the three aiming point columns, so its modes start at 13 - 3 = 10. The
// modes table keeps columns 0 to 3 and the spacer, so its modes start at 5. Both numbers must
// follow the columns the Build methods copy.
constexpr int kModesFirstMode = 5;
// Free space between the heading of column 0 and the rule under the group
// headings beside it.
constexpr int kHeadingGap = 20;
// Luminaire rows between two blank separator rows.
constexpr int kRowsPerGroup = 5;
// Gap above the tables and notes that follow the positions, and the free
// height (in text lines, plus that gap) a following table needs to start
// on the same page.
constexpr int kGap = 50;
constexpr int kLinesToStart = 6;
// Mode column widths: alone, beside others with dimming levels, beside
// others with "+" and "-" only, and at most when squeezed to fit.
constexpr int kModeWidthAlone = 160;
constexpr int kModeWidthLevels = 80;
constexpr int kModeWidthFlags = 60;

constexpr int kTextLuminaires = 274;
constexpr int kTextPosition = 275;
constexpr int kTextAimAngles = 276;
constexpr int kTextArrangement = 277;
constexpr int kTextModes = 278;
constexpr int kTextAnglesApart = 279;
constexpr int kTextAimPoint = 280;
constexpr int kTextLevel = 612;
constexpr int kTextLevels = 613;
constexpr int kTextUlr = 676;
constexpr int kTextAnglesTable = 267;

// A heading over both heading rows of one column.
void FullHeading(CRepTable& table, int column, const std::string& text, int hAlign) {
    CRepTable::SetJoinedHeading(table.JoinCells(column, column, 0, 1), text, hAlign, false);
}

// A heading over the top row of a group of columns, centred, standing on
// its rule.
void GroupHeading(CRepTable& table, int first, int last, const std::string& text) {
    // Joins row 0 alone, so the columns below keep their own headings in row 1.
    CRepJoinedCell* joined = table.JoinCells(first, last, 0, 0);
    CRepTable::SetJoinedHeading(joined, text, 2, true);
    joined->SetVAlign(1);
}

// Two decimals in at least five characters: 1.5 becomes " 1.50". FillRow uses it for the aiming
// angles in degrees as well.
std::string Coordinates(double value) {
    return StringPrintf("%5.2f", value);
}

} // namespace

// The flags start at 0 and the arrangement number too; Prepare fills them in. The source is kept
// as a plain pointer, so the luminaire must outlive the row.
LumPlus::LumPlus(const CLum& lum, int placement, int modeCount)
    : CLum(lum.GetPosition(placement), lum.GetLumType()),
      m_modeFlags(static_cast<size_t>(std::max(modeCount, 0)), 0u), m_source(&lum) {
    SetArrangement(lum.GetArrangement());
    SetQuantity(lum.GetQuantity());
    // The placement's own aiming, taken over as it stands.
    const CPlacement& own = lum.GetPlacement(placement);
    // A point is handed on as a point and angles as angles, since FillRow asks for the aim mode to
    // decide how to find the aiming point.
    if (own.GetAimMode() == kAimAtPoint)
        SetAimPoint(own.GetAimPoint(), own.GetSpin(), 0);
    else
        SetAngles(own.GetRot(), own.GetTilt90(), own.GetTilt0(), own.GetSpin());
}

LumPlus::~LumPlus() = default;

CRepLumPos::CRepLumPos(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepTable(title, chapter, context),
      m_anglesTable(std::make_unique<CRepTable>(context->Text(kTextAnglesTable), chapter, context)),
      m_modesTable(std::make_unique<CRepTable>("", chapter, context)) {
    // The order of the entries fixes the kCol indices: luminaire, three for the position, three
    // for the aiming point, three angles, light ratio, arrangement, spacer. A text number of 0
    // gives an empty heading.
    const struct {
        int text, width, alignment;
    } columns[] = {{0, 150, 0},   {139, 150, 1}, {140, 150, 1}, {141, 150, 1}, {139, 150, 1},
                   {140, 150, 1}, {141, 150, 1}, {271, 150, 1}, {272, 150, 1}, {273, 150, 1},
                   {0, 200, 2},   {0, 200, 2},   {0, 20, 0}};
    for (const auto& c : columns)
        AddColumn(c.text ? context->Text(c.text) : "", c.width, c.alignment);
}

CRepLumPos::~CRepLumPos() = default;

int CRepLumPos::Compare(const LumPlus& a, const LumPlus& b, bool byArrangement) {
    if (byArrangement && a.m_arrNumber != b.m_arrNumber)
        return a.m_arrNumber - b.m_arrNumber;
    // The coordinates are compared exactly, with no tolerance; Prepare rounds the positions
    // beforehand so that this works.
    const CVector3D& p = a.GetPosition(0);
    const CVector3D& q = b.GetPosition(0);
    for (const auto& [u, v] : {std::pair{p.x, q.x}, std::pair{p.y, q.y}, std::pair{p.z, q.z}}) {
        if (u < v)
            return -1;
        if (u > v)
            return 1;
    }
    // With flags {1, 0} for a and {0, 1} for b the walk starts at mode 1, where only b is a
    // member, so the result is 1 and b comes first. Modes beyond the shorter list are ignored.
    const size_t n = std::min(a.m_modeFlags.size(), b.m_modeFlags.size());
    for (size_t i = n; i-- > 0;) {
        if (a.m_modeFlags[i] && !b.m_modeFlags[i])
            return -1;
        if (b.m_modeFlags[i] && !a.m_modeFlags[i])
            return 1;
    }
    return 0;
}

void CRepLumPos::Sort(std::vector<std::unique_ptr<LumPlus>>& rows, bool byArrangement) {
    // Each pass carries the greatest remaining row to the end, so the next pass can stop one
    // earlier. There is no early exit: 100 rows take 4950 comparisons. Zero or one row skips the
    // loop.
    for (size_t unsorted = rows.size(); unsorted > 1; --unsorted)
        for (size_t i = 0; i + 1 < unsorted; ++i)
            if (Compare(*rows[i], *rows[i + 1], byArrangement) > 0)
                std::swap(rows[i], rows[i + 1]);
}

void CRepLumPos::JoinModeHeadings(CRepTable& table, int first) const {
    const int n = m_modeCount;
    if (n < 1)
        return;
    // A single mode without dimming levels has nothing to tell apart, so its column is hidden, and
    // FillRow leaves its cells empty.
    if (n == 1 && !m_lightRegulation)
        table.SetColumnVisible(first, false);
    else if (n == 1)
        FullHeading(table, first, m_context->Text(kTextLevel), 2);
    else
        GroupHeading(table, first, first + n - 1,
                     m_context->Text(m_lightRegulation ? kTextLevels : kTextModes));
}

// The table row is the caller's business: it already counts the heading rows and the blank
// separators.
void CRepLumPos::FillRow(const LumPlus& lum, int row) {
    const CRepSources& sources = m_context->GetSources();
    const CRepLayout& settings = *m_settings;
    GetCell(kColLum, row)
        ->Format("%i * %s", lum.GetQuantity(), LumTypeCodeText(sources, lum.GetLumType()).c_str());
    const CVector3D& position = lum.GetPosition(0);
    const double coordinates[] = {position.x, position.y, position.z};
    for (int k = 0; k < 3; ++k)
        GetCell(kColX + k, row)->SetText(Coordinates(coordinates[k]));
    if (settings.GetShowAimingPoints()) {
        CVector3D aim;
        // A stored aiming point is shown as it is. With angles, the point is where the luminaire's
        // axis meets the aiming plane chosen in the project options.
        if (lum.GetAimMode(0) == kAimAtPoint) {
            aim = lum.GetAimPoint(0);
        } else if (!lum.GetAxisHitPoint(0, m_project->GetProjOpt().aimingPlane, aim)) {
            // The axis never meets the aiming plane: the point 1 m along it.
            const CPlacement frame(lum.GetPlacement(0));
            aim = frame.ToWorld(CVector3D(0.0, 0.0, -1.0));
        }
        const double aimed[] = {aim.x, aim.y, aim.z};
        for (int k = 0; k < 3; ++k)
            GetCell(kColAimX + k, row)->SetText(Coordinates(aimed[k]));
    }
    if (settings.GetShowAimingAngles()) {
        // The angles are held in radians and converted on output.
        const double angles[] = {lum.GetRot(0), lum.GetTilt90(0), lum.GetTilt0(0)};
        for (int k = 0; k < 3; ++k)
            GetCell(kColRot + k, row)->SetText(Coordinates(angles[k] * kDegPerRad));
    }
    if (settings.GetShowObtrusiveLight() && settings.GetShowULRLuminaire()) {
        // Limited to 0 to 1, so the cell shows a value from 0.00 to 1.00. Prepare shows this
        // column under the same two settings; change both conditions together.
        const float ratio = std::clamp(lum.m_source->GetUpwardLightRatio(0), 0.0f, 1.0f);
        GetCell(kColUlr, row)->Format("%.2f", static_cast<double>(ratio));
    }
    if (settings.GetSortByArrangement())
        GetCell(kColArr, row)->Format("%i", lum.m_arrNumber);
    GetCell(kColSpacer, row)->SetText(" ");
    // Matches the hidden column of JoinModeHeadings: with fewer than two modes and no levels there
    // is no mode cell to fill.
    if (m_modeCount < 2 && !m_lightRegulation)
        return;
    const CListSwiMod& modes = m_project->GetSwiMods();
    for (int i = 0; i < m_modeCount; ++i) {
        CRepTextElement* cell = GetCell(kColFirstMode + i, row);
        const CSwiModMemberList<CLum>& members = modes.GetAt(static_cast<int16_t>(i))->GetLums();
        // Members show "+" unless dimming is on and the mode holds a flag for the luminaire; then
        // the level is a whole percentage rounded half up, 0.456 giving trunc(45.6 + 0.5) = 46.
        // The lookup needs the source pointer, because the mode lists the project's luminaire and
        // not this row.
        if (!lum.m_modeFlags[static_cast<size_t>(i)])
            cell->SetText("-");
        else if (m_lightRegulation && members.GetFlagOf(lum.m_source))
            cell->Format("%d",
                         static_cast<int>(std::trunc(
                             static_cast<double>(members.GetLevelOf(lum.m_source)) * 100.0 + 0.5)));
        else
            cell->SetText("+");
    }
}

// Expects the 13 columns of the constructor and nothing after them, since the mode columns are
// appended and then addressed from index 13.
void CRepLumPos::Prepare() {
    m_included = 0;
    m_project = &m_context->GetProject();
    m_settings = &m_context->GetSettings();
    const CProjData& project = *m_project;
    const CRepSources& sources = m_context->GetSources();
    m_lightRegulation = project.GetProjOpt().lightRegulation;
    const CListSwiMod& modes = project.GetSwiMods();
    m_modeCount = modes.GetCount();

    // Rows from the last luminaire to the first, each luminaire's
    // placements in order.
    std::vector<std::unique_ptr<LumPlus>> rows;
    const CListLum& lums = project.GetLums();
    for (int i = lums.GetCount() - 1; i >= 0; --i) {
        const CLum& lum = *lums.GetAt(static_cast<int16_t>(i));
        if (lum.GetQuantity() <= 0 || lum.GetPlacementCount() < 1 ||
            (!m_includeRoadLums && lum.IsRoadGenerated()))
            continue;
        // Index of the luminaire's first row. Arrangement number and mode flags belong to the
        // whole luminaire, so they are looked up for that row and copied to its other placements.
        const size_t first = rows.size();
        for (int p = 0; p < lum.GetPlacementCount(); ++p) {
            auto row = std::make_unique<LumPlus>(lum, p, m_modeCount);
            if (p == 0) {
                row->m_arrNumber = ArrNumber(sources, lum.GetArrangement());
                for (int m = 0; m < m_modeCount; ++m)
                    row->m_modeFlags[static_cast<size_t>(m)] =
                        modes.GetAt(static_cast<int16_t>(m))->GetLums().Find(&lum) >= 0 ? 1u : 0u;
            } else {
                row->m_arrNumber = rows[first]->m_arrNumber;
                row->m_modeFlags = rows[first]->m_modeFlags;
            }
            rows.push_back(std::move(row));
        }
    }
    // Leaves before a column or heading is added; the table stays excluded and Layout hands the
    // page back unchanged.
    if (rows.empty())
        return;
    // Must come before Sort: positions that become equal by rounding then fall through to the
    // comparison by switching mode.
    for (auto& row : rows) {
        CVector3D position = row->GetPosition(0);
        position.Round();
        row->SetPosition(position, 0);
    }
    const CRepLayout& settings = *m_settings;
    Sort(rows, settings.GetSortByArrangement() != 0);

    const int n = m_modeCount;
    // Three modes with levels take 3 * 80 = 240, without levels 3 * 60 = 180. Layout may narrow
    // these widths later.
    const int modeWidth =
        n == 1 ? kModeWidthAlone : (m_lightRegulation ? kModeWidthLevels : kModeWidthFlags);
    for (int i = 0; i < n; ++i) {
        // A single mode gets no number; JoinModeHeadings either hides its column or gives it a
        // heading over both rows.
        CRepColumn* column = AddColumn("", modeWidth, 2);
        if (n > 1)
            column->FormatHeading("%i",
                                  SwiModNumber(sources, modes.GetAt(static_cast<int16_t>(i))));
    }

    // Row 0 is for the group headings and forms the heading together with row 1, which is why the
    // luminaires start at row 2. The joins below need both rows to exist.
    InsertRow(0);
    FullHeading(*this, kColLum, m_context->Text(kTextLuminaires), 0);
    GroupHeading(*this, kColX, kColX + 2, m_context->Text(kTextPosition));
    if (settings.GetShowAimingPoints())
        GroupHeading(*this, kColAimX, kColAimX + 2, m_context->Text(kTextAimPoint));
    else
        for (int k = 0; k < 3; ++k)
            SetColumnVisible(kColAimX + k, false);
    if (settings.GetShowAimingAngles())
        GroupHeading(*this, kColRot, kColRot + 2, m_context->Text(kTextAimAngles));
    else
        for (int k = 0; k < 3; ++k)
            SetColumnVisible(kColRot + k, false);
    if (settings.GetShowObtrusiveLight() && settings.GetShowULRLuminaire())
        FullHeading(*this, kColUlr, m_context->Text(kTextUlr), 2);
    else
        SetColumnVisible(kColUlr, false);
    // Sorting by arrangement in a project without arrangements still hides the column. The
    // arrangement column and the spacer stand in for each other: one of the two is shown.
    m_arrColumn = settings.GetSortByArrangement() && project.GetArrs().GetCount() > 0 ? 1 : 0;
    if (m_arrColumn) {
        FullHeading(*this, kColArr, m_context->Text(kTextArrangement), 2);
        SetColumnVisible(kColSpacer, false);
    } else {
        SetColumnVisible(kColArr, false);
    }
    JoinModeHeadings(*this, kColFirstMode);

    int row = 2;
    for (size_t m = 0; m < rows.size(); ++m) {
        // With 12 luminaire rows the blanks come before the 6th and the 11th: table rows 2 to 6,
        // blank 7, 8 to 12, blank 13, then 14 and 15.
        if (m > 0 && m % kRowsPerGroup == 0) {
            for (int c = 0; c < GetColumnCount(); ++c)
                GetCell(c, row)->SetText(" ");
            ++row;
        }
        FillRow(*rows[m], row++);
        // The cells hold the texts now, so the row can be freed at once.
        rows[m].reset();
    }
    m_included = 1;
}

// Clones the columns as they are at the moment of the call, widths included. Layout therefore
// calls it before hiding the angle columns of the main table and after fitting column 0.
void CRepLumPos::BuildAnglesTable() {
    CRepTable& table = *m_anglesTable;
    // Layout places this table's title itself, as a text across the page.
    table.SetShowHeading(false);
    for (int c = 0; c < GetColumnCount(); ++c)
        if (c <= kColX + 2 || c >= kColRot)
            table.AppendColumn(GetColumn(c)->Clone().release());
    // Columns 4 to 6 are the angles, 7 the upward light ratio, 8 the
    // arrangement and 9 the spacer.
    FullHeading(table, 0, m_context->Text(kTextLuminaires), 0);
    GroupHeading(table, 1, 3, m_context->Text(kTextPosition));
    GroupHeading(table, 4, 6, m_context->Text(kTextAimAngles));
    if (m_settings->GetShowObtrusiveLight() && m_settings->GetShowULRLuminaire())
        FullHeading(table, 7, m_context->Text(kTextUlr), 2);
    else
        table.SetColumnVisible(7, false);
    if (m_arrColumn) {
        FullHeading(table, 8, m_context->Text(kTextArrangement), 2);
        table.SetColumnVisible(9, false);
    } else {
        table.SetColumnVisible(8, false);
    }
    JoinModeHeadings(table, kAnglesFirstMode);
    table.m_included = 1;
}

void CRepLumPos::BuildModesTable(int left, int right) {
    CRepTable& table = *m_modesTable;
    table.SetShowHeading(false);
    for (int c = 0; c <= kColX + 2; ++c)
        table.AppendColumn(GetColumn(c)->Clone().release());
    table.AppendColumn(GetColumn(kColSpacer)->Clone().release());
    // The main table hides the spacer when it shows the arrangement column; here it is needed
    // again, next to the modes.
    table.SetColumnVisible(4, true);
    // Taken before the mode columns are appended, so it is the width left for them.
    const int free = (right - left) - table.GetVisibleWidth();
    for (int c = kColFirstMode; c < GetColumnCount(); ++c)
        table.AppendColumn(GetColumn(c)->Clone().release());
    // On a page 1700 wide, four columns of 150 and the spacer of 20 leave 1080; 20 modes at 80
    // would need 1600, so each gets 1080 / 20 = 54. A result of 0 or less is caught later by
    // WidenEmptyModeColumns.
    if (m_modeCount > 0 && table.GetVisibleWidth() > right - left)
        for (int i = 0; i < m_modeCount; ++i)
            table.GetColumn(kModesFirstMode + i)->SetWidth(free / m_modeCount);
    FullHeading(table, 0, m_context->Text(kTextLuminaires), 0);
    GroupHeading(table, 1, 3, m_context->Text(kTextPosition));
    // Layout builds this table only with light regulation on, so the headings always speak of
    // levels.
    if (m_modeCount == 1)
        FullHeading(table, kModesFirstMode, m_context->Text(kTextLevel), 2);
    else if (m_modeCount > 1)
        GroupHeading(table, kModesFirstMode, kModesFirstMode + m_modeCount - 1,
                     m_context->Text(kTextLevels));
    table.m_included = 1;
}

void CRepLumPos::WidenEmptyModeColumns(CDC* dc, CRepTable& table, int first) {
    for (int c = first; c < table.GetColumnCount(); ++c) {
        CRepColumn* column = table.GetColumn(c);
        if (column->GetWidth() > 0)
            continue;
        int widest = 0;
        for (int row = 0; row < column->GetCellCount(); ++row) {
            CRepTextElement* cell = column->GetCell(row);
            // Merged cells are passed over: a heading that spans several modes would otherwise
            // blow up the width of one column.
            if (!cell->m_merged)
                widest = std::max(widest, static_cast<int>(cell->GetTextExtent(dc, false).cx));
        }
        column->SetWidth(widest);
    }
}

void CRepLumPos::FitLuminairesColumn(CDC* dc) {
    // Finds the heading that Prepare joined over rows 0 and 1; without it the column keeps its
    // width.
    const CRepJoinedCell* heading = FindJoinedCell(kColLum, kColLum, 0, 1);
    if (!heading)
        return;
    // The heading is word-wrapped over both heading rows: its longest word
    // must fit.
    const std::string& text = heading->GetText();
    int widest = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // Two blanks in a row give an empty word, which is skipped.
        if (end > start) {
            CRepTextElement word(m_context, text.substr(start, end - start));
            if (heading->GetFont())
                word.SetFont(heading->GetFont());
            word.SetWordWrap(false);
            widest = std::max(widest, static_cast<int>(word.GetTextExtent(dc, false).cx));
        }
        start = end + 1;
    }
    // In whole millimetres, so that the preview and the printer, which
    // measure the text at their own resolutions, lay the table out alike.
    const int needed = (widest + kHeadingGap + 9) / 10 * 10;
    CRepColumn* column = GetColumn(kColLum);
    column->SetWidth(std::max(column->GetWidth(), needed));
}

CRepPage* CRepLumPos::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // Has to precede the width check and the cloning, as it may widen column 0 and the copies
    // should have the same width.
    FitLuminairesColumn(dc);
    const int width = page->m_rightLimit - page->m_leftLimit;
    // A table narrower than the page is laid out whole. One of exactly the page width takes the
    // longer way below.
    if (GetVisibleWidth() < width) {
        page = CRepTable::Layout(dc, page);
        m_lastPage = page;
        return page;
    }
    // The height of one line of the default text font.
    int lineHeight = 0;
    {
        CRepTextElement probe(m_context, "X");
        probe.SetWordWrap(false);
        probe.SetRect(CRect(0, 0, 100, 100));
        lineHeight = probe.CalcRect(dc, true).Height();
    }
    const bool points = m_settings->GetShowAimingPoints() != 0;
    const bool angles = m_settings->GetShowAimingAngles() != 0;
    auto hideAngles = [this](bool hidden) {
        for (int k = 0; k < 3; ++k)
            SetColumnVisible(kColRot + k, !hidden);
    };
    // Without levels the modes never leave the main table: the angles move out first if aiming
    // points are shown too, and if that is not enough the mode columns are squeezed.
    if (!m_lightRegulation) {
        m_modesTable->m_included = 0;
        if (points && angles) {
            BuildAnglesTable();
            hideAngles(true);
        }
        if (TooWide(width) && m_modeCount > 0) {
            int used = 0;
            for (int c = 0; c <= kColSpacer; ++c)
                if (GetColumn(c)->IsVisible())
                    used += GetColumn(c)->GetWidth();
            // With 1070 used on a page 1700 wide, 15 modes get min(60, 630 / 15) = 42 each. The
            // same width goes to the angles table, so the modes look alike in both.
            const int modeWidth = std::min(kModeWidthFlags, (width - used) / m_modeCount);
            for (int i = 0; i < m_modeCount; ++i) {
                GetColumn(kColFirstMode + i)->SetWidth(modeWidth);
                if (m_anglesTable->IsIncluded())
                    m_anglesTable->GetColumn(kAnglesFirstMode + i)->SetWidth(modeWidth);
            }
        }
    } else if (points && angles) {
        // Tries the cheapest split first. With 12 modes at 80 on a page 1700 wide, the table
        // without angles is 1070 + 960 = 2030, still too wide, so the modes leave both tables for
        // their own.
        BuildAnglesTable();
        hideAngles(true);
        if (TooWide(width)) {
            BuildModesTable(page->m_leftLimit, page->m_rightLimit);
            for (int i = 0; i < m_modeCount; ++i) {
                SetColumnVisible(kColFirstMode + i, false);
                m_anglesTable->SetColumnVisible(kAnglesFirstMode + i, false);
            }
            // The modes' departure may have made room for the angles: 1070 + 450 = 1520 fits into
            // 1700, so they return and the angles table is dropped. If they don't fit, they are
            // hidden again.
            hideAngles(false);
            if (TooWide(width))
                hideAngles(true);
            else
                m_anglesTable->m_included = 0;
        }
    } else if (TooWide(width)) {
        // Aiming points and angles are not both shown here, so moving the modes is the one split
        // to make.
        BuildModesTable(page->m_leftLimit, page->m_rightLimit);
        for (int i = 0; i < m_modeCount; ++i)
            SetColumnVisible(kColFirstMode + i, false);
    }
    // Runs once all widths are settled and before anything is placed.
    WidenEmptyModeColumns(dc, *this, kColFirstMode);
    if (m_anglesTable->IsIncluded())
        WidenEmptyModeColumns(dc, *m_anglesTable, kAnglesFirstMode);
    if (m_modesTable->IsIncluded())
        WidenEmptyModeColumns(dc, *m_modesTable, kModesFirstMode);

    // The paragraph's layout is called directly so that the note about the angles can stand
    // between the heading and the table. The heading is switched off for the table's own layout
    // below and restored afterwards.
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    if (m_anglesTable->IsIncluded())
        page->m_curY = PlaceTextAcross(dc, page, m_context, m_context->Text(kTextAnglesApart),
                                       page->m_curY + kGap);
    // Without aiming or arrangement columns, and without several modes of its own, the main table
    // is left out; the modes table repeats the code and position.
    if (points || angles || m_arrColumn || (m_modeCount > 1 && !m_modesTable->IsIncluded())) {
        const bool heading = GetShowHeading();
        SetShowHeading(false);
        page = CRepTable::Layout(dc, page);
        SetShowHeading(heading);
    }
    // At a line height of 40 this is 6 * 40 + 50 = 290: with 290 or less left the next table
    // starts on a new page.
    const int room = kLinesToStart * lineHeight + kGap;
    if (m_anglesTable->IsIncluded()) {
        // The gap separates the title from the table above; at the top of a new page it is
        // dropped.
        int y = page->m_curY + kGap;
        if (page->m_bottomLimit - page->m_curY <= room) {
            page = m_context->NewPage();
            y = page->m_curY;
        }
        page->m_curY = PlaceTextAcross(dc, page, m_context, m_anglesTable->GetTitle(), y);
        page = m_anglesTable->Layout(dc, page);
    }
    if (m_modesTable->IsIncluded()) {
        if (page->m_bottomLimit - page->m_curY <= room)
            page = m_context->NewPage();
        // Each layout may end on another page, so the returned page must be carried on.
        page = m_modesTable->Layout(dc, page);
    }
    m_lastPage = page;
    return page;
}
