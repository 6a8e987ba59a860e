/*
 * Prints the summary of the project's current road scheme: luminaire data, two views of the road,
 * its geometry, the calculated results and, if asked for, the costs. Prepare must come first; it
 * takes hold of a computed scheme and makes the figures, and without one the paragraph is left
 * out. Layout then has text sections built away from the page, so that their heights are known
 * before it places them. The builders of intensities and results print what the requirement set
 * marks for calculation and raise a flag when they write a line; Layout drops sections whose flag
 * is down.
 */
#include "report/rep_main_road.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "controls/string_printf.h"
#include "controls/value_formatter.h"
#include "drawing/view_projection.h"
#include "model/cost_params.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_figure.h"
#include "report/rep_general_summary.h"
#include "report/rep_lum_types.h"
#include "report/rep_road_costs.h"
#include "road/pres_forms.h"
#include "road/requirement_set.h"
#include "road/road_profile.h"

namespace {

// Lengths are in tenths of a millimetre: a result column of 850 is 85 mm wide.
constexpr int kSectionWidth = 850;
constexpr int kIntensityWidth = 550;
constexpr int kFigureHeight = 700;
constexpr int kColumnWidth = 850;
constexpr double kDegreesPerRadian = kDegPerRad;

// The tab-stop sets of the sections.
using Stops = std::vector<CRepTabStop>;
// Tabs in the joined lines and stops in these sets must match. In a ValueLine the equals sign goes
// to 550, the value to the decimal stop at 650 and the unit to 720.
const Stops kStopsA = {{550, kRepTabLeft}, {650, kRepTabDecimal}, {720, kRepTabLeft}};
// The last three stops repeat those of kStopsA, so the observer and glare lines share their
// columns for equals sign, value and unit with the statistics in the same section.
const Stops kStopsB = {{100, kRepTabLeft},    {160, kRepTabDecimal}, {265, kRepTabDecimal},
                       {370, kRepTabDecimal}, {550, kRepTabLeft},    {650, kRepTabDecimal},
                       {720, kRepTabLeft}};
const Stops kStopsC = {{650, kRepTabLeft}, {690, kRepTabLeft}};
// A line without a symbol still needs two tabs before the colon, to skip the stop at 550. After
// the colon one tab leads to texts at 690 and two lead to numbers at the decimal stop at 730.
const Stops kStopsD = {
    {550, kRepTabLeft}, {650, kRepTabLeft}, {690, kRepTabLeft}, {730, kRepTabDecimal}};
const Stops kStopsE = {{550, kRepTabLeft},
                       {650, kRepTabLeft},
                       {690, kRepTabLeft},
                       {730, kRepTabDecimal},
                       {850, kRepTabLeft}};
// For the narrower intensity section: the right stop at 550 is also the section's width, so the
// units end flush with its edge.
const Stops kStopsF = {{220, kRepTabLeft}, {330, kRepTabDecimal}, {550, kRepTabRight}};
const Stops kStopsG = {{450, kRepTabLeft}, {650, kRepTabDecimal}, {720, kRepTabLeft}};
const Stops kStopsLabel = {{550, kRepTabLeft}};

// Fills a text section from (0, 0) down: a running rectangle of the
// section's width moves down by the height of each addition. Lines are
// joined from report texts and numbers formatted apart, so no text is ever
// taken as a format.
class CSectionWriter {
public:
    // Keeps a reference to the section and borrows the context and device context, so a writer
    // must not outlive the builder method that makes it. A new writer starts at height 0 and
    // therefore belongs to an empty section.
    CSectionWriter(CRepContext* context, CDC* dc, CRepTextSection& section, int width)
        : m_context(context), m_dc(dc), m_section(section), m_width(width) {}

