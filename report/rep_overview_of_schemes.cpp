/*
 * Builds a table that compares the project's road schemes side by side, with labels in column 0
 * and one column per scheme. Prepare first scans the schemes to settle which optional rows the
 * table needs, then inserts a column for each scheme and has FillColumn write it from top to
 * bottom, with FillResults and FillCosts adding the later parts. A Writer counts the rows of its
 * own column, so the columns line up only if each scheme emits the same rows in the same order.
 * Layout then places the table and up to two notes below it.
 */
#include "report/rep_overview_of_schemes.h"

#include <algorithm>

#include "base/numbers.h"
#include "controls/value_formatter.h"
#include "model/cost_params.h"
#include "photometry/r_table.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_page.h"
#include "report/rep_road_costs.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"

namespace {

// Widths of the label column and of a scheme's column, 0.1 mm.
constexpr int kLabelWidth = 550;
constexpr int kSchemeWidth = 400;
// Of the page height: a table that does not fit the rest of a page used
// beyond this starts on a new page.
constexpr double kUsedPageShare = 0.3;

// Tab stops, 0.1 mm from the cell's left edge: a unit after a tab in a
// label ends at 48 mm; a value after a tab is aligned on its decimal
// point, the costs further right.
constexpr CRepTabStop kUnitStop{480, kRepTabRight};
constexpr CRepTabStop kValueStop{60, kRepTabDecimal};
constexpr CRepTabStop kCostStop{150, kRepTabDecimal};

// The text with one tab stop, or word-wrapped without stops.
void SetCellText(CRepTextElement* cell, const std::string& text, const CRepTabStop* stop) {
    // The stops are set or cleared on both paths, so the cell's tab stops follow from the latest
    // call.
    cell->SetText(text);
    if (stop) {
        cell->SetTabStops(stop, 1);
    } else {
        cell->SetTabStops(nullptr, 0);
        cell->SetWordWrap(true);
    }
}

// The leading tab is also the mark by which Writer::Row recognises a value to be aligned.
std::string Tabbed(const std::string& text) {
    return "\t" + text;
}

// Report text 491 and on name the arrangements 0 to 6.
constexpr int kFirstArrangementText = 491;

} // namespace

// Row choices shared by the columns, settled over the whole scheme list before the first column is
// written. A choice made from a single scheme would shift its rows against the labels.
struct CRepOverviewOfSchemes::Rows {
    int observerRows = 0;
    bool reserve = false;
    bool overhang = false;
    bool costs = false;
};

// Writes one scheme's column downwards, one row per call. A new Writer is made for each scheme and
// starts again at row 1.
class CRepOverviewOfSchemes::Writer {
public:
    Writer(CRepTable& table, const CRepContext& context, int column)
        : m_table(table), m_context(context), m_column(column) {}

    // One row: its label (written with column 1 only) and the column's
    // value; a value that starts with a tab gets the value stop.
    void Row(const std::string& label, bool tabbedLabel, const std::string& value,
             const CRepTabStop& valueStop = kValueStop) {
        // The labels come from the first scheme's pass alone. A row that only a later scheme wrote
        // would have no label and would push that scheme's remaining values one row down.
        if (m_column == 1)
            SetCellText(m_table.GetCell(0, m_row), label, tabbedLabel ? &kUnitStop : nullptr);
        // A value such as "\t7.50" is aligned at the stop, while plain text or an empty value gets
        // no stops and wraps.
        SetCellText(m_table.GetCell(m_column, m_row), value,
                    !value.empty() && value.front() == '\t' ? &valueStop : nullptr);
        // The row advances for an empty value too, which is how a scheme without that figure stays
        // aligned with the others.
        ++m_row;
    }
    // A cost row: its label and the scheme's figure per kilometre at the
    // cost stop, fitted to the column.
    void CostRow(const std::string& label, double figure) {
        if (m_column == 1)
            SetCellText(m_table.GetCell(0, m_row), label, &kUnitStop);
        CRepTextElement* cell = m_table.GetCell(m_column, m_row);
        SetRoadCostFigure(*cell, figure, "\t", "");
        cell->SetTabStops(&kCostStop, 1);
        ++m_row;
    }
    void Row(int label, bool tabbedLabel, const std::string& value) {
        Row(m_context.Text(label), tabbedLabel, value);
    }
    // A result row: the value only for a computed scheme.
    void Result(int label, bool tabbedLabel, const std::string& value) {
        // An uncomputed scheme still uses up the row, with an empty cell.
        Row(label, tabbedLabel, m_computed ? value : std::string());
    }
    void SetComputed(bool computed) { m_computed = computed; }

private:
    CRepTable& m_table;
    const CRepContext& m_context;
    int m_column;
    int m_row = 1;
    // Results stay blank until SetComputed is called, so that call has to come before the first
    // Result.
    bool m_computed = false;
};

