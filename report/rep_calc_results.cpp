/*
 * Builds the calculation results paragraph of the report: a set of tables, one heading and one
 * sentence, filled from the project's stored results and then set out over pages. The constructor
 * fixes the columns and headings once. Prepare clears the inclusion flags, sorts the reported
 * calculations into groups and hands each group to its Fill method, which writes the cells and
 * decides which columns show. Layout reads only what Prepare left behind, so Prepare has to run
 * first. The two share the tables and their m_included flags, the m_spare flags of the two text
 * lines, and the paragraph's own m_included.
 */
#include "report/rep_calc_results.h"

#include <algorithm>
#include <set>
#include <span>

#include "base/numbers.h"
#include "base/numeric.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "controls/message_format.h"
#include "controls/value_formatter.h"
#include "model/field.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "model/rep_layout.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/ti_calculation.h"
#include "report/rep_context.h"
#include "report/rep_obs_info.h"
#include "report/rep_room_summary.h"
#include "road/pres_forms.h"

namespace {

constexpr double kDegreesPerRadian = kDegPerRad;
constexpr int kEmpty = -1; // a column without heading text

// One table column before its heading number is turned into text. The text is a report text number
// or kEmpty; width and alignment go to AddColumn unchanged.
struct ColumnSpec {
    int text;
    int width;
    int alignment;
};

// Columns are appended in list order, and the Fill methods address them by that position, so a
// column added in the middle of a list shifts every cell index after it.
void AddColumns(CRepTable& table, CRepContext* context, std::span<const ColumnSpec> columns) {
    for (const ColumnSpec& c : columns)
        table.AddColumn(c.text == kEmpty ? std::string() : context->Text(c.text), c.width,
                        c.alignment);
}

// Lets the callers pass a braced list, from which a span cannot be deduced. The list's array lives
// until the call returns, so the span over it stays valid for the loop.
void AddColumns(CRepTable& table, CRepContext* context, std::initializer_list<ColumnSpec> columns) {
    AddColumns(table, context, std::span<const ColumnSpec>(columns.begin(), columns.size()));
}

// The columns the general and road luminance tables begin with: name,
// switching mode, what is computed, unit, then average, minimum, maximum,
// minimum/average and minimum/maximum.
constexpr ColumnSpec kResultColumns[] = {{249, 380, 0}, {247, 190, 2}, {250, 330, 0},
                                         {251, 100, 2}, {252, 155, 1}, {253, 155, 1},
                                         {254, 155, 1}, {256, 140, 1}, {255, 140, 1}};
// Zero-based positions in kResultColumns: texts 252, 253, 254, 256 and 255 stand at 4 to 8.
// FillQualityFigures writes to these columns by literal number, so both must move together.
constexpr int kFirstFigureColumn = 4;
constexpr int kLastFigureColumn = 8;
// Road luminance: the six observer columns, the worst observer, TI and G.
constexpr int kFirstObserverColumn = 9;
// The constructor adds texts 335 to 343 right behind the nine shared columns, so 335 lands in
// column 9, 340 in 14, 341 here in 15, 342 in 16 and 343 in 17; text 611 then follows in 18.
constexpr int kWorstObserverColumn = 15;
constexpr int kThresholdColumn = 16;
constexpr int kGlareMarkColumn = 17;
constexpr int kRoadResultTypeColumn = 18;

// Whether the first (most intense) luminaire of the result has a defined
// intensity towards the observer.
bool HasMaxIntensity(const CMICalculation& calc) {
    // The counts are tested first so that GetAt(0) is reached only on lists with an entry. A
    // negative intensity means there is no result. Prepare and FillObtrusive both use this test,
    // which keeps the listed modes and observers in step with the printed rows.
    return calc.GetLums().GetCount() > 0 && calc.GetIntensities().GetCount() > 0 &&
           calc.GetLums().GetAt(0) && calc.GetIntensities().GetAt(0) >= 0.0f;
}

// The format must take exactly one double. With "%4.2f" a value of 0.456 prints as "0.46"; with
// "%.0f" a value of 18.7 prints as "19".
std::string Fixed(const char* format, double value) {
    return StringPrintf(format, value);
}

} // namespace