    // Passes on the context's own string. Builders keep references and pointers to such texts
    // while they write, for units above all, so a temporary must never be returned here.
    const std::string& Text(int n) const { return m_context->Text(n); }
    void Heading(int text) { Advance(m_section.AddTextLine(m_context, m_dc, Text(text), Rect())); }
    void Line(const std::string& line, const Stops& stops) {
        Advance(m_section.AddTextInRect(m_context, m_dc, line, Rect(), stops.data(),
                                        static_cast<int>(stops.size())));
    }
    // A line made apart (a figure fitted to its room), owned by the section.
    void Line(CRepTextElement* line, const Stops& stops) {
        // The rectangle and the stops have to be set before AddElement, whose returned rectangle
        // gives the height by which the writer moves down.
        line->SetRect(Rect());
        line->SetTabStops(stops.data(), static_cast<int>(stops.size()));
        Advance(m_section.AddElement(line, m_dc));
    }
    // A plain word-wrapped text without stops.
    void Note(int text) {
        auto* element = new CRepTextElement(m_context, Text(text));
        element->SetHAlign(0);
        element->SetWordWrap(true);
        element->SetRect(Rect());
        Advance(m_section.AddElement(element, m_dc));
    }

private:
    // Zero height at the running position: only left edge, top and width are given, and the height
    // comes from the text that is added.
    CRect Rect() const { return CRect(0, m_y, m_width, m_y); }
    void Advance(const CRect& added) { m_y += added.Height(); }

    CRepContext* m_context;
    CDC* m_dc;
    CRepTextSection& m_section;
    int m_width;
    int m_y = 0;
};

// The format must hold exactly one floating-point conversion. Callers pass formats fixed in the
// code, never a report text.
std::string Fixed(const char* format, double value) {
    return StringPrintf(format, value);
}

// "<label>\t=\t<value>" with an optional "\t<unit>".
std::string ValueLine(const std::string& label, const std::string& value,
                      const std::string* unit = nullptr) {
    // The unit is a pointer so that a ratio can go without one; null leaves out its tab as well.
    std::string line = label + "\t=\t" + value;
    if (unit)
        line += "\t" + *unit;
    return line;
}

// A figure's line, or "<label>\t=\t<missing>" without the unit when the
// scheme holds none (a surround ratio without a divisor, a damaged value).
std::string FigureLine(const std::string& label, bool figure, const std::string& value,
                       const std::string& missing, const std::string* unit = nullptr) {
    // The caller formats the value in either case, and it is dropped here when there is no figure,
    // so callers need no branch of their own.
    return figure ? ValueLine(label, value, unit) : ValueLine(label, missing);
}

// "<label>\t<point>\t=\t<value>" for a computed value, else
// "<label>\t<point>\t=  <missing>".
std::string PointLine(const std::string& label, const CValueFormatter& formatter,
                      const CVector3D& at, bool computed, const std::string& value,
                      const std::string& missing) {
    // A missing value follows the equals sign after two spaces instead of a tab, so a wordy text
    // starts right there and is not aligned as a number.
    const std::string head = label + "\t" + FormatPoint3D(formatter, at.x, at.y, at.z);
    return computed ? head + "\t=\t" + value : head + "\t=  " + missing;
}

// "<label>\t(<symbol>)\t:\t\t<value> <unit>" of the road and data sections.
std::string SymbolLine(const std::string& label, const std::string& symbol,
                       const std::string& value, const std::string& unit) {
    // Two tabs after the colon pass over the text stop and bring the number to the decimal stop.
    // The unit follows after a space, so it needs no stop.
    return label + "\t(" + symbol + ")\t:\t\t" + value + " " + unit;
}

int Bottom(const CRepPage* page) {
    return page->m_bottomLimit;
}

// Moves the section to (x, y) and hands its elements to the page.
void Place(CDC* dc, CRepPage* page, CRepTextSection& section, int x, int y) {
    // MoveTo takes the vertical position first, the reverse of this function's own x, y order. The
    // section must be moved before its elements go on the page.
    section.MoveTo(y, x, dc);
    section.PutOnPage(page);
}

} // namespace

namespace {

// A calculation the report prints after the road summary: valid results,
// printed forms, not made by the road design.
bool HasOwnReportedCalc(const CProjData& project) {
    // Stops at the first calculation that meets all three conditions. Layout uses the answer to
    // decide whether a fresh page is needed at the end.
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalc* calc = calcs.GetAt(i);
        if (calc->GetResultsValid() && calc->GetReportForms().GetIncluded() &&
            !calc->GetRoadGenerated())
            return true;
    }
    return false;
}

} // namespace