CRepOverviewOfSchemes::CRepOverviewOfSchemes(const std::string& title, CRepChapter* chapter,
                                             CRepContext* context)
    : CRepTable(title, chapter, context) {
    AddColumn("", kLabelWidth, 0);
}

void CRepOverviewOfSchemes::Prepare() {
    m_project = &m_context->GetProject();
    const CRoadProfile& profile = m_project->GetRoadProfile();
    m_requirements = &profile.GetRequirementSet();
    SetShowHeading(false);
    const CListRoadScheme& schemes = m_project->GetRoadSchemes();
    Rows rows;
    for (int16_t i = 0; i < schemes.GetCount(); ++i) {
        const CRoadScheme& s = *schemes.GetAt(i);
        // Rows per observer are wanted only when the requirement set does not use a single
        // observer; otherwise the count stays 0. With schemes of 2 and 4 lanes it becomes 4, and
        // the first scheme leaves its last two rows blank.
        if (m_requirements->GetSingleObserver() == 0)
            rows.observerRows = std::max<int>(rows.observerRows, s.GetLanes());
        // One scheme that is not a single carriageway is enough to give the table a reserve row;
        // the overhang row works likewise for a scheme that is not centrally arranged.
        rows.reserve = rows.reserve || s.GetRoadType() != kRoadSingleCarriageway;
        rows.overhang = rows.overhang || s.GetArrangement() != kArrangeCentral;
    }
    // A scheme has one observer slot per lane, six at most.
    rows.observerRows = std::clamp<int>(rows.observerRows, 0, kMaxRoadLanes);
    const bool ownLums = m_project->HasUserLums() != 0;
    // With user luminaires in the project the cost rows are dropped, and where the profile asks
    // for costs the note set below is printed in their place.
    rows.costs = profile.GetCosts() != 0 && !ownLums;
    {
        CRepTextElement* heading = GetColumn(0)->GetHeading();
        SetCellText(heading, m_context->Text(479), &kUnitStop);
    }
    for (int16_t i = 0; i < schemes.GetCount(); ++i) {
        m_included = 1;
        const int column = i + 1;
        // Column 0 holds the labels, so scheme i goes to column i + 1. The column must exist
        // before FillColumn asks for its cells.
        InsertColumn(column, "", kSchemeWidth, 0);
        FillColumn(column, *schemes.GetAt(i), rows);
        if (profile.GetCosts() != 0 && ownLums)
            m_costNote = 1;
    }
    if (ownLums)
        m_ownLumsNote = 1;
}