CRepCalcResults::CRepCalcResults(const std::string& title, CRepChapter* chapter,
                                 CRepContext* context)
    : CRepParagraph(title, chapter, context),
      m_obtrusiveHeading(std::make_unique<CRepTextElement>(context, context->Text(654))),
      m_ulrSentence(std::make_unique<CRepTextElement>(context, "")) {
    // Indexed by the Table enumerators, so the order here must follow theirs. A table with kEmpty
    // gets an empty title.
    const int titles[kTableCount] = {kEmpty, 245, 248, 344, 334, 257, kEmpty, kEmpty, kEmpty};
    for (int t = 0; t < kTableCount; ++t) {
        m_tables[t] = std::make_unique<CRepTable>(
            titles[t] == kEmpty ? std::string() : context->Text(titles[t]), chapter, context);
        // The built-in heading is switched off because Layout places the title itself as a
        // separate line that is kept with the table below it.
        m_tables[t]->SetShowHeading(false);
    }
    AddObserverColumns(*m_tables[kObservers], context);
    AddColumns(*m_tables[kSwitchingModes], context, {{246, 200, 0}, {264, 500, 0}});
    AddColumns(*m_tables[kGeneral], context, kResultColumns);
    AddColumns(*m_tables[kGeneral], context, {{611, 140, 1}});
    AddColumns(*m_tables[kUGR], context,
               {{249, 380, 0}, {247, 190, 2}, {643, 200, 1}, {611, 140, 1}});
    CRepTable& road = *m_tables[kRoadLuminance];
    AddColumns(road, context, kResultColumns);
    // One column per text number, nine in all, which makes the consecutive numbering of these
    // texts part of the table's structure.
    for (int text = 335; text <= 343; ++text)
        AddColumns(road, context, {{text, 160, 1}});
    AddColumns(road, context, {{611, 160, 1}});
    AddColumns(*m_tables[kGlareRating], context,
               {{258, 400, 0},
                {259, 200, 2},
                {260, 200, 0},
                {261, 400, 0},
                {262, 300, 1},
                {263, 200, 1},
                {611, 200, 1}});

    // Maximum intensity: mode, observer and type, the position, the aiming
    // (as angles, or as the aim point when only aim points are shown) and
    // the intensity, under two heading rows.
    const CRepLayout& settings = context->GetSettings();
    // Aim points are used only when points are switched on and angles are off; both on, or both
    // off, gives angles. FillObtrusive repeats this rule for the cell values, and the two must
    // agree or the headings will not describe the figures.
    const bool angles = settings.GetShowAimingAngles() || !settings.GetShowAimingPoints();
    CRepTable& intensity = *m_tables[kMaxIntensity];
    AddColumns(intensity, context,
               {{kEmpty, 200, 2},
                {kEmpty, 200, 2},
                {kEmpty, 200, 2},
                {139, 150, 1},
                {140, 150, 1},
                {141, 150, 1},
                {kEmpty, 20, 1}});
    const int aimingHeadings[] = {angles ? 271 : 139, angles ? 272 : 140, angles ? 273 : 141};
    for (int text : aimingHeadings)
        AddColumns(intensity, context, {{text, 150, 1}});
    AddColumns(intensity, context, {{kEmpty, 20, 1}, {kEmpty, 200, 1}});
    // The new row goes above the one AddColumns made, giving two heading rows. Columns 0, 1, 2 and
    // 11 are joined over both rows, while the groups 3 to 5 and 7 to 9 are joined in the upper row
    // only, so that their three separate headings remain visible below. Data therefore starts at
    // row 2. Columns 6 and 10 are narrow gaps between the groups.
    intensity.InsertRow(0);
    CRepTable::SetJoinedHeading(intensity.JoinCells(0, 0, 0, 1), context->Text(655), 2, false);
    CRepTable::SetJoinedHeading(intensity.JoinCells(1, 1, 0, 1), context->Text(656), 2, false);
    CRepTable::SetJoinedHeading(intensity.JoinCells(2, 2, 0, 1), context->Text(657), 2, false);
    CRepTable::SetJoinedHeading(intensity.JoinCells(3, 5, 0, 0), context->Text(658), 2, true);
    CRepTable::SetJoinedHeading(intensity.JoinCells(7, 9, 0, 0), context->Text(angles ? 659 : 661),
                                2, true);
    CRepTable::SetJoinedHeading(intensity.JoinCells(11, 11, 0, 1), context->Text(660), 2, false);

    AddColumns(*m_tables[kThresholdIncrement], context,
               {{662, 200, 2}, {663, 200, 2}, {664, 200, 2}, {665, 300, 2}, {666, 200, 1}});
    AddColumns(*m_tables[kUpwardLightRatio], context, {{673, 200, 2}, {674, 200, 2}});
}

CRepCalcResults::~CRepCalcResults() = default;

// Gives the mode's one-based place in the project list, the same number the switching modes table
// prints: the mode at index 2 becomes "3". A null mode or one that is not in the list gives "-1".
std::string CRepCalcResults::ModeNumber(const CSwiMod* mode) const {
    const int16_t index = mode ? m_context->GetProject().GetSwiMods().Find(mode) : -1;
    return StringPrintf("%i", index < 0 ? -1 : index + 1);
}

// The code comes from a callback that the report's sources may leave unset; without it, or without
// an observer, the text is empty.
std::string CRepCalcResults::ObserverCode(const CObserver* observer) const {
    const CRepSources& sources = m_context->GetSources();
    return sources.observerCode && observer ? sources.observerCode(observer) : std::string();
}