CRepMainRoad::CRepMainRoad(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepParagraph(title, chapter, context) {}

CRepMainRoad::~CRepMainRoad() = default;

// False as well until Prepare has set m_requirements. Callers add offsets to a first entry, so the
// entries of one group must follow each other in the order of the statistics.
bool CRepMainRoad::InUse(int k) const {
    return m_requirements && m_requirements->GetEntry(k).calculate != 0;
}

// Starts from nothing on each call, so a scheme that is gone or no longer computed leaves m_scheme
// null and the paragraph out. The scheme and the requirement set are only borrowed from the
// project.
void CRepMainRoad::Prepare() {
    CRepParagraph::Prepare();
    m_included = 0;
    m_scheme = nullptr;
    m_project = &m_context->GetProject();
    m_requirements = &m_project->GetRoadProfile().GetRequirementSet();
    const CRoadScheme* scheme =
        m_project->HasCurrentRoadScheme() ? m_project->GetCurrentRoadScheme() : nullptr;
    if (!scheme || !scheme->GetComputed())
        return;
    m_scheme = scheme;
    const int kind = scheme->GetRoadType();
    const int arrangement = scheme->GetArrangement();
    const int lanes = scheme->GetLanes();
    // The figures take the road type, arrangement and lane count as they are now; their rectangles
    // and scenes follow in Layout, which knows the page.
    m_frontFigure =
        std::make_unique<CRepFigureElement>(kViewFront, kind, arrangement, lanes, *m_context);
    m_topFigure =
        std::make_unique<CRepFigureElement>(kViewTop, kind, arrangement, lanes, *m_context);
    m_included = 1;
}

void CRepMainRoad::BuildLuminaireSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CLumType* type = m_scheme->GetLumType();
    // A scheme may have no type, and a type no data set. Both cases leave empty values, but the
    // lines still print with their labels.
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    out.Line(out.Text(431) + "\t:\t" + (data ? data->GetDescription() : std::string()), kStopsC);
    out.Line(out.Text(432) + "\t:\t" +
                 LampCountText(RoadSchemeLampCount(*m_scheme),
                               data ? data->GetLampName() : std::string()),
             kStopsC);
}

void CRepMainRoad::BuildLuminaireDataSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CLumType* type = m_scheme->GetLumType();
    const CLumDat* data = type ? type->GetLumDat() : nullptr;
    if (data && data->HasLampFlux())
        out.Line(out.Text(433) + "\t\t:\t" + Fixed("%.0f", data->GetLampFlux()) + "\t\t" +
                     out.Text(434),
                 kStopsE);
    // The tilt is held in radians and printed in degrees: 0.0873 comes out as 5.0.
    out.Line(out.Text(435) + "\t(" + out.Text(436) + ")\t:\t\t" +
                 Fixed("%6.1f", m_scheme->GetTilt() * kDegreesPerRadian) + "\t" + out.Text(437),
             kStopsE);
    // A reciprocal of 0 prints "-" (FactorText), never a division by 0.
    const bool reciprocal = m_context->GetSources().useReciprocalFactors;
    // Picks the label by the same setting that FactorText uses for the number, so that a
    // reciprocal value never stands under the label of a plain one.
    auto factorLine = [&](int reciprocalLabel, int label, float factor) {
        out.Line(out.Text(reciprocal ? reciprocalLabel : label) + "\t\t:\t\t" +
                     FactorText(factor, reciprocal),
                 kStopsE);
    };
    // The two factors of the type print together or not at all: 1.0 and 0.9 give both lines, 1.0
    // and 1.0 give none. The project's own factor below prints in either case.
    if (type && (type->GetFluxFactor2() != 1.0f || type->GetFluxFactor1() != 1.0f)) {
        factorLine(438, 439, type->GetFluxFactor2());
        factorLine(440, 441, type->GetFluxFactor1());
    }
    factorLine(442, 443, m_project->GetMaintenanceFactor());
}

// The heading is written before it is known whether a line will follow. If no intensity is in use,
// m_hasIntensity stays down and Layout does not place the section, heading included.
void CRepMainRoad::BuildIntensitySection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kIntensityWidth);
    out.Heading(426);
    // The label numbers do not run on, as 646 stands between 428 and 429, so each is given here
    // instead of being counted up.
    const struct {
        int requirement, label;
        float value;
    } lines[] = {
        {kReqI70, 427, m_scheme->GetI70()},
        {kReqI80, 428, m_scheme->GetI80()},
        {kReqI85, 646, m_scheme->GetI85()},
        {kReqI90, 429, m_scheme->GetI90()},
    };
    for (const auto& line : lines) {
        if (!InUse(line.requirement))
            continue;
        out.Line(FigureLine(out.Text(line.label), IsRoadFigure(line.value),
                            Fixed("%6.1f", line.value), out.Text(333), &out.Text(430)),
                 kStopsF);
        m_hasIntensity = 1;
    }
}