// Writes the scheme's input data, then its results and costs. A condition around a whole row may
// depend on the shared choices only; what depends on the scheme itself has to be expressed as a
// blank value.
void CRepOverviewOfSchemes::FillColumn(int column, const CRoadScheme& s, const Rows& rows) {
    const CRepContext& context = *m_context;
    GetColumn(column)->GetHeading()->SetText(context.Text(480) + " " + std::to_string(column));
    Writer out(*this, context, column);
    const int16_t type = s.GetRoadType();
    // A road type other than these two leaves the value blank but keeps the row.
    out.Row(481, false,
            type == kRoadSingleCarriageway ? context.Text(482)
            : type == kRoadDualCarriageway ? context.Text(483)
                                           : std::string());
    if (rows.reserve)
        out.Row(484, true,
                type == kRoadSingleCarriageway
                    ? std::string()
                    : StringPrintf("\t%.2f", static_cast<double>(s.GetReserveWidth())));
    out.Row(485, true, StringPrintf("\t%.2f", static_cast<double>(s.GetWidth())));
    out.Row(486, false, StringPrintf("\t%d", s.GetLanes()));
    out.Row(487, false, s.GetRTable() ? s.GetRTable()->GetName() : std::string());
    out.Row(488, false, StringPrintf("\t%.3f", static_cast<double>(s.GetQ0())));
    const CRepSources& sources = context.GetSources();
    out.Row(489, false,
            s.GetLumType() && sources.lumTypeCode
                ? std::string(1, sources.lumTypeCode(s.GetLumType()))
                : std::string());
    const int16_t arrangement = s.GetArrangement();
    // The range check keeps an out-of-range arrangement from picking an unrelated report text.
    // Arrangement 2, for example, shows text 493.
    out.Row(490, false,
            arrangement >= kArrangeLowEdge && arrangement <= kArrangeCentral
                ? context.Text(kFirstArrangementText + arrangement)
                : std::string());
    out.Row(498, true, StringPrintf("\t%.2f", static_cast<double>(s.GetHeight())));
    out.Row(499, true, StringPrintf("\t%.2f", static_cast<double>(s.GetSpacing())));
    if (rows.overhang)
        out.Row(500, true,
                arrangement == kArrangeCentral
                    ? std::string()
                    : StringPrintf("\t%.2f", static_cast<double>(s.GetOverhang())));
    // The tilt is held in radians: 0.0873 is shown as 5.0 degrees.
    out.Row(501, true, StringPrintf("\t%.1f", static_cast<double>(s.GetTilt()) * kDegPerRad));
    // Has to precede FillResults, whose rows are blanked by this state. The cost rows do not go
    // through Result and so appear for an uncomputed scheme as well.
    out.SetComputed(s.GetComputed() != 0);
    FillResults(out, s, rows);
    if (rows.costs)
        FillCosts(out, s);
}