// Result types 0, 1 and 2 map to texts 608, 609 and 610; any other value leaves the cell empty.
std::string CRepCalcResults::ResultTypeText(const CCalc& calc) const {
    const int16_t type = calc.GetDefinition().GetResultType();
    return type >= 0 && type <= 2 ? m_context->Text(608 + type) : std::string();
}

// Describes what a calculation computes, by its kind and, for the direction-dependent kinds, by
// the axis its direction lies along. Directions on an axis have fixed texts; an oblique one has
// its reversed components filled into the text. Kinds that are not listed give an empty string;
// among them are those whose tables do not ask for this text.
std::string CRepCalcResults::QuantityText(const CCalc& calc) const {
    const CCalcDef& def = calc.GetDefinition();
    const CVector3D& d = def.GetDirection();
    const int axis = d.GetAxis(); // 1 x, 2 y, 3 z, 0 none
    // The direction the light comes from, filled into the report's text
    // (0 − c, so that a component of 0 never prints as "-0.00").
    auto filled = [&](int text) {
        return FormatMessageText(m_context->Text(text), {0.0 - d.x, 0.0 - d.y, 0.0 - d.z});
    };
    switch (static_cast<CalcKind>(def.GetKind())) {
    case CalcKind::IlluminanceOnFace:
        return m_context->Text(1);
    case CalcKind::IlluminanceOnBack:
        return m_context->Text(2);
    case CalcKind::Illuminance:
        // Both horizontal axes share text 307 and the vertical one has 308. Only an oblique
        // direction needs its components spelled out, through text 9.
        return axis == 1 || axis == 2 ? m_context->Text(307)
               : axis == 3            ? m_context->Text(308)
                                      : filled(9);
    case CalcKind::SemiCylindrical:
        return axis == 1 || axis == 2 ? m_context->Text(10) : filled(309);
    case CalcKind::Hemispherical:
        return axis != 0 ? m_context->Text(11) : filled(310);
    case CalcKind::IlluminanceToObserver:
    case CalcKind::SemiCylToObserver:
    case CalcKind::HemisphericalToObserver:
        // The text number follows the kind's number: kind 5 gives 12, kind 6 gives 13 and kind 7
        // gives 14. Renumbering these kinds or texts would silently select a wrong sentence.
        return FormatMessageText(m_context->Text(12 + def.GetKind() - 5),
                                 {ObserverCode(def.GetObserver())});
    case CalcKind::VeilingLuminance:
        return FormatMessageText(m_context->Text(244), {ObserverCode(def.GetObserver())});
    case CalcKind::DiffuseLuminance:
        return m_context->Text(648);
    default:
        return std::string();
    }
}

// The two luminance kinds use text 306 and everything else 133. Road luminance rows do not pass
// through here; FillRoadLuminance sets 306 itself.
std::string CRepCalcResults::UnitText(const CCalc& calc) const {
    const auto kind = static_cast<CalcKind>(calc.GetDefinition().GetKind());
    return m_context->Text(
        kind == CalcKind::VeilingLuminance || kind == CalcKind::DiffuseLuminance ? 306 : 133);
}

// Writes columns 4 to 8 of one row, for the general and the road table alike, since both begin
// with kResultColumns. One formatter built from the row's average serves average, minimum and
// maximum; the two quotients have a fixed two decimals.
void CRepCalcResults::FillQualityFigures(CRepTable& table, int row, const CCalc& calc) const {
    const CCalcPresQualityFig& q = calc.GetPresOpt().GetQualityFig();
    const CValueFormatter f(calc.GetAverage());
    // Figures without statistics, and quotients without a divisor, are
    // missing.
    const std::string missing = m_context->Text(333);
    const bool statistics = calc.HasStatistics() != 0;
    // Three outcomes: a figure not asked for stays blank, one asked for but not available prints
    // text 333, otherwise its value. The text argument is built before the choice is made, so the
    // getters and formatters run even when their result is dropped.
    auto figure = [&](int16_t shown, bool has, const std::string& text) {
        return !shown ? std::string() : has ? text : missing;
    };
    table.GetCell(4, row)->SetText(
        figure(q.average, statistics, f.FormatAverage(calc.GetAverage())));
    table.GetCell(5, row)->SetText(
        figure(q.minimum, statistics, f.FormatMinimum(calc.GetMinimum())));
    table.GetCell(6, row)->SetText(
        figure(q.maximum, statistics, f.FormatMaximum(calc.GetMaximum())));
    table.GetCell(7, row)->SetText(
        figure(q.minAvg, calc.HasMinAvgUniformity(), Fixed("%4.2f", calc.GetMinAvgUniformity())));
    table.GetCell(8, row)->SetText(
        figure(q.minMax, calc.HasMinMaxUniformity(), Fixed("%4.2f", calc.GetMinMaxUniformity())));
}