// Describes the road itself, so no requirement is asked; lines depend only on the road type and
// the arrangement.
void CRepMainRoad::BuildRoadSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CRoadScheme& s = *m_scheme;
    const int type = s.GetRoadType();
    // A type other than the two known ones prints an empty value and still gets the reserve width
    // line, since only the single carriageway is excluded there.
    const std::string kind = type == kRoadSingleCarriageway ? out.Text(403)
                             : type == kRoadDualCarriageway ? out.Text(404)
                                                            : std::string();
    out.Line(out.Text(449) + "\t\t:\t" + kind, kStopsD);
    if (type != kRoadSingleCarriageway)
        out.Line(SymbolLine(out.Text(405), out.Text(406), Fixed("%.2f", s.GetReserveWidth()),
                            out.Text(450)),
                 kStopsD);
    out.Line(SymbolLine(out.Text(407), out.Text(408), Fixed("%.2f", s.GetWidth()), out.Text(451)),
             kStopsD);
    out.Line(out.Text(409) + "\t\t:\t\t" + StringPrintf("%d", s.GetLanes()), kStopsD);
    out.Line(out.Text(410) + "\t\t:\t" + (s.GetRTable() ? s.GetRTable()->GetName() : std::string()),
             kStopsD);
    out.Line(out.Text(411) + "\t\t:\t\t" + Fixed("%.3f", s.GetQ0()), kStopsD);
    const int arrangement = s.GetArrangement();
    // The range check guards the sum 412 + arrangement: a value outside the known arrangements
    // would fetch an unrelated report text.
    const bool known = arrangement >= kArrangeLowEdge && arrangement <= kArrangeCentral;
    out.Line(out.Text(419) + "\t\t:\t" + (known ? out.Text(412 + arrangement) : std::string()),
             kStopsD);
    out.Line(SymbolLine(out.Text(420), out.Text(421), Fixed("%.2f", s.GetHeight()), out.Text(452)),
             kStopsD);
    out.Line(SymbolLine(out.Text(422), out.Text(423), Fixed("%.2f", s.GetSpacing()), out.Text(453)),
             kStopsD);
    // The overhang is left out for the central arrangement alone.
    if (arrangement != kArrangeCentral)
        out.Line(
            SymbolLine(out.Text(424), out.Text(425), Fixed("%.2f", s.GetOverhang()), out.Text(454)),
            kStopsD);
}

