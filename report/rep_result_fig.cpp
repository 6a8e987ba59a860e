/*
 * Builds a report figure of one calculation's results, with lines of text above it and a
 * statistics row, legend and corner coordinates below. The constructor fixes the view, fonts and
 * statistics switches; Prepare must run next, since it fills the texts and the flags that say
 * which lines appear. Layout then works inwards from both ends of the page: the information block
 * moves the page's current y down, while the statistics, legend and corner block raise its bottom
 * limit in turn. What is left between the two becomes the figure's rectangle. The placing methods
 * pass their results on through those two page limits, m_figureTop and the figure element's
 * rectangle, so their order matters.
 */
#include "report/rep_result_fig.h"

#include <algorithm>
#include <iterator>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "controls/message_format.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "drawing/view_projection.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/observer.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_general_summary.h"
#include "report/rep_lum_legend.h"
#include "report/rep_page.h"
#include "report/rep_text_section.h"
#include "road/pres_forms.h"

namespace {

// Labels "text\t: " print their colon at this stop; values start right of
// the label column.
constexpr int kLabelStop = 300;
// Reaches 30 units past kLabelStop, so the colon and blank printed at the stop still fall inside
// the label's rectangle.
constexpr int kLabelWidth = 330;
// Space below the information block, and between the statistics row (or
// the legend) and what lies above.
constexpr int kInfoGap = 50;
constexpr int kRowGap = 100;
// The corner block starts this far left of the page's middle.
constexpr int kCornerIndent = 400;
// Tab stops of the corner lines.
constexpr int kCornerStops[] = {110, 220, 330, 430, 540, 650, 760};
// The right-hand lines are measured in a rectangle this wide.
constexpr int kSectionWidth = 600;

// Tab sets of the observer lines: A for a value, B for TI in percent, C for
// G, N for a figure not computed.
constexpr CRepTabStop kTabsA[] = {{70, kRepTabLeft},     {130, kRepTabDecimal},
                                  {235, kRepTabDecimal}, {340, kRepTabDecimal},
                                  {410, kRepTabLeft},    {520, kRepTabDecimal}};
constexpr CRepTabStop kTabsB[] = {
    {70, kRepTabLeft},  {130, kRepTabDecimal}, {235, kRepTabDecimal}, {340, kRepTabDecimal},
    {410, kRepTabLeft}, {520, kRepTabDecimal}, {550, kRepTabRight}};
// The head of a computed glare mark has no position columns, so its first tab goes straight to
// 410, where the equals sign of the observer lines stands too.
constexpr CRepTabStop kTabsC[] = {{410, kRepTabLeft}, {520, kRepTabDecimal}};
// The last stop is 440 instead of 520: words follow the equals sign here, not a number to be
// aligned on its decimal point.
constexpr CRepTabStop kTabsN[] = {{70, kRepTabLeft},     {130, kRepTabDecimal},
                                  {235, kRepTabDecimal}, {340, kRepTabDecimal},
                                  {410, kRepTabLeft},    {440, kRepTabLeft}};
// The line starts with a tab, so its whole text ends at this stop.
constexpr CRepTabStop kTabsUgr[] = {{530, kRepTabRight}};

// Height plus external leading of the DC's current font.
int LineHeight(CDC* dc) {
    // Measures whatever font is selected into the DC at the time of the call, so the legend and
    // corner block heights depend on the caller's font.
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// The fixed text of a direction's main axis, tested in the order +x, −x,
// +y, −y, +z, −z; 0 for a direction along none of the texts' axes.
int DirectionText(const CVector3D& d, std::initializer_list<int> texts) {
    // The first test that holds wins, so (0.6, 0.8, 0) counts as +x although y is larger. The list
    // may be shorter than the tests but must not be longer than six: with four texts the z
    // directions are never tested and give 0.
    const bool tests[] = {d.x > 0.5f, d.x<-0.5f, d.y> 0.5f, d.y<-0.5f, d.z> 0.5f, d.z < -0.5f};
    size_t i = 0;
    for (int text : texts) {
        if (tests[i])
            return text;
        ++i;
    }
    return 0;
}

// Each page gets its own copy: a textual table repeats the blocks on its
// further pages at other heights.
void AddElement(CRepPage* page, CRepTextElement& element) {
    page->AddElement(&element, true);
}

} // namespace

// The text elements start empty, except the quantity label, because their contents depend on
// results that only Prepare reads. Fonts, alignments and tab stops do not change between layouts
// and are set once here.
CRepResultFig::CRepResultFig(const CCalc* calc, int content, CRepChapter* chapter,
                             CRepContext* context)
    : CRepFigure("", chapter, context), m_calc(calc),
      m_modeName(context, ""), m_statLabels{CRepTextElement(context, ""),
                                            CRepTextElement(context, ""),
                                            CRepTextElement(context, ""),
                                            CRepTextElement(context, ""),
                                            CRepTextElement(context, "")},
      m_statValues{CRepTextElement(context, ""), CRepTextElement(context, ""),
                   CRepTextElement(context, ""), CRepTextElement(context, ""),
                   CRepTextElement(context, "")},
      m_gridLabel(context, ""), m_gridValue(context, ""), m_quantityValue(context, ""),
      m_quantityLabel(context, context->Text(83)), m_resultTypeLabel(context, ""),
      m_resultTypeValue(context, ""), m_maintenanceLabel(context, ""),
      m_maintenanceValue(context, ""), m_heightLabel(context, ""), m_heightValue(context, ""),
      m_roadLabel(context, ""), m_roadValue(context, ""), m_reflectanceLabel(context, ""),
      m_reflectanceValue(context, ""), m_corners{CRepTextElement(context, ""),
                                                 CRepTextElement(context, ""),
                                                 CRepTextElement(context, "")} {
    if (content == kFigureContent2D)
        SetContent(kFigureContent2D, kViewTop, calc);
    else if (content == kFigureContent3D)
        SetContent(kFigureContent3D, kViewFront, calc);
    else
        SetContent(content, kViewTop, calc);

    // A glare rating of this kind shows no statistics at all, whatever the quality figure's
    // switches say.
    const bool ugr =
        calc->GetDefinition().GetKind() == static_cast<int16_t>(CalcKind::UnifiedGlareRating);
    const CCalcPresQualityFig& q = calc->GetPresOpt().GetQualityFig();
    // Must stay in the order of the Statistic enum, which indexes m_statistics. The loop reduces
    // the switches to exactly 1 or 0, because LayoutStatistics counts the entries equal to 1.
    const int16_t switches[] = {q.average, q.minimum, q.maximum, q.minAvg, q.minMax};
    for (int s = 0; s < kStatisticCount; ++s)
        m_statistics[s] = !ugr && switches[s] ? 1 : 0;

    m_modeName.SetFont(context->GetFont("Arial", 12.0f, FW_NORMAL));
    m_modeName.SetHAlign(1);
    m_modeName.SetWordWrap(false);
    for (int s = 0; s < kStatisticCount; ++s) {
        m_statLabels[s].SetHAlign(2);
        m_statValues[s].SetHAlign(2);
    }
    m_maintenanceLabel.SetHAlign(2);
    // Unlike the label, the value is not centred by its alignment: LayoutStatistics works out the
    // centred start itself.
    m_maintenanceValue.SetHAlign(0);
    for (CRepTextElement* label : {&m_gridLabel, &m_quantityLabel, &m_resultTypeLabel,
                                   &m_heightLabel, &m_roadLabel, &m_reflectanceLabel}) {
        const CRepTabStop stop{kLabelStop, kRepTabLeft};
        label->SetTabStops(&stop, 1);
        // Beside a value of several lines the label stays on its first.
        label->SetVAlign(0);
    }
    for (CRepTextElement& corner : m_corners) {
        corner.SetFont(context->GetFont("Arial", 7.0f, FW_NORMAL));
        // The table holds bare positions, so they are turned into left tab stops here. A corner
        // line uses six tabs at most: two inside each point and one on either side of the middle
        // text.
        CRepTabStop stops[std::size(kCornerStops)];
        for (size_t i = 0; i < std::size(kCornerStops); ++i)
            stops[i] = {kCornerStops[i], kRepTabLeft};
        corner.SetTabStops(stops, static_cast<int>(std::size(kCornerStops)));
    }
}

CRepResultFig::~CRepResultFig() = default;

// The grid stores three corners; the fourth completes the parallelogram as B + C - A. With A (0,
// 0, 0), B (4, 0, 0) and C (0, 3, 1), D is (4, 3, 1). Without a grid the lines keep their former
// texts.
void CRepResultFig::FillCornerTexts() {
    const CGrid* grid = m_calc->GetDefinition().GetGrid();
    if (!grid)
        return;
    const CVector3D a = grid->GetPointA(), b = grid->GetPointB(), c = grid->GetPointC();
    const CVector3D d = b + c - a;
    auto line = [](const CVector3D& p, const char* side, const CVector3D& q) {
        return StringPrintf("(%5.2f,\t%5.2f,\t%5.2f)\t%s\t(%5.2f,\t%5.2f,\t%5.2f)",
                            static_cast<double>(p.x), static_cast<double>(p.y),
                            static_cast<double>(p.z), side, static_cast<double>(q.x),
                            static_cast<double>(q.y), static_cast<double>(q.z));
    };
    m_corners[0].SetText(line(c, "C-----D", d));
    // Three tabs lead to the stop at 330, where the side texts of the lines above and below begin,
    // so the bars join the two sides of the sketch.
    m_corners[1].SetText("\t\t\t |       |");
    m_corners[2].SetText(line(a, "A-----B", b));
}

// Returns the text without its unit, which Prepare appends. Kinds with a direction take a fixed
// text when it lies along an axis that has one, and otherwise the general text with the reversed
// components filled in.
std::string CRepResultFig::QuantityText() const {
    const CCalcDef& def = m_calc->GetDefinition();
    const CVector3D& d = def.GetDirection();
    const bool alongAxis = d.GetAxis() != 0;
    // The direction the light is received from, filled into the text
    // (0 − c, so that a component of 0 never prints as "-0.00").
    auto filled = [&](int text) {
        return FormatMessageText(m_context->Text(text), {0.0 - d.x, 0.0 - d.y, 0.0 - d.z});
    };
    auto byDirection = [&](int general, std::initializer_list<int> texts) {
        // A text number of 0 means no fixed text. A semi-cylindrical calculation along z ends up
        // here too, since its list covers only x and y, and so gets the general text.
        const int fixed = alongAxis ? DirectionText(d, texts) : 0;
        return fixed ? m_context->Text(fixed) : filled(general);
    };
    const CObserver* observer = def.GetObserver();
    const std::string name = observer ? observer->GetName() : std::string();
    auto withObserver = [&](int text) {
        // Without an observer the text is still filled, with an empty name and the default
        // position.
        const CVector3D p = observer ? observer->GetPosition() : CVector3D();
        return FormatMessageText(m_context->Text(text), {name, p.x, p.y, p.z});
    };
    switch (static_cast<CalcKind>(def.GetKind())) {
    case CalcKind::IlluminanceOnFace:
        return m_context->Text(194);
    case CalcKind::IlluminanceOnBack:
        return m_context->Text(195);
    case CalcKind::Illuminance:
        return byDirection(196, {197, 198, 199, 200, 201, 202});
    case CalcKind::SemiCylindrical:
        return byDirection(203, {204, 205, 206, 207});
    case CalcKind::Hemispherical:
        return byDirection(208, {209, 210, 211, 212, 213, 214});
    case CalcKind::IlluminanceToObserver:
    case CalcKind::SemiCylToObserver:
    case CalcKind::HemisphericalToObserver:
        // The three texts lie in the order of the kinds, so kind 5 takes text 215, kind 6 takes
        // 216 and kind 7 takes 217. Renumbering CalcKind would break this.
        return FormatMessageText(m_context->Text(215 + def.GetKind() - 5), {name});
    case CalcKind::RoadLuminance:
        return withObserver(218);
    case CalcKind::VeilingLuminance:
        return withObserver(221);
    case CalcKind::GlareRating:
        return withObserver(222);
    case CalcKind::UnifiedGlareRating: {
        // Looking along an axis, whatever the other components.
        const int text = DirectionText(d, {634, 635, 636, 637});
        return text ? m_context->Text(text) : std::string();
    }
    case CalcKind::DiffuseLuminance:
        return m_context->Text(649);
    }
    return std::string();
}

// Turns the calculation into texts and line flags, so that Layout only has to place them. It sets
// the flags anew on a full run, and so can be repeated after the calculation changes.
void CRepResultFig::Prepare() {
    const CRepSources& sources = m_context->GetSources();
    const CCalcPresSettings& view = m_calc->GetPresOpt().GetSettings();
    m_aimingArrows = view.aimingArrows;
    m_lumCodes = view.luminaireCodes;
    m_resultType = sources.showResultTypes ? 1 : 0;
    // Without valid results the figure takes itself out of the report: Layout then returns its
    // page untouched. The texts and flags below keep their former state, so they mean something
    // only when the figure is included.
    if (!m_calc->GetResultsValid()) {
        m_included = 0;
        return;
    }
    CRepFigure::Prepare();
    const CProjData& project = m_context->GetProject();
    m_usedTypes = UsedLumTypes(project);

    const CCalcDef& def = m_calc->GetDefinition();
    const auto kind = static_cast<CalcKind>(def.GetKind());
    // With a single mode its name would tell the reader nothing, so it is shown only from two
    // modes on.
    m_showSwitchingMode = project.GetSwiMods().GetCount() > 1 ? 1 : 0;
    if (m_showSwitchingMode)
        m_modeName.SetText(def.GetSwiMod() ? def.GetSwiMod()->GetName() : std::string());

    auto label = [this](CRepTextElement& element, int text) {
        // The tab before the colon needs the stop the constructor gave these labels; that is what
        // lines the colons up in one column.
        element.SetText(m_context->Text(text) + "\t: ");
    };
    // Grid: its name and, for a grid in a coordinate plane, the plane.
    label(m_gridLabel, 59);
    const CGrid* grid = def.GetGrid();
    std::string gridText = grid ? grid->GetName() : std::string();
    m_cornerBlock = 0;
    // An oblique grid lies in no coordinate plane, so its corner coordinates stand in for the
    // plane's position.
    if (grid && grid->IsOblique()) {
        FillCornerTexts();
        m_cornerBlock = 1;
    } else if (grid) {
        static const char* const kPlanes[] = {" X = ", " Y = ", " Z = "};
        // The axis counts from 1 for x to 3 for z, with 0 for none, hence the index of axis - 1. A
        // grid with its normal along z and point A at z = 0.85 reads the third entry and prints Z
        // with 0.85. Any point of the grid would do, as they share this coordinate.
        const int axis = grid->GetNormal().GetAxis();
        if (axis != 0) {
            const CVector3D& a = grid->GetPointA();
            const float position[] = {a.x, a.y, a.z};
            // 0 + p: a plane at −0 prints as 0.00.
            gridText += " " + m_context->Text(131) + kPlanes[axis - 1] +
                        StringPrintf("%5.2f", 0.0 + static_cast<double>(position[axis - 1])) + " " +
                        m_context->Text(120);
        }
    }
    m_gridValue.SetText(gridText);

    // Quantity and unit.
    label(m_quantityLabel, 83);
    const bool luminance = kind == CalcKind::RoadLuminance || kind == CalcKind::VeilingLuminance ||
                           kind == CalcKind::DiffuseLuminance;
    const bool noUnit = kind == CalcKind::GlareRating || kind == CalcKind::UnifiedGlareRating;
    // The luminance kinds and the others have different unit texts; the two glare ratings have no
    // unit, and then the brackets are left out as well.
    const std::string unit = noUnit ? std::string() : m_context->Text(luminance ? 306 : 133);
    std::string quantity = QuantityText();
    if (!unit.empty())
        quantity += " (" + unit + ")";
    m_quantityValue.SetText(quantity);

    m_roadLine = kind == CalcKind::RoadLuminance ? 1 : 0;
    if (m_roadLine) {
        label(m_roadLabel, 219);
        const CRTable* table = def.GetRTable();
        // A definition without a table still gets its line, with an empty name before the Q0
        // value.
        m_roadValue.SetText(FormatMessageText(
            m_context->Text(220), {table ? table->GetName() : std::string(), def.GetQ0()}));
    }
    m_reflectanceLine = kind == CalcKind::GlareRating || kind == CalcKind::DiffuseLuminance ? 1 : 0;
    if (m_reflectanceLine) {
        label(m_reflectanceLabel, 223);
        m_reflectanceValue.Format("%.2f", static_cast<double>(def.GetReflectance()));
    }

    if (m_resultType) {
        label(m_resultTypeLabel, 614);
        const int type = def.GetResultType();
        // The result type is an offset from text 615, so a value outside 0 to 2 would pick an
        // unrelated text; it gives an empty value instead.
        m_resultTypeValue.SetText(type >= 0 && type <= 2 ? m_context->Text(615 + type)
                                                         : std::string());
    }

    // Statistics, formatted for the size of the average. Without a single
    // included point (or with figures its values contradict) there are
    // none, and a quotient without its divisor is none either: they show
    // as missing.
    const CValueFormatter formatter(m_calc->GetAverage());
    // In the order of the Statistic enum. All five are filled, even those switched off, because
    // LayoutStatistics takes the row's height from the average's label in any case.
    const int statLabels[] = {84, 175, 176, 58, 57};
    for (int s = 0; s < kStatisticCount; ++s)
        m_statLabels[s].SetText(m_context->Text(statLabels[s]));
    const std::string missing = m_context->Text(333);
    const bool statistics = m_calc->HasStatistics() != 0;
    m_statValues[kAverage].SetText(statistics ? formatter.FormatAverage(m_calc->GetAverage())
                                              : missing);
    m_statValues[kMinimum].SetText(statistics ? formatter.FormatMinimum(m_calc->GetMinimum())
                                              : missing);
    m_statValues[kMaximum].SetText(statistics ? formatter.FormatMaximum(m_calc->GetMaximum())
                                              : missing);
    // The quotients have tests of their own, so one can show as missing while the average beside
    // it has a value.
    m_statValues[kMinAvg].SetText(
        m_calc->HasMinAvgUniformity()
            ? StringPrintf("%4.2f", static_cast<double>(m_calc->GetMinAvgUniformity()))
            : missing);
    m_statValues[kMinMax].SetText(
        m_calc->HasMinMaxUniformity()
            ? StringPrintf("%4.2f", static_cast<double>(m_calc->GetMinMaxUniformity()))
            : missing);

    // The height above the grid, except for the plain illuminance on a
    // grid seen straight along z from the grid itself.
    const int16_t k = def.GetKind();
    // Relies on the numbers of the CalcKind values, as the text offset in QuantityText does: a
    // kind inserted between 2 and 7 would get a height line too.
    const bool heightKind = (k >= 2 && k <= 7) || kind == CalcKind::UnifiedGlareRating;
    // All three conditions must hold to drop the line: illuminance along z at height 0 has none,
    // but at height 0.85, or along x at height 0, it appears.
    const bool flat = kind == CalcKind::Illuminance && def.GetDirection().GetAxis() == 3 &&
                      def.GetHeight() == 0.0f;
    m_heightLine = heightKind && !flat ? 1 : 0;
    if (m_heightLine) {
        label(m_heightLabel, 224);
        m_heightValue.SetText(FormatMessageText(m_context->Text(225), {def.GetHeight()}));
    }

    // The maintenance factor when every luminaire's type has no factors of
    // its own; otherwise a pointer to the types table.
    bool plain = true;
    const CListLum& lums = project.GetLums();
    // One luminaire without a type, or with either factor other than exactly 1, settles the matter
    // and ends the loop. A project without luminaires stays plain and prints its own maintenance
    // factor.
    for (int16_t i = 0; i < lums.GetCount() && plain; ++i) {
        const CLumType* type = lums.GetAt(i)->GetLumType();
        plain = type && type->GetFluxFactor1() == 1.0f && type->GetFluxFactor2() == 1.0f;
    }
    const bool reciprocal = sources.useReciprocalFactors;
    if (plain) {
        m_maintenanceLabel.SetText(m_context->Text(reciprocal ? 135 : 134));
        m_maintenanceValue.SetText(FactorText(project.GetMaintenanceFactor(), reciprocal));
    } else {
        m_maintenanceLabel.SetText(m_context->Text(reciprocal ? 76 : 75));
        m_maintenanceValue.SetText(m_context->Text(143));
    }
    m_included = 1;
}

// Appends lines to the section from its present bottom downwards. It may add none, when the
// quality figure's switches are all off; LayoutInfoBlock then sees a section of height 0 and
// leaves it out.
void CRepResultFig::AddRoadObserverLines(CDC* dc, CRepTextSection& section) {
    const CCalcDef& def = m_calc->GetDefinition();
    const CCalcPresQualityFig& q = m_calc->GetPresOpt().GetQualityFig();
    const CValueFormatter formatter(m_calc->GetAverage());
    const std::string& notComputed = m_context->Text(567);
    int y = section.GetRect().bottom;
    auto add = [&](const std::string& text, const CRepTabStop* stops, size_t count) {
        // The rectangle goes in with no height; the bottom of the one returned is where the next
        // line starts.
        const CRect r = section.AddTextInRect(m_context, dc, text, CRect(0, y, kSectionWidth, y),
                                              stops, static_cast<int>(count));
        y = r.bottom;
    };
    auto position = [&](const CVector3D& p) { return FormatPoint3D(formatter, p.x, p.y, p.z); };
    // One observer's line: its name, position and value, or "not computed".
    auto observerLine = [&](const std::string& name, int i) {
        const std::string head = name + "\t" + position(m_calc->GetObserverPosition(i)) + "\t=\t";
        if (m_calc->HasObserverValue(i))
            add(head + formatter.FormatObserverValue(m_calc->GetObserverValue(i)), kTabsA,
                std::size(kTabsA));
        else
            add(head + notComputed, kTabsN, std::size(kTabsN));
    };
    if (q.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseWorst) {
        observerLine(m_context->Text(566), m_calc->GetLowestObserver());
    } else if (q.lengthwiseUniformity == CCalcPresQualityFig::kLengthwiseAll) {
        // With its own observer the calculation has one result, in slot 0, and the line gets the
        // same label as the worst case.
        if (def.GetObserverMethod() == kOwnObserver) {
            observerLine(m_context->Text(566), 0);
        } else {
            // Lanes beyond the observer slots have no stored value, so the count is capped before
            // it serves as an index.
            const int observers = std::min<int>(def.GetLanes(), kObserverSlots);
            for (int i = 0; i < observers; ++i)
                observerLine(m_context->Text(568 + i), i);
        }
    }
    if (q.thresholdIncrement) {
        const std::string head = m_context->Text(574) + "\t" +
                                 position(m_calc->GetThresholdIncrementPosition()) + "\t=\t";
        if (m_calc->HasThresholdIncrement())
            add(head + formatter.FormatOneDecimal(m_calc->GetThresholdIncrement()) + "%", kTabsB,
                std::size(kTabsB));
        else
            add(head + notComputed, kTabsN, std::size(kTabsN));
    }
    if (q.glareMark) {
        // A computed value goes with kTabsC, where one tab reaches 410. The line for a missing one
        // uses kTabsN, where it takes five tabs to get there, through 70, 130, 235 and 340.
        if (m_calc->HasGlareMark())
            add(m_context->Text(575) + "\t=\t" +
                    formatter.FormatOneDecimal2(m_calc->GetGlareMark()),
                kTabsC, std::size(kTabsC));
        else
            add(m_context->Text(575) + "\t\t\t\t\t=\t" + notComputed, kTabsN, std::size(kTabsN));
    }
}

// Leaves the section empty when the project has no room or the room's UGR is not wanted. The value
// comes from the room results of the calculation's switching mode, not from the calculation
// itself.
void CRepResultFig::AddUgrLine(CDC* dc, CRepTextSection& section) {
    const CProjData& project = m_context->GetProject();
    if (!project.HasRoom() || !project.GetRoom()->GetComputeUGR())
        return;
    const CSwiMod* mode = m_calc->GetDefinition().GetSwiMod();
    const CRoomResults* results = mode ? mode->GetRoomResults() : nullptr;
    std::string text = "\t" + m_context->Text(643) + " = ";
    // A missing mode, missing or invalid results and a negative UGR all lead to the replacement
    // text. A valid 18.6 prints as 19.
    if (results && results->IsUGRValid() && results->GetUGR() >= 0.0f)
        text += StringPrintf("%.0f", static_cast<double>(results->GetUGR()));
    else
        text += m_context->Text(644);
    const int y = section.GetRect().bottom;
    section.AddTextInRect(m_context, dc, text, CRect(0, y, kSectionWidth, y), kTabsUgr,
                          static_cast<int>(std::size(kTabsUgr)));
}

// Places the right-hand section first, because its width decides how much room the quantity's text
// has. At the end it moves the page's current y to the figure's top, which LayoutStatistics reads.
CRepPage* CRepResultFig::LayoutInfoBlock(CDC* dc, CRepPage* page) {
    const int left = page->m_leftLimit, right = page->m_rightLimit;
    const int y0 = page->m_curY;
    const auto kind = static_cast<CalcKind>(m_calc->GetDefinition().GetKind());

    // The right-hand block of a road luminance or UGR calculation.
    CRepTextSection section;
    // These defaults stand for no section: the quantity line keeps its full width and the section
    // does not push the figure down.
    int sectionBottom = y0, sectionWidth = 0;
    if (kind == CalcKind::RoadLuminance || kind == CalcKind::UnifiedGlareRating) {
        if (kind == CalcKind::RoadLuminance)
            AddRoadObserverLines(dc, section);
        else
            AddUgrLine(dc, section);
        if (section.GetHeight() > 0) {
            section.MoveToRightAligned(y0, right, dc);
            section.PutOnPage(page);
            sectionBottom = y0 + section.GetHeight();
            sectionWidth = section.GetWidth();
        }
    }

    // The switching mode's name right-aligned on the heading's line.
    if (m_showSwitchingMode && !m_modeName.GetText().empty()) {
        // Uses the heading's rectangle, so the heading must already have been laid out; Layout
        // sees to that.
        CRect rect = GetHeading().GetRect();
        rect.left = right / 2;
        rect.right = right;
        m_modeName.SetRect(rect);
        rect = m_modeName.CalcRect(dc, true);
        // The measured rectangle may end short of the margin, so it is shifted until its right
        // edge meets it.
        rect.OffsetRect(right - rect.right, 0);
        m_modeName.SetRect(rect);
        AddElement(page, m_modeName);
    }

    int y = y0;
    auto line = [&](CRepTextElement& labelElement, CRepTextElement& value, int valueRight) {
        // The value may wrap down to the page's bottom limit; its measured bottom then sets the
        // label's height and the start of the next line.
        value.SetRect(CRect(left + kLabelWidth, y, valueRight, page->m_bottomLimit));
        const CRect r = value.CalcRect(dc, true);
        labelElement.SetRect(CRect(left, y, left + kLabelWidth, r.bottom));
        AddElement(page, labelElement);
        AddElement(page, value);
        y = r.bottom;
    };
    line(m_gridLabel, m_gridValue, right);
    line(m_quantityLabel, m_quantityValue, right - sectionWidth);
    if (m_resultType)
        line(m_resultTypeLabel, m_resultTypeValue, right);
    if (m_heightLine)
        line(m_heightLabel, m_heightValue, right);
    if (m_roadLine)
        line(m_roadLabel, m_roadValue, right);
    if (m_reflectanceLine)
        line(m_reflectanceLabel, m_reflectanceValue, right);
    // The longer of the two columns counts: with lines ending at 400 and a section ending at 450,
    // the figure starts at 500.
    page->m_curY = std::max(y, sectionBottom) + kInfoGap;
    m_figureTop = page->m_curY;
    return page;
}

// Fills the two lowest text rows of the page, labels above values, then gives the figure a
// provisional rectangle above them and raises the bottom limit.
CRepPage* CRepResultFig::LayoutStatistics(CDC* dc, CRepPage* page) {
    const int left = page->m_leftLimit, right = page->m_rightLimit;
    const int bottom = page->m_bottomLimit;
    const int shown = static_cast<int>(std::count(m_statistics.begin(), m_statistics.end(), 1));
    // The maintenance factor takes two columns and one more stays free at the right. For a width
    // of 1800 and three statistics, a column is 300 wide: the statistics start at 0, 300 and 600
    // from the left, and the maintenance factor spans 900 to 1500.
    const int w = (right - left) / (3 + shown);
    const int h = m_statLabels[kAverage].GetTextExtent(dc, false).cy;
    int x = left;
    for (int s = 0; s < kStatisticCount; ++s) {
        if (!m_statistics[s])
            continue;
        m_statLabels[s].SetRect(CRect(x, bottom - 2 * h, x + w, bottom - h));
        AddElement(page, m_statLabels[s]);
        x += w;
    }
    m_maintenanceLabel.SetRect(CRect(x, bottom - 2 * h, x + 2 * w, bottom - h));
    AddElement(page, m_maintenanceLabel);
    const int h2 = m_maintenanceLabel.GetTextExtent(dc, false).cy;
    x = left;
    for (int s = 0; s < kStatisticCount; ++s) {
        if (!m_statistics[s])
            continue;
        m_statValues[s].SetRect(CRect(x, bottom - h2, x + w, bottom));
        AddElement(page, m_statValues[s]);
        x += w;
    }
    // The value starts where a centred value would, so that it lines up
    // with the label above it.
    const int valueWidth = m_maintenanceValue.GetTextExtent(dc, false).cx;
    // For a span of 600 and a value 100 wide the offset is 250. A value wider than its span starts
    // at the span's left edge instead of moving into the last statistic.
    const int valueLeft = x + std::max(0, (2 * w - valueWidth) / 2);
    m_maintenanceValue.SetRect(CRect(valueLeft, bottom - h2, x + 2 * w, bottom));
    AddElement(page, m_maintenanceValue);

    // Layout replaces this rectangle later, but until then its bottom tells LayoutLegend where the
    // statistics row begins.
    CRect rect(left, page->m_curY, right, bottom - 2 * h);
    m_element->SetRect(rect);
    m_element->SetFigureRect(rect);
    page->m_bottomLimit = bottom - 2 * h - kRowGap;
    return page;
}

// Works from the figure's provisional bottom, not from the page's limit, and overwrites the limit
// LayoutStatistics set. The row gap therefore counts once, above the legend.
void CRepResultFig::LayoutLegend(CDC* dc, CRepPage* page, int figureBottom) {
    const int h = LineHeight(dc);
    const std::vector<const CLumType*> met = LumLegendTypes({m_calc->GetDefinition().GetSwiMod()});
    if (met.size() > static_cast<size_t>(kMaxLumLegendEntries)) {
        // Created for this page alone and added without a copy, unlike the member elements, which
        // are copied because they are used again.
        auto* note = new CRepTextElement(m_context, m_context->Text(323));
        note->SetRect(CRect(page->m_leftLimit + kLumLegendIndent, figureBottom - 2 * h,
                            page->m_rightLimit, figureBottom - h));
        page->AddElementNoClone(note);
        page->m_bottomLimit = figureBottom - kRowGap;
        return;
    }
    // The legend gets four line heights. With the figure's bottom at 2500 and lines of 40, it
    // starts at 2340 and the new limit is 2240.
    const int top = figureBottom - 4 * h;
    PlaceLumLegend(dc, page, m_context, LumLegendEntries(met, m_usedTypes), top,
                   m_aimingArrows != 0, m_lumCodes != 0);
    page->m_bottomLimit = top - kRowGap;
}

// Puts the three lines directly above the current limit and takes four line heights, so one blank
// line parts them from the figure. With a limit of 2240 and lines of 40 they start at 2120, 2160
// and 2200, and the new limit is 2080.
CRepPage* CRepResultFig::LayoutCornerBlock(CDC* dc, CRepPage* page) {
    if (!m_cornerBlock)
        return page;
    const int h = LineHeight(dc);
    const int bottom = page->m_bottomLimit;
    int y = bottom - 3 * h;
    for (CRepTextElement& corner : m_corners) {
        corner.SetRect(CRect(page->m_rightLimit / 2 - kCornerIndent, y, page->m_rightLimit, y + h));
        AddElement(page, corner);
        y += h;
    }
    page->m_bottomLimit = bottom - 4 * h;
    return page;
}

CRepPage* CRepResultFig::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // The paragraph's layout comes first, since the information block needs the heading's place
    // and the y below it. The figure's own layout must wait until its rectangle is known.
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    page = LayoutInfoBlock(dc, page);
    // Taken from the information block just placed; the figure's rectangle below starts here.
    const int top = m_figureTop;
    page = LayoutStatistics(dc, page);
    if (m_legend)
        LayoutLegend(dc, page, m_element->GetFigureRect().bottom);
    // Comes after the legend, because it stacks on the bottom limit; placed earlier, it would be
    // ignored by the legend, which sets that limit afresh.
    page = LayoutCornerBlock(dc, page);
    // Only now are both ends final, so the provisional rectangle from LayoutStatistics is replaced
    // before the figure is laid out in it.
    CRect rect(page->m_leftLimit, top, page->m_rightLimit, page->m_bottomLimit);
    m_element->SetRect(rect);
    m_element->SetFigureRect(rect);
    page = CRepFigure::Layout(dc, page);
    // The figure fills the page: what follows starts on the next.
    page->m_curY = page->m_bottomLimit;
    m_lastPage = page;
    return page;
}