// Shows a figure column when at least one calculation in the group asks for it. Rows that did not
// ask then have a blank cell there, as FillQualityFigures wrote it.
void CRepCalcResults::ShowQualityColumns(CRepTable& table, const std::vector<const CCalc*>& calcs) {
    for (int c = kFirstFigureColumn; c <= kLastFigureColumn; ++c) {
        const bool any = std::any_of(calcs.begin(), calcs.end(), [c](const CCalc* calc) {
            const CCalcPresQualityFig& q = calc->GetPresOpt().GetQualityFig();
            // The order must match columns 4 to 8: column 7 reads entry 7 - 4 = 3, which is the
            // minimum/average flag.
            const int16_t on[] = {q.average, q.minimum, q.maximum, q.minAvg, q.minMax};
            return on[c - kFirstFigureColumn] != 0;
        });
        table.SetColumnVisible(c, any);
    }
}

// An empty group returns before anything is touched and so keeps the flag Prepare cleared, which
// leaves the table out of the report.
void CRepCalcResults::FillGeneral(const std::vector<const CCalc*>& calcs) {
    CRepTable& table = *m_tables[kGeneral];
    if (calcs.empty())
        return;
    table.m_included = 1;
    // Row 0 holds the column headings, so results start at row 1.
    int row = 1;
    for (const CCalc* calc : calcs) {
        table.GetCell(0, row)->SetText(calc->GetName());
        table.GetCell(1, row)->SetText(ModeNumber(calc->GetDefinition().GetSwiMod()));
        table.GetCell(2, row)->SetText(QuantityText(*calc));
        table.GetCell(3, row)->SetText(UnitText(*calc));
        FillQualityFigures(table, row, *calc);
        table.GetCell(9, row)->SetText(ResultTypeText(*calc));
        ++row;
    }
    ShowQualityColumns(table, calcs);
}

void CRepCalcResults::FillUGR(const std::vector<const CCalc*>& calcs) {
    CRepTable& table = *m_tables[kUGR];
    table.m_included = calcs.empty() ? 0 : 1;
    int row = 1;
    for (const CCalc* calc : calcs) {
        const CSwiMod* mode = calc->GetDefinition().GetSwiMod();
        table.GetCell(0, row)->SetText(calc->GetName());
        table.GetCell(1, row)->SetText(ModeNumber(mode));
        // The figure belongs to the switching mode's room results and not to the calculation
        // itself. HasRoomUGR is asked first, because the other branch goes straight through the
        // mode to those results; without a figure text 644 is printed.
        table.GetCell(2, row)->SetText(HasRoomUGR(mode)
                                           ? Fixed("%.0f", mode->GetRoomResults()->GetUGR())
                                           : m_context->Text(644));
        // Filled for every row although Prepare keeps this column hidden in the UGR table.
        table.GetCell(3, row)->SetText(ResultTypeText(*calc));
        ++row;
    }
}

void CRepCalcResults::FillGlareRating(const std::vector<const CCalc*>& calcs) {
    CRepTable& table = *m_tables[kGlareRating];
    table.m_included = calcs.empty() ? 0 : 1;
    int row = 1;
    for (const CCalc* calc : calcs) {
        const CCalcDef& def = calc->GetDefinition();
        const CValueFormatter f(calc->GetAverage());
        table.GetCell(0, row)->SetText(calc->GetName());
        table.GetCell(1, row)->SetText(ModeNumber(def.GetSwiMod()));
        table.GetCell(2, row)->SetText(ObserverCode(def.GetObserver()));
        table.GetCell(3, row)->SetText(def.GetGrid() ? def.GetGrid()->GetName() : "");
        table.GetCell(4, row)->SetText(Fixed("%4.2f", def.GetReflectance()));
        // The rating reported for a grid is its maximum, which exists only when the calculation
        // has statistics.
        table.GetCell(5, row)->SetText(calc->HasStatistics() ? f.FormatMaximum(calc->GetMaximum())
                                                             : m_context->Text(333));
        table.GetCell(6, row)->SetText(ResultTypeText(*calc));
        ++row;
    }
}