void CRepMainRoad::BuildLuminanceSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const RoadStats& l = m_scheme->GetLuminanceResults();
    // One formatter, made from the average, serves all values of the section, so they are
    // formatted on a common basis.
    const CValueFormatter f(l[kStatAverage]);
    out.Heading(345);
    const std::string& unit = out.Text(349);
    const std::string& missing = out.Text(333);
    // k serves twice, as an offset from kReqLuminance and as an index into the statistics, so both
    // must keep the same order. The flag goes up even when the line prints the missing text,
    // because a value asked for but absent is still reported.
    auto line = [&](int k, int label, const std::string& value, const std::string* lineUnit) {
        if (!InUse(kReqLuminance + k))
            return;
        out.Line(FigureLine(out.Text(label), HasRoadStatistic(l, k), value, missing, lineUnit),
                 kStopsA);
        m_hasLuminance = 1;
    };
    line(kStatAverage, 346, f.FormatAverage(l[kStatAverage]), &unit);
    line(kStatMinimum, 347, f.FormatMinimum(l[kStatMinimum]), &unit);
    line(kStatMaximum, 348, f.FormatMaximum(l[kStatMaximum]), &unit);
    line(kStatMinOverMax, 350, f.FormatMinToMaximum(l[kStatMinOverMax]), nullptr);
    line(kStatMinOverAverage, 351, f.FormatMinToAverage(l[kStatMinOverAverage]), nullptr);
    // Covers a value that was computed but is no usable figure. It prints text 333 at the value's
    // stop, while an observer without a computed value gets text 444 straight after the equals
    // sign.
    auto uniformity = [&](float value) {
        return IsRoadFigure(value) ? f.FormatObserverValue(value) : missing;
    };
    auto observerLine = [&](int label, int i) {
        const bool computed = m_scheme->HasObserverValue(i);
        out.Line(PointLine(out.Text(label), f, m_scheme->GetObserverPositionOf(i), computed,
                           computed ? uniformity(m_scheme->GetObserverValue(i)) : "",
                           out.Text(444)),
                 kStopsB);
        m_hasLuminance = 1;
    };
    if (InUse(kReqEachObserver)) {
        // 0 lists one observer for each lane, 1 prints only the first under the label also used
        // for the lowest one, and other settings print none here.
        const int single = m_requirements->GetSingleObserver();
        if (single == 0) {
            // The clamp bounds both the observer index and the label: 3 lanes use labels 354 to
            // 356, and a damaged lane count cannot run past kMaxRoadLanes. A negative count gives
            // no lines.
            const int lanes = std::clamp<int>(m_scheme->GetLanes(), 0, kMaxRoadLanes);
            for (int i = 0; i < lanes; ++i)
                observerLine(354 + i, i);
        } else if (single == 1) {
            observerLine(448, 0);
        }
    }
    // A requirement of its own, so the lowest observer can print after the lane observers or
    // without them.
    if (InUse(kReqLowestObserver)) {
        const bool computed = m_scheme->HasLowestObserverValue();
        out.Line(PointLine(out.Text(448), f, m_scheme->GetLowestObserverPosition(), computed,
                           computed ? uniformity(m_scheme->GetLowestObserverValue()) : "",
                           out.Text(444)),
                 kStopsB);
        m_hasLuminance = 1;
    }
}

// Called by Layout only when the road has been moved from the origin.
void CRepMainRoad::BuildRoadPositionSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CVector3D& at = m_project->GetRoadProfile().GetPosition();
    out.Heading(626);
    out.Line(ValueLine(out.Text(627), Fixed("%.2f", at.x), &out.Text(629)), kStopsA);
    out.Line(ValueLine(out.Text(628), Fixed("%.2f", at.y), &out.Text(629)), kStopsA);
}

void CRepMainRoad::BuildGlareSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CRoadScheme& s = *m_scheme;
    const CValueFormatter f(s.GetLuminanceResults()[kStatAverage]);
    const std::string& missing = out.Text(333);
    if (InUse(kReqTI) || InUse(kReqG)) {
        out.Heading(395);
        if (InUse(kReqTI)) {
            // Three outcomes: no TI computed gives text 397 after the equals sign, a computed but
            // unusable one gives text 333 at the value stop, and a usable one gives the number.
            // Only the last gets the percent sign, which is joined as plain text and never seen by
            // a format.
            const bool figure = IsRoadFigure(s.GetTI());
            std::string line = PointLine(out.Text(396), f, s.GetTIPosition(), s.HasTI(),
                                         !s.HasTI() ? ""
                                         : figure   ? f.FormatOneDecimal(s.GetTI())
                                                    : missing,
                                         out.Text(397));
            if (s.HasTI() && figure)
                line += "\t%";
            out.Line(line, kStopsB);
            m_hasGlare = 1;
        }
        if (InUse(kReqG)) {
            // Without a G the reason in text 399 takes the place of the number, after spaces as in
            // PointLine, so one stop for the equals sign is enough.
            if (s.HasG())
                out.Line(FigureLine(out.Text(398), IsRoadFigure(s.GetG()),
                                    f.FormatOneDecimal2(s.GetG()), missing),
                         kStopsA);
            else
                out.Line(out.Text(398) + "\t=  " + out.Text(399), kStopsLabel);
            m_hasGlare = 1;
        }
        // A blank line sets TI and G apart from the surround ratios. It counts in the section's
        // height even when no ratio follows.
        out.Line(" ", kStopsA);
    }
    if (InUse(kReqSurroundRatioLeft) || InUse(kReqSurroundRatioRight)) {
        out.Heading(400);
        // An inner half without light leaves a ratio without a divisor.
        if (InUse(kReqSurroundRatioLeft)) {
            out.Line(FigureLine(out.Text(401), s.HasLeftSurroundRatio(),
                                f.FormatWithExponent(s.GetLeftSurroundRatio()), missing),
                     kStopsA);
            m_hasGlare = 1;
        }
        if (InUse(kReqSurroundRatioRight)) {
            out.Line(FigureLine(out.Text(402), s.HasRightSurroundRatio(),
                                f.FormatWithExponent(s.GetRightSurroundRatio()), missing),
                     kStopsA);
            m_hasGlare = 1;
        }
    }
}