// Emits the results the requirement set asks for. Whether a row exists depends on the set and on
// the shared observer count, not on the scheme's values, so the columns stay aligned.
void CRepOverviewOfSchemes::FillResults(Writer& out, const CRoadScheme& s, const Rows& rows) const {
    const CRepContext& context = *m_context;
    const CRequirementSet& req = *m_requirements;
    auto inUse = [&req](int entry) { return req.GetEntry(entry).calculate != 0; };
    // The values of a scheme that is not computed are made and dropped.
    CValueFormatter format(0.0f);
    // A figure the scheme does not hold (a surround ratio without a
    // divisor, a damaged value) shows as a missing value does.
    const std::string missing = Tabbed(context.Text(333));
    // Adds the tab itself, so callers pass the bare number; a missing value gets the same
    // alignment.
    auto figure = [&](bool has, const std::string& value) { return has ? Tabbed(value) : missing; };
    // The five statistics of a calculation from requirement `first` and
    // label `label` on, with their average as the reference.
    auto statistics = [&](const RoadStats& stats, int first, int label) {
        // The formatter holds one reference at a time, so it has to be set before the values are
        // formatted. It then stays in force for the figures that follow, until the next block of
        // statistics or strip replaces it.
        format.SetReference(stats[kStatAverage]);
        const std::string values[] = {format.FormatAverage(stats[kStatAverage]),
                                      format.FormatMinimum(stats[kStatMinimum]),
                                      format.FormatMaximum(stats[kStatMaximum]),
                                      format.FormatMinToMaximum(stats[kStatMinOverMax]),
                                      format.FormatMinToAverage(stats[kStatMinOverAverage])};
        // The order of the values must match the requirement entries, the label texts and the
        // index given to HasRoadStatistic. Only the first three labels carry a unit after a tab;
        // the two ratios have none. With label 519, the minimum over maximum at k = 3 gets text
        // 522.
        for (int k = 0; k < 5; ++k)
            if (inUse(first + k))
                out.Result(label + k, k < 3, figure(HasRoadStatistic(stats, k), values[k]));
    };
    // An observer value, or the text saying it is not computed.
    auto observer = [&](float value) {
        // The marker for no value is tested first, so it gives its own text instead of the missing
        // sign. That text has no tab and therefore wraps in the cell.
        return value == kNoRoadValue
                   ? context.Text(445)
                   : figure(IsRoadFigure(value), format.FormatObserverValue(value));
    };

    statistics(s.GetLuminanceResults(), kReqLuminance, 502);
    // For a set with a single observer the row count is 0 and this loop writes nothing. A lane
    // index beyond the scheme's lanes gives a blank before its observer slot is read.
    if (inUse(kReqEachObserver))
        for (int i = 0; i < rows.observerRows; ++i)
            out.Result(508 + i, false,
                       i >= s.GetLanes() ? std::string(" ") : observer(s.GetObserverValue(i)));
    const bool single = req.GetSingleObserver() == 1;
    // One row serves two cases. If the lowest observer value is wanted it shows that; otherwise,
    // with a single observer, it shows the value in slot 0.
    if (inUse(kReqLowestObserver) || (inUse(kReqEachObserver) && single))
        out.Result(507, false,
                   observer(inUse(kReqLowestObserver) ? s.GetLowestObserverValue()
                                                      : s.GetObserverValue(0)));
    // Two kinds of absence are kept apart: a scheme without a TI shows text 516, while a TI that
    // is present but not a usable figure shows the missing sign. G below follows the same pattern
    // with text 518.
    if (inUse(kReqTI))
        out.Result(515, true,
                   s.HasTI() ? figure(IsRoadFigure(s.GetTI()), format.FormatOneDecimal(s.GetTI()))
                             : context.Text(516));
    if (inUse(kReqG))
        out.Result(517, false,
                   s.HasG() ? figure(IsRoadFigure(s.GetG()), format.FormatOneDecimal2(s.GetG()))
                            : context.Text(518));
    statistics(s.GetHorizontalResults(), kReqHorizontal, 519);
    statistics(s.GetVerticalResults(), kReqVertical, 524);
    statistics(s.GetSemiCylindricalResults(), kReqSemiCylindrical, 529);
    statistics(s.GetHemisphericalResults(), kReqHemispherical, 534);
    // An inner half without light leaves a ratio without a divisor.
    if (inUse(kReqSurroundRatioLeft))
        out.Result(
            539, false,
            figure(s.HasLeftSurroundRatio(), format.FormatWithExponent(s.GetLeftSurroundRatio())));
    if (inUse(kReqSurroundRatioRight))
        out.Result(540, false,
                   figure(s.HasRightSurroundRatio(),
                          format.FormatWithExponent(s.GetRightSurroundRatio())));
    // A strip's average is the reference of its own figures.
    auto strip = [&](const std::array<float, 2>& results, int first, int label) {
        format.SetReference(results[0]);
        if (inUse(first))
            out.Result(label, true,
                       figure(HasStripFigure(results, 0), format.FormatAverage(results[0])));
        if (inUse(first + 1))
            out.Result(label + 1, false,
                       figure(HasStripFigure(results, 1), format.FormatMinToAverage(results[1])));
    };
    strip(s.GetLeftStripResults(), kReqLeftStrip, 541);
    strip(s.GetRightStripResults(), kReqRightStrip, 543);
    // The labels are listed one by one because they are not consecutive: the 85 degree row uses
    // text 647 between 546 and 547.
    const struct {
        int entry, label;
        float value;
    } intensities[] = {{kReqI70, 545, s.GetI70()},
                       {kReqI80, 546, s.GetI80()},
                       {kReqI85, 647, s.GetI85()},
                       {kReqI90, 547, s.GetI90()}};
    for (const auto& i : intensities)
        if (inUse(i.entry))
            out.Result(
                i.label, true,
                figure(IsRoadFigure(i.value), StringPrintf("%.1f", static_cast<double>(i.value))));
}