// Fills the road table in one pass while collecting which optional columns any row needs;
// visibility is set only after the loop, when all rows are known. The observer columns and the
// worst-observer column are alternatives chosen per calculation, by its lengthwise uniformity
// setting and its observer method.
void CRepCalcResults::FillRoadLuminance(const std::vector<const CCalc*>& calcs) {
    CRepTable& table = *m_tables[kRoadLuminance];
    if (calcs.empty())
        return;
    table.m_included = 1;
    const std::string notComputed = m_context->Text(333);
    int observerColumns = 0;
    bool worst = false, threshold = false, glareMark = false;
    int row = 1;
    for (const CCalc* calc : calcs) {
        const CCalcDef& def = calc->GetDefinition();
        const CCalcPresQualityFig& q = calc->GetPresOpt().GetQualityFig();
        const CValueFormatter f(calc->GetAverage());
        auto observerValue = [&](int i) {
            return calc->HasObserverValue(i) ? f.FormatObserverValue(calc->GetObserverValue(i))
                                             : notComputed;
        };
        table.GetCell(0, row)->SetText(calc->GetName());
        table.GetCell(1, row)->SetText(ModeNumber(def.GetSwiMod()));
        table.GetCell(2, row)->SetText(
            FormatMessageText(m_context->Text(242), {ObserverCode(def.GetObserver())}));
        table.GetCell(3, row)->SetText(m_context->Text(306));
        FillQualityFigures(table, row, *calc);
        // There is one observer per lane, capped at the number of observer columns the table has.
        const int observers = std::min<int>(def.GetLanes(), kObserverSlots);
        const bool single = def.GetObserverMethod() == kOwnObserver;
        const bool all = q.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseAll;
        const bool lowest = q.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseWorst;
        // Every slot is written, also with an empty text, so each row has all its observer cells
        // defined whatever number of lanes it has.
        for (int i = 0; i < kObserverSlots; ++i)
            table.GetCell(kFirstObserverColumn + i, row)
                ->SetText(all && !single && i < observers ? observerValue(i) : "");
        // The widest row decides. With one road of 2 lanes and another of 4, four observer columns
        // show and the first road leaves the last two blank.
        if (all && !single)
            observerColumns = std::max(observerColumns, observers);
        // With a single own observer there is nothing to compare, so asking for all values puts
        // its one value, from slot 0, in this column instead of the per-lane ones. Asking for the
        // worst takes the value of the lowest observer.
        std::string worstText;
        if (all && single)
            worstText = observerValue(0);
        else if (lowest)
            worstText = observerValue(calc->GetLowestObserver());
        worst = worst || (all && single) || lowest;
        table.GetCell(kWorstObserverColumn, row)->SetText(worstText);
        table.GetCell(kThresholdColumn, row)
            ->SetText(!q.thresholdIncrement ? ""
                      : calc->HasThresholdIncrement()
                          ? f.FormatOneDecimal(calc->GetThresholdIncrement())
                          : notComputed);
        table.GetCell(kGlareMarkColumn, row)
            ->SetText(!q.glareMark           ? ""
                      : calc->HasGlareMark() ? f.FormatOneDecimal2(calc->GetGlareMark())
                                             : notComputed);
        threshold = threshold || q.thresholdIncrement;
        glareMark = glareMark || q.glareMark;
        table.GetCell(kRoadResultTypeColumn, row)->SetText(ResultTypeText(*calc));
        ++row;
    }
    ShowQualityColumns(table, calcs);
    table.SetColumnVisible(kWorstObserverColumn, worst);
    for (int i = 0; i < kObserverSlots; ++i)
        table.SetColumnVisible(kFirstObserverColumn + i, i < observerColumns);
    table.SetColumnVisible(kThresholdColumn, threshold);
    table.SetColumnVisible(kGlareMarkColumn, glareMark);
}