// Serves four kinds of illuminance that differ only in their numbers. From h the report texts run
// heading, three labels, unit, two ratio labels: h = 360 uses 361 to 363 for average, minimum and
// maximum, 364 for the unit, and 365 and 366 for the ratios. The flag is the caller's member,
// raised here when a line is written.
void CRepMainRoad::BuildIlluminanceSection(CDC* dc, CRepTextSection& section, const RoadStats& r,
                                           int k, int h, int32_t& flag) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    const CValueFormatter f(r[kStatAverage]);
    out.Heading(h);
    const std::string& unit = out.Text(h + 4);
    const std::string& missing = out.Text(333);
    auto line = [&](int stat, int label, const std::string& value, const std::string* lineUnit) {
        return FigureLine(out.Text(label), HasRoadStatistic(r, stat), value, missing, lineUnit);
    };
    // The order must match the requirement entries from k on, since line i is printed when entry k
    // + i is in use. All five are made first and the unused ones dropped.
    const std::string lines[] = {
        line(kStatAverage, h + 1, f.FormatAverage(r[kStatAverage]), &unit),
        line(kStatMinimum, h + 2, f.FormatMinimum(r[kStatMinimum]), &unit),
        line(kStatMaximum, h + 3, f.FormatMaximum(r[kStatMaximum]), &unit),
        line(kStatMinOverMax, h + 5, f.FormatMinToMaximum(r[kStatMinOverMax]), nullptr),
        line(kStatMinOverAverage, h + 6, f.FormatMinToAverage(r[kStatMinOverAverage]), nullptr),
    };
    for (int i = 0; i < 5; ++i) {
        if (!InUse(k + i))
            continue;
        out.Line(lines[i], kStopsA);
        flag = 1;
    }
}

void CRepMainRoad::BuildHorizontalSection(CDC* dc, CRepTextSection& section) {
    BuildIlluminanceSection(dc, section, m_scheme->GetHorizontalResults(), kReqHorizontal, 360,
                            m_hasHorizontal);
}

void CRepMainRoad::BuildVerticalSection(CDC* dc, CRepTextSection& section) {
    BuildIlluminanceSection(dc, section, m_scheme->GetVerticalResults(), kReqVertical, 367,
                            m_hasVertical);
}

void CRepMainRoad::BuildSemiCylindricalSection(CDC* dc, CRepTextSection& section) {
    BuildIlluminanceSection(dc, section, m_scheme->GetSemiCylindricalResults(), kReqSemiCylindrical,
                            374, m_hasSemiCylindrical);
}

void CRepMainRoad::BuildHemisphericalSection(CDC* dc, CRepTextSection& section) {
    BuildIlluminanceSection(dc, section, m_scheme->GetHemisphericalResults(), kReqHemispherical,
                            381, m_hasHemispherical);
}

void CRepMainRoad::BuildStripSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    out.Heading(388);
    // Each strip has two requirements in a row, the average and then its ratio, matching results 0
    // and 1. The results are held by reference and stay in the scheme.
    const struct {
        int requirement, averageLabel, unit, ratioLabel;
        const std::array<float, 2>& results;
    } strips[] = {
        {kReqLeftStrip, 389, 390, 391, m_scheme->GetLeftStripResults()},
        {kReqRightStrip, 392, 393, 394, m_scheme->GetRightStripResults()},
    };
    const std::string& missing = out.Text(333);
    for (const auto& strip : strips) {
        // A formatter for each strip, made from that strip's own average, so the two strips do not
        // influence each other's formatting.
        const CValueFormatter f(strip.results[0]);
        if (InUse(strip.requirement)) {
            out.Line(FigureLine(out.Text(strip.averageLabel), HasStripFigure(strip.results, 0),
                                f.FormatAverage(strip.results[0]), missing, &out.Text(strip.unit)),
                     kStopsA);
            m_hasStrip = 1;
        }
        if (InUse(strip.requirement + 1)) {
            out.Line(FigureLine(out.Text(strip.ratioLabel), HasStripFigure(strip.results, 1),
                                f.FormatMinToAverage(strip.results[1]), missing),
                     kStopsA);
            m_hasStrip = 1;
        }
    }
}