// Writes the scheme's cost inputs, a blank row, and then the calculated figures per kilometre. The
// number of rows is the same for each scheme.
void CRepOverviewOfSchemes::FillCosts(Writer& out, const CRoadScheme& s) const {
    const CRepContext& context = *m_context;
    const std::string& currency = m_project->GetCostParams().GetCurrency();
    // The currency follows a tab and so ends at the label's unit stop.
    auto label = [&](int text, bool withCurrency) {
        return withCurrency ? context.Text(text) + "\t" + currency : context.Text(text);
    };
    auto row = [&](const std::string& text, const std::string& value) {
        out.Row(text, true, value, kCostStop);
    };
    // Formats to two decimals without adding a currency; the lamp life uses it too, under a label
    // that has none.
    auto money = [](float value) { return StringPrintf("\t%.2f", static_cast<double>(value)); };
    row(" ", " ");
    row(label(548, true), money(s.GetEnergyPrice()));
    row(label(549, false), StringPrintf("\t%.1f", static_cast<double>(s.GetDepreciationYears())));
    row(label(550, false), StringPrintf("\t%.1f", static_cast<double>(s.GetInterestRate())));
    row(label(551, false), StringPrintf("\t%.0f", static_cast<double>(s.GetBurningHours())));
    row(label(552, true), money(s.GetLuminairePrice()));
    row(label(553, true), money(s.GetLampPrice()));
    row(label(554, false), money(s.GetLampLife()));
    row(label(555, true), money(s.GetRelampingCost()));
    row(label(556, true), money(s.GetPoleCost1()));
    row(label(557, true), money(s.GetPoleCost2()));
    row(label(558, true), money(s.GetCableCost()));
    row(" ", " ");
    const RoadCostFigures figures = RoadCostsPerKm(s);
    // Figure i takes label 559 + i, so the order of the figures from RoadCostsPerKm must match the
    // order of these texts.
    for (int i = 0; i < kRoadCostFigures; ++i)
        out.CostRow(label(559 + i, true), figures[static_cast<size_t>(i)]);
}

// Places a note at the page's current position and returns the page it ended on, which the caller
// must carry on with as it may be a new one.
CRepPage* CRepOverviewOfSchemes::PlaceNote(CDC* dc, CRepPage* page, int text) {
    auto* note = new CRepTextElement(m_context, m_context->Text(text));
    note->SetHAlign(0);
    note->SetWordWrap(true);
    note->SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
    CRect r = note->CalcRect(dc, true);
    // The text is measured against the space left on the page. If its bottom reaches the limit, it
    // moves to a new page and is measured again, because the rectangle depends on that page's
    // limits and position.
    if (r.bottom >= page->m_bottomLimit) {
        page = m_context->NewPage();
        note->SetRect(
            CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
        r = note->CalcRect(dc, true);
    }
    // The element is added only once its page is settled. Moving the current position to its
    // bottom puts the next note below it.
    page->AddElementNoClone(note);
    page->m_curY = r.bottom;
    return page;
}

CRepPage* CRepOverviewOfSchemes::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // Both conditions are needed for a page break. With a page height of 2970 a table that does
    // not fit moves to a new page only if the position is beyond 891; nearer the top it starts
    // here, since a new page would gain little room.
    if (GetHeight(dc, page) >= page->m_bottomLimit - page->m_curY &&
        page->m_curY > kUsedPageShare * page->m_height)
        page = m_context->NewPage();
    SetKeepStartPosition(true);
    page = CRepTable::Layout(dc, page);
    if (m_costNote)
        page = PlaceNote(dc, page, 478);
    if (m_ownLumsNote)
        page = PlaceNote(dc, page, 446);
    // Set after the notes, because either of them may have moved on to a further page.
    m_lastPage = page;
    return page;
}