// Fills the three obtrusive-light parts in turn: maximum intensities, threshold increments, and
// the upward light ratio as a sentence or a table. Each table marks itself included only when it
// gets a row. The caller passes whether the project has exactly one switching mode.
void CRepCalcResults::FillObtrusive(bool oneMode) {
    const CProjData& project = m_context->GetProject();
    const CRepSources& sources = m_context->GetSources();
    const CRepLayout& settings = project.GetRepLayout();
    const bool angles = settings.GetShowAimingAngles() || !settings.GetShowAimingPoints();

    CRepTable& intensity = *m_tables[kMaxIntensity];
    int row = 2; // under the two heading rows
    const CListMICalculation& miCalcs = project.GetMICalcs();
    for (int16_t i = 0; i < miCalcs.GetCount(); ++i) {
        const CMICalculation& calc = *miCalcs.GetAt(i);
        if (!HasMaxIntensity(calc))
            continue;
        const CLum& lum = *calc.GetLums().GetAt(0);
        // The placement selects which position and aiming of the luminaire are printed; when no
        // index is stored the first one, 0, is taken.
        const int placement = calc.GetPlacementIndices().GetCount() > 0
                                  ? static_cast<int>(calc.GetPlacementIndices().GetAt(0))
                                  : 0;
        intensity.GetCell(11, row)->SetText(Fixed("%.0f", calc.GetIntensities().GetAt(0)));
        intensity.GetCell(0, row)->SetText(ModeNumber(calc.GetSwiMod()));
        intensity.GetCell(1, row)->SetText(ObserverCode(calc.GetObserver()));
        intensity.GetCell(2, row)->SetText(
            sources.lumTypeCode ? std::string(1, sources.lumTypeCode(lum.GetLumType())) : "");
        const CVector3D& at = lum.GetPosition(placement);
        const double position[] = {at.x, at.y, at.z};
        const CVector3D& aim = lum.GetAimPoint(placement);
        // A stored angle of any size prints within one turn.
        const auto degrees = [](double a) { return AngleWithinOneTurn(a) * kDegreesPerRadian; };
        // The same three columns carry either angles in degrees or the coordinates of the aim
        // point, following the rule the constructor used for their headings.
        const double aiming[] = {angles ? degrees(lum.GetRot(placement)) : aim.x,
                                 angles ? degrees(lum.GetTilt90(placement)) : aim.y,
                                 angles ? degrees(lum.GetTilt0(placement)) : aim.z};
        for (int k = 0; k < 3; ++k) {
            intensity.GetCell(3 + k, row)->SetText(Fixed("%.2f", position[k]));
            intensity.GetCell(7 + k, row)->SetText(Fixed("%.2f", aiming[k]));
        }
        intensity.GetCell(6, row)->SetText("");
        intensity.GetCell(10, row)->SetText("");
        intensity.m_included = 1;
        ++row;
    }

    CRepTable& threshold = *m_tables[kThresholdIncrement];
    row = 1;
    const CListTICalculation& tiCalcs = project.GetTICalcs();
    for (int16_t i = 0; i < tiCalcs.GetCount(); ++i) {
        const CTICalculation& calc = *tiCalcs.GetAt(i);
        // A negative result means none was computed. Prepare applies the same limit when it
        // collects the modes and observers.
        if (calc.GetResult() < 0.0f)
            continue;
        threshold.GetCell(4, row)->SetText(Fixed("%.1f", calc.GetResult()));
        threshold.GetCell(0, row)->SetText(ModeNumber(calc.GetSwiMod()));
        threshold.GetCell(1, row)->SetText(ObserverCode(calc.GetObserver()));
        threshold.GetCell(2, row)->SetText(Fixed("%.2f", calc.GetAdaptationLuminance()));
        // The observer looks along the target field's local y axis.
        std::string direction;
        if (const CField* target = calc.GetViewTarget()) {
            const CVector3D d = target->GetPlacement().VectorToWorld(CVector3D(0.0, 1.0, 0.0));
            // A view along an axis gets a worded direction chosen by the sign: along x, a positive
            // component gives text 668 and a negative one 667. Any other view prints its three
            // components, for example "(0.71, 0.71, 0.00)".
            switch (d.GetAxis()) {
            case 1:
                direction = m_context->Text(d.x > 0 ? 668 : 667);
                break;
            case 2:
                direction = m_context->Text(d.y > 0 ? 670 : 669);
                break;
            case 3:
                direction = m_context->Text(d.z > 0 ? 672 : 671);
                break;
            default:
                direction = StringPrintf("(%.2f, %.2f, %.2f)", d.x, d.y, d.z);
            }
        }
        threshold.GetCell(3, row)->SetText(direction);
        threshold.m_included = 1;
        ++row;
    }

    if (!settings.GetShowULRInstallation())
        return;
    const CListSwiMod& modes = project.GetSwiMods();
    // With a single mode a table would have one row, so the ratio is put in a sentence. Reading
    // entry 0 relies on the caller's count of exactly one.
    if (oneMode) {
        m_ulrSentence->SetText(m_context->Text(675) + " " +
                               Fixed("%.2f", modes.GetAt(0)->GetUpwardLightRatio()) + ".");
        m_ulrSentence->m_spare = 1;
        return;
    }
    CRepTable& ratio = *m_tables[kUpwardLightRatio];
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        ratio.GetCell(0, i + 1)->SetText(StringPrintf("%i", i + 1));
        ratio.GetCell(1, i + 1)->SetText(Fixed("%.2f", modes.GetAt(i)->GetUpwardLightRatio()));
        ratio.m_included = 1;
    }
}