void CRepMainRoad::BuildCostSection(CDC* dc, CRepTextSection& section) {
    CSectionWriter out(m_context, dc, section, kSectionWidth);
    out.Heading(462);
    // A project with user luminaires gets the note in place of all cost lines, so the section is
    // never empty and Layout can place it without a flag.
    if (m_project->HasUserLums()) {
        out.Note(477);
        return;
    }
    const CRoadScheme& s = *m_scheme;
    const std::string& currency = m_project->GetCostParams().GetCurrency();
    // The units are references to the currency and the context's texts, which outlive this table.
    // The formats differ by kind of value: money with two decimals, hours with none.
    const struct {
        int label;
        const char* format;
        float value;
        const std::string& unit;
    } values[] = {
        {455, "%.2f", s.GetEnergyPrice(), currency},
        {456, "%.1f", s.GetDepreciationYears(), out.Text(457)},
        {458, "%.1f", s.GetInterestRate(), out.Text(459)},
        {460, "%.0f", s.GetBurningHours(), out.Text(461)},
        {463, "%.2f", s.GetLuminairePrice(), currency},
        {464, "%.2f", s.GetLampPrice(), currency},
        {465, "%.2f", s.GetLampLife(), out.Text(466)},
        {467, "%.2f", s.GetRelampingCost(), currency},
        {468, "%.2f", s.GetPoleCost1(), currency},
        {469, "%.2f", s.GetPoleCost2(), currency},
        {470, "%.2f", s.GetCableCost(), currency},
    };
    for (const auto& v : values)
        out.Line(ValueLine(out.Text(v.label), Fixed(v.format, v.value), &v.unit), kStopsG);
    // A figure the scheme cannot give is -1: it prints "-", never "-1.00".
    const RoadCostFigures perKm = RoadCostsPerKm(s);
    for (int i = 0; i < kRoadCostFigures; ++i) {
        // Made apart because label and currency must surround a figure that is fitted to its room.
        // The section takes over the element in out.Line, so it is not deleted here.
        auto* line = new CRepTextElement(m_context, "");
        SetRoadCostFigure(*line, perKm[static_cast<size_t>(i)], out.Text(471 + i) + "\t=\t",
                          "\t" + currency);
        out.Line(line, kStopsG);
    }
}

CRepPage* CRepMainRoad::Layout(CDC* dc, CRepPage* page) {
    // The scheme is borrowed, so nothing is printed when the project's current scheme is no longer
    // the one seen by Prepare. Testing m_scheme before m_project is used also covers a call
    // without Prepare, as both are set there.
    if (!IsIncluded() || !m_scheme || !m_project->HasCurrentRoadScheme() ||
        m_project->GetCurrentRoadScheme() != m_scheme)
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    const int left = page->m_leftLimit;
    const int right = page->m_rightLimit;
    const int y0 = page->m_curY;

    // The sections are filled before anything is placed, because building them yields the heights
    // and the intensity flag that the placing needs.
    CRepTextSection luminaire, data, intensity;
    BuildLuminaireSection(dc, luminaire);
    BuildLuminaireDataSection(dc, data);
    BuildIntensitySection(dc, intensity);
    // The intensities start at the same height as the luminaire section but against the right
    // limit, so the two stand side by side.
    if (m_hasIntensity) {
        intensity.MoveToRightAligned(y0, right, dc);
        intensity.PutOnPage(page);
    }
    Place(dc, page, luminaire, left, y0);
    const int y1 = y0 + luminaire.GetHeight();
    Place(dc, page, data, left, y1);
    const int y2 = y1 + data.GetHeight();

    // The front view gets three fifths of the width and the top view the rest: limits 200 and 1900
    // give a split at 1220, that is 1020 and 680.
    const int split = (3 * right + 2 * left) / 5;
    CRect frontRect(left, y2, split, y2 + kFigureHeight);
    CRect topRect(split, y2, right, y2 + kFigureHeight);
    for (auto [figure, rect] :
         {std::pair{m_frontFigure.get(), &frontRect}, std::pair{m_topFigure.get(), &topRect}}) {
        // The scene is built for the rectangle, so the rectangle has to be set first. The
        // paragraph goes on owning both figures after they are added.
        figure->SetFigureRect(*rect);
        figure->BuildScene(dc);
        page->AddElement(figure, false);
    }
    page->m_curY = y2 + kFigureHeight;

    CRepTextSection road;
    BuildRoadSection(dc, road);
    road.MoveTo(y2 + kFigureHeight + 25, left, dc);
    road.PutOnPage(page);
    // From here on y is the running position; m_curY is brought up to date only after the result
    // rows and the costs.
    int y = road.GetRect().top + road.GetHeight() + 50;

    const CVector3D& position = m_project->GetRoadProfile().GetPosition();
    // An exact test against the origin in x and y; a height alone does not bring up the position
    // section.
    if (position.x != 0.0 || position.y != 0.0) {
        CRepTextSection place;
        BuildRoadPositionSection(dc, place);
        Place(dc, page, place, left, y);
        y += place.GetHeight() + 50;
    }

    // The result sections in columns of 85 mm; a row never splits.
    CRepTextSection luminance, glare, horizontal, vertical, semiCylindrical, hemispherical, strip;
    // These calls also raise the flags read below, so they must all come before the list of
    // results is made.
    BuildLuminanceSection(dc, luminance);
    BuildGlareSection(dc, glare);
    BuildHorizontalSection(dc, horizontal);
    BuildVerticalSection(dc, vertical);
    BuildSemiCylindricalSection(dc, semiCylindrical);
    BuildHemisphericalSection(dc, hemispherical);
    BuildStripSection(dc, strip);
    // Only sections with lines go in, so the rest close up: without glare the horizontal results
    // move up next to the luminance.
    std::vector<CRepTextSection*> results;
    for (auto [flag, section] : {std::pair{m_hasLuminance, &luminance},
                                 {m_hasGlare, &glare},
                                 {m_hasHorizontal, &horizontal},
                                 {m_hasVertical, &vertical},
                                 {m_hasSemiCylindrical, &semiCylindrical},
                                 {m_hasHemispherical, &hemispherical},
                                 {m_hasStrip, &strip}})
        if (flag)
            results.push_back(section);
    const int width = right - left;
    // With a width of 1800 there are 2 columns and a gap of 100 between them; with 1600 there is 1
    // and no gap. The minimum of 1 matters on a narrow page, where a step of 0 would keep the row
    // loop from ever ending.
    const int columns = std::max(1, width / kColumnWidth);
    const int gap = columns > 1 ? (width - columns * kColumnWidth) / (columns - 1) : 0;
    for (size_t first = 0; first < results.size(); first += static_cast<size_t>(columns)) {
        const size_t end = std::min(results.size(), first + static_cast<size_t>(columns));
        // The tallest section decides for the row: heights 400 and 550 with 500 left send both to
        // the next page. A row taller than a fresh page is still placed there, as the room is
        // tested only once.
        int rowHeight = 0;
        for (size_t i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, results[i]->GetHeight());
        if (Bottom(page) - y < rowHeight) {
            page = m_context->NewPage();
            y = page->m_curY;
        }
        for (size_t i = first; i < end; ++i)
            Place(dc, page, *results[i], left + static_cast<int>(i - first) * (kColumnWidth + gap),
                  y);
        y += rowHeight + 25;
    }
    // m_curY gets a further 25 below the last row, but the costs are placed at y, without that
    // addition.
    page->m_curY = y + 25;

    // The costs are kept whole like a row of results. They are built even when they then go to a
    // new page, since their height decides it.
    if (m_project->GetRoadProfile().GetCosts()) {
        CRepTextSection costs;
        BuildCostSection(dc, costs);
        if (Bottom(page) - y < costs.GetHeight()) {
            page = m_context->NewPage();
            y = page->m_curY;
        }
        Place(dc, page, costs, left, y);
        page->m_curY = y + costs.GetHeight() + 25;
    }

    // What follows in the chapter for the project's own luminaires and
    // calculations begins on a fresh page.
    if (m_project->HasUserLums() || HasOwnReportedCalc(*m_project))
        page = m_context->NewPage();
    // After the page break above, this is the fresh, still empty page and not the one with the
    // last section.
    m_lastPage = page;
    return page;
}