// Decides what the paragraph prints. The flags are cleared before the early return, so a project
// with nothing to report does not keep those of an earlier run. The order matters: used modes
// first, then the groups and their observers, then the observers table, and last the flags that
// depend on all the others.
void CRepCalcResults::Prepare() {
    m_included = 0;
    for (auto& table : m_tables)
        table->m_included = 0;
    m_obtrusiveHeading->m_spare = 0;
    m_ulrSentence->m_spare = 0;
    const CProjData& project = m_context->GetProject();
    const CRepLayout& settings = project.GetRepLayout();
    const bool obtrusive = settings.GetShowObtrusiveLight() != 0;
    if (!project.HasUserCalcs() && !obtrusive)
        return;

    // The switching modes and observers the printed results refer to.
    std::set<const CSwiMod*> usedModes;
    std::set<const CObserver*> usedObservers;
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i)
        usedModes.insert(calcs.GetAt(i)->GetDefinition().GetSwiMod());
    if (obtrusive) {
        for (int16_t i = 0; i < project.GetMICalcs().GetCount(); ++i) {
            const CMICalculation* calc = project.GetMICalcs().GetAt(i);
            if (HasMaxIntensity(*calc)) {
                usedModes.insert(calc->GetSwiMod());
                usedObservers.insert(calc->GetObserver());
            }
        }
        for (int16_t i = 0; i < project.GetTICalcs().GetCount(); ++i) {
            const CTICalculation* calc = project.GetTICalcs().GetAt(i);
            if (calc->GetResult() >= 0.0f) {
                usedModes.insert(calc->GetSwiMod());
                usedObservers.insert(calc->GetObserver());
            }
        }
    }

    const CListSwiMod& modes = project.GetSwiMods();
    // The upward light ratio table has a row for every mode, so the modes table must then list
    // them all and not just the used ones.
    const bool allModes = obtrusive && settings.GetShowULRInstallation();
    CRepTable& modeTable = *m_tables[kSwitchingModes];
    int row = 1;
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiMod* mode = modes.GetAt(i);
        if (!allModes && !usedModes.count(mode))
            continue;
        // Prints the place in the project list and not the row number, to agree with ModeNumber.
        // If only the first and third modes are used, the rows read "1" and "3".
        modeTable.GetCell(0, row)->SetText(StringPrintf("%i", i + 1));
        modeTable.GetCell(1, row)->SetText(mode->GetName());
        ++row;
    }
    modeTable.m_included = modes.GetCount() > 1 ? 1 : 0;
    const bool oneMode = modes.GetCount() == 1;
    // With one mode its number tells nothing, so the mode column is hidden, and the modes table
    // itself was left out just above. The column stands at 1 in the result tables and at 0 in the
    // two obtrusive-light ones.
    if (oneMode) {
        for (Table t : {kGeneral, kUGR, kRoadLuminance, kGlareRating})
            m_tables[t]->SetColumnVisible(1, false);
        for (Table t : {kMaxIntensity, kThresholdIncrement})
            m_tables[t]->SetColumnVisible(0, false);
    }
    const bool resultTypes = m_context->GetSources().showResultTypes;
    m_tables[kGeneral]->SetColumnVisible(9, resultTypes);
    m_tables[kRoadLuminance]->SetColumnVisible(kRoadResultTypeColumn, resultTypes);
    m_tables[kGlareRating]->SetColumnVisible(6, resultTypes);
    m_tables[kUGR]->SetColumnVisible(3, false);

    // The reported calculations by group, in project order.
    std::vector<const CCalc*> general, ugr, road, glare;
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalc* calc = calcs.GetAt(i);
        // A calculation is reported only with valid results and when its report forms include it;
        // those generated for a road also need m_includeGenerated.
        if (!calc->GetResultsValid() || !calc->GetReportForms().GetIncluded() ||
            (!m_includeGenerated && calc->GetRoadGenerated()))
            continue;
        const auto kind = static_cast<CalcKind>(calc->GetDefinition().GetKind());
        // The range test relies on the order of the CalcKind values: the kinds that refer to an
        // observer must lie between these two.
        if (kind >= CalcKind::IlluminanceToObserver && kind <= CalcKind::GlareRating &&
            calc->GetDefinition().GetObserver())
            usedObservers.insert(calc->GetDefinition().GetObserver());
        if (kind == CalcKind::RoadLuminance)
            road.push_back(calc);
        else if (kind == CalcKind::GlareRating)
            glare.push_back(calc);
        else if (kind == CalcKind::UnifiedGlareRating)
            ugr.push_back(calc);
        else
            general.push_back(calc);
    }
    FillGeneral(general);
    FillUGR(ugr);
    FillGlareRating(glare);
    FillRoadLuminance(road);

    // Comes after the grouping loop because that loop still adds observers. Walking the project's
    // list, and not the set, gives project order and lists each observer once.
    if (m_showObservers) {
        CRepTable& table = *m_tables[kObservers];
        const CListObs& observers = project.GetObservers();
        row = 2; // under the two heading rows
        for (int16_t i = 0; i < observers.GetCount(); ++i) {
            if (!usedObservers.count(observers.GetAt(i)))
                continue;
            FillObserverRow(table, row++, observers.GetAt(i), m_context);
            table.m_included = 1;
        }
    }

    if (obtrusive)
        FillObtrusive(oneMode);
    // The heading prints only when something follows it, so this has to come after FillObtrusive
    // has set the flags it reads.
    m_obtrusiveHeading->m_spare =
        m_tables[kMaxIntensity]->IsIncluded() || m_tables[kThresholdIncrement]->IsIncluded() ||
        m_tables[kUpwardLightRatio]->IsIncluded() || IsShown(*m_ulrSentence);
    // Only result tables and the sentence make the paragraph appear. Observers and switching modes
    // are left out of the list because they merely explain results and would not be worth a
    // paragraph alone.
    for (Table t : {kGeneral, kUGR, kGlareRating, kRoadLuminance, kMaxIntensity,
                    kThresholdIncrement, kUpwardLightRatio})
        if (m_tables[t]->IsIncluded())
            m_included = 1;
    if (IsShown(*m_ulrSentence))
        m_included = 1;
}

// Puts one line of text at the current position, over the full width between the page limits,
// moves the position below it and returns the page it ended on. Callers must go on with that page,
// as it may be a new one.
CRepPage* CRepCalcResults::PlaceLine(CDC* dc, CRepPage* page, CRepTextElement& line, bool wrapped,
                                     Line kind) {
    line.SetHAlign(0);
    line.SetWordWrap(wrapped);
    // Starts from a rectangle without height at the current position and lets CalcRect find the
    // height. It reads page by reference, so calling it again after the page change measures
    // against the new page's limits.
    auto measure = [&] {
        line.SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_curY));
        return line.CalcRect(dc, true);
    };
    CRect r = measure();
    // A text that would run past the bottom limit into the footer (the
    // note below a table that filled the page) goes on a new page.
    if (r.bottom > page->m_bottomLimit) {
        page = m_context->NewPage();
        r = measure();
    }
    // A heading is tied to the element after it so that it is not left alone at the foot of a
    // page.
    if (kind == Line::Heading)
        page->AddElementKeptWithNext(&line, true);
    else
        page->AddElement(&line, true);
    page->m_curY = r.bottom;
    return page;
}

// Places the parts in printing order and returns the page where the next paragraph continues. The
// lambdas capture page by reference, so a page change inside any of them holds for all that
// follows. When the paragraph is not included, the page comes back unchanged.
CRepPage* CRepCalcResults::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    auto space = [&page] { return page->m_bottomLimit - page->m_curY; };
    // Asks for more room than a single table does, so that the paragraph's title does not start
    // just above the bottom limit.
    if (space() < 400)
        page = m_context->NewPage();
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;

    // Each table under its title; the observers and switching modes tables
    // keep the space above them only below other elements.
    auto placeTable = [&](Table t) {
        CRepTable& table = *m_tables[t];
        if (!table.IsIncluded())
            return;
        if (t == kObservers || t == kSwitchingModes) {
            // Here the gap is added before the room is tested, while the other tables test first.
            // With 230 left, these two drop to 180 and move to a new page; another table passes
            // with 230 and starts with 180 left.
            if (!page->GetElements().empty())
                page->m_curY += 50;
            if (space() < 200)
                page = m_context->NewPage();
        } else if (space() >= 200) {
            page->m_curY += 50;
        } else {
            page = m_context->NewPage();
        }
        CRepTextElement title(m_context, table.GetTitle());
        page = PlaceLine(dc, page, title, false, Line::Heading);
        page = table.Layout(dc, page);
    };
    placeTable(kObservers);
    const std::string& note = m_context->Text(623);
    // The note does not depend on the observers table being printed; only an empty text 623
    // suppresses it.
    if (!note.empty()) {
        CRepTextElement line(m_context, note);
        page = PlaceLine(dc, page, line, true);
    }
    for (Table t : {kSwitchingModes, kGeneral, kUGR, kRoadLuminance, kGlareRating})
        placeTable(t);

    // The obtrusive-light part: heading, tables without titles, sentence.
    // Each goes on a new page with less than 200 left; the heading then
    // moves along with what follows it, and keeps the gap below it.
    auto spaceOrNewPage = [&](int gap) {
        // Room is measured before the gap is added: with 210 left and a gap of 50 the element
        // stays on this page, with 160 to go. A new page starts without a gap.
        const bool room = space() >= 200;
        page->m_curY += gap;
        if (!room)
            page = m_context->NewPage();
    };
    if (IsShown(*m_obtrusiveHeading)) {
        spaceOrNewPage(50);
        page = PlaceLine(dc, page, *m_obtrusiveHeading, false, Line::Heading);
    }
    for (Table t : {kMaxIntensity, kThresholdIncrement, kUpwardLightRatio}) {
        if (!m_tables[t]->IsIncluded())
            continue;
        // The intensity table sits closer because it comes directly under the heading; the others
        // keep a wider distance, even when they are the first to be printed.
        spaceOrNewPage(t == kMaxIntensity ? 25 : 40);
        page = m_tables[t]->Layout(dc, page);
    }
    if (IsShown(*m_ulrSentence)) {
        spaceOrNewPage(50);
        page = PlaceLine(dc, page, *m_ulrSentence, false);
    }
    m_lastPage = page;
    return page;
}
