/*
 * Prints one block per luminaire type in use: name, picture and data lines on the left, the light
 * distribution diagram on the right. Prepare selects the types and makes a picture and a diagram
 * for each, kept in lists with a common index. Layout places the blocks from top to bottom, with
 * the page's current height as the running position. Before the next block it calls BlockHeight,
 * which runs the same helpers with placing turned off, so a helper must return the same height
 * whether it places or measures.
 */
#include "report/rep_lum_type_info.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_figure.h"
#include "report/rep_general_summary.h"
#include "report/rep_lum_types.h"

namespace {

// The label column: labels start at the left content limit, their colon
// sits at a tab stop and values start beside it (0.1 mm).
constexpr int kColonTab = 470;
constexpr int kLabelRight = 500; // a page position, not a width
constexpr int kValueIndent = 500;
// The decimal tab of a maximum intensity value, from the value's left edge.
constexpr int kImaxDecimalTab = 80;

// Longest descriptive name of a type in its heading, characters.
constexpr int kNameLength = 80;

// The diagram's box at the right content limit, 0.1 mm below the top t of
// its type's block: polar from 18 to 688, measured 670 tall; cartesian
// from 17 to 506, measured 516 tall.
constexpr int kDiagramWidth = 623;
constexpr int kPolarTop = 18;
constexpr int kPolarHeight = 670;
constexpr int kCartesianTop = 17;
constexpr int kCartesianBottom = 506;
constexpr int kCartesianHeight = 516;

// Gaps around the picture and between the block's top and the diagram's
// box, 0.1 mm; the gap between blocks, in lines.
constexpr int kPictureGap = 25;
constexpr int kDiagramGap = 50;
constexpr int kPictureLines = 9;
constexpr int kBlockGapLines = 5;
// Room kept free above the bottom limit when the next block is fitted.
constexpr int kBottomReserve = 50;

// Labels of the light output ratios are indented under their heading.
const std::string kIndent = "       ";

// The cone angles of the maximum intensity lines: report text and angle.
constexpr struct {
    int text;
    double coneDeg;
    // Getter of the report setting that turns the line on, called through this pointer in
    // AddDataLines.
    int16_t (CRepLayout::*on)() const;
} kImaxLines[] = {
    {324, 70.0, &CRepLayout::GetImax70},
    {325, 80.0, &CRepLayout::GetImax80},
    {645, 85.0, &CRepLayout::GetImax85},
    {326, 90.0, &CRepLayout::GetImax90},
};

} // namespace

// For 250, plane 90, "cd", "C" and "deg" the text is a tab followed by "250.0 cd (C=90.0 deg)".
// The tab moves the number to the decimal tab stop that AddDataLines sets.
std::string ImaxText(float intensity, double planeDeg, const std::string& unit,
                     const std::string& planeName, const std::string& angleUnit) {
    return "\t" + StringPrintf("%.1f", static_cast<double>(intensity)) + " " + unit + " (" +
           planeName + "=" + StringPrintf("%.1f", planeDeg) + " " + angleUnit + ")";
}

CRepLumTypeInfo::CRepLumTypeInfo(const std::string& title, CRepChapter* chapter,
                                 CRepContext* context)
    : CRepParagraph(title, chapter, context), m_sourceNote(context, "") {}

// The pages hold the figure elements themselves: the report deletes its
// pages before its components.
CRepLumTypeInfo::~CRepLumTypeInfo() = default;

// An index out of range, negative ones included, gives null. The element stays owned by this
// object.
CRepFigureElement* CRepLumTypeInfo::GetDiagram(int i) const {
    return i >= 0 && i < static_cast<int>(m_diagrams.size()) ? m_diagrams[i].get() : nullptr;
}

CRepFigureElement* CRepLumTypeInfo::GetPicture(int i) const {
    return i >= 0 && i < static_cast<int>(m_pictures.size()) ? m_pictures[i].get() : nullptr;
}

// Starts from empty lists. Types, pictures and diagrams must each gain one entry per accepted
// type, since Layout and BlockHeight use one index for all three.
void CRepLumTypeInfo::Prepare() {
    m_project = &m_context->GetProject();
    m_diagramType = m_project->GetRepLayout().GetDiagramType();
    m_allFactorsOne = 1;
    m_types.RemoveAll();
    m_diagrams.clear();
    m_pictures.clear();
    const CListLumType& types = m_project->GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        CLumType* type = types.GetAt(i);
        if (!m_project->IsLumTypeUsed(type))
            continue;
        // Being in use is not enough: the type needs a counted luminaire or a road scheme that
        // uses it.
        if (m_project->CountLumsOfType(type) <= 0 && !UsedByRoadScheme(*m_project, type))
            continue;
        m_types.Add(type);
        const CLumDat* data = type->GetLumDat();
        // A type without data gets a picture element too, with null and size 0, to keep the
        // indices in step.
        m_pictures.push_back(std::make_unique<CRepFigureElement>(
            data ? data->GetBlob() : nullptr,
            data ? static_cast<size_t>(data->GetBlobSize()) : 0u));
        m_diagrams.push_back(std::make_unique<CRepFigureElement>(*type, m_diagramType, *m_context));
        // One factor other than 1 in one listed type makes the factor lines appear in all blocks.
        if (type->GetFluxFactor1() != 1.0f || type->GetFluxFactor2() != 1.0f)
            m_allFactorsOne = 0;
    }
    m_included = m_types.GetCount() > 0 ? 1 : 0;
}

// Returns the height of the taller of label and value. When measuring, the page is left untouched
// and the elements are discarded on return; when placing, the page takes them over and its current
// height moves down.
int CRepLumTypeInfo::LabelLine(CDC* dc, bool place, CRepPage* page, const std::string& label,
                               std::unique_ptr<CRepTextElement> value, bool colon) {
    const int y = page->m_curY;
    const int left = page->m_leftLimit;
    // A missing or empty value leaves the label alone, without a colon, as for the heading above
    // the light output ratios.
    const bool withValue = value && !value->GetText().empty();
    auto labelElement =
        std::make_unique<CRepTextElement>(m_context, withValue && colon ? label + "\t: " : label);
    const CRepTabStop stop{kColonTab, kRepTabLeft};
    labelElement->SetTabStops(&stop, 1);
    labelElement->SetHAlign(0);
    labelElement->SetRect(CRect(left, y, kLabelRight, page->m_bottomLimit));
    int height = labelElement->CalcRect(dc, true).Height();
    if (withValue) {
        value->SetHAlign(0);
        // Keeps values clear of the diagram: with a right limit of 1900 they end at 1900 - 633 -
        // 100 = 1167, and the diagram starts at 1900 - 623 = 1277.
        const int right = page->m_rightLimit - page->m_rightLimit / 3 - 100;
        value->SetRect(CRect(colon ? left + kValueIndent : left, y, right, page->m_bottomLimit));
        height = std::max(height, value->CalcRect(dc, true).Height());
    }
    if (place) {
        page->AddElementNoClone(labelElement.release());
        if (withValue)
            page->AddElementNoClone(value.release());
        page->m_curY = y + height;
    }
    return height;
}

int CRepLumTypeInfo::LabelLine(CDC* dc, bool place, CRepPage* page, const std::string& label,
                               const std::string& value, bool colon) {
    // Long texts wrap, so a line's height can be that of several lines.
    auto element = std::make_unique<CRepTextElement>(m_context, value);
    element->SetWordWrap(true);
    return LabelLine(dc, place, page, label, std::move(element), colon);
}

int CRepLumTypeInfo::AddTypeHeading(CDC* dc, bool place, const CLumType& type, CRepPage* page) {
    // The name is passed as the value with an empty label and no colon, so it starts at the left
    // limit and still wraps before the diagram.
    return LabelLine(dc, place, page, "", type.FormatName(kNameLength + 1), false);
}

int CRepLumTypeInfo::AddDataLines(CDC* dc, bool place, bool allFactorsOne, const CLumType& type,
                                  CRepPage* page) {
    // While measuring, the page's current height stands still, so the position further down is
    // this start plus the total and not the current height.
    const int startY = page->m_curY;
    int total = 0;
    auto line = [&](const std::string& label, const std::string& value) {
        total += LabelLine(dc, place, page, label, value, true);
    };
    const CLumDat* data = type.GetLumDat();
    if (data) {
        const bool ratio = data->HasLightOutputRatio();
        const bool upward = data->HasUpwardLightOutputRatio();
        auto ratioText = [](float r) { return StringPrintf("%4.2f", static_cast<double>(r)); };
        // The heading line appears as soon as one of the two ratios exists.
        if (ratio || upward)
            line(m_context->Text(64), "");
        if (ratio)
            line(kIndent + m_context->Text(65), ratioText(data->GetDownwardLightOutputRatio()));
        if (upward)
            line(kIndent + m_context->Text(66), ratioText(data->GetUpwardLightOutputRatio()));
        if (ratio)
            line(kIndent + m_context->Text(67), ratioText(data->GetLightOutputRatio()));
        if (data->HasGearName())
            line(m_context->Text(136), data->GetGearName());
        // The unit texts follow the numbers as they are, never as formats.
        if (data->HasLampFlux())
            line(m_context->Text(63),
                 StringPrintf("%-5.0f ", static_cast<double>(data->GetLampFlux())) +
                     m_context->Text(137));
        if (data->HasPowerConsumption())
            line(m_context->Text(69),
                 StringPrintf("%-6.1f ", static_cast<double>(data->GetPowerConsumption())) +
                     m_context->Text(138));
        const CRepLayout& settings = m_context->GetProject().GetRepLayout();
        for (const auto& imax : kImaxLines) {
            if (!(settings.*imax.on)())
                continue;
            double plane = 0.0;
            // The angle goes in as radians, and the plane comes back in radians and is converted
            // for the text.
            const float intensity = data->GetMaxIntensity(imax.coneDeg * kRadPerDeg, 0.0, &plane);
            auto value = std::make_unique<CRepTextElement>(
                m_context, ImaxText(intensity, plane * kDegPerRad, m_context->Text(327),
                                    m_context->Text(329), m_context->Text(328)));
            // Lines the values up at their decimal points, so 95.5 and 1250.0 stand right under
            // each other. The tab stop is why the element is built here and not by the string
            // overload.
            const CRepTabStop stop{kImaxDecimalTab, kRepTabDecimal};
            value->SetTabStops(&stop, 1);
            total += LabelLine(dc, place, page, m_context->Text(imax.text), std::move(value), true);
        }
        if (data->HasMeasurementCode())
            line(m_context->Text(72), data->GetMeasurementCode());
    }
    // Outside the data check: a type without data shows its factors too.
    if (!allFactorsOne) {
        const bool reciprocal = m_context->GetSources().useReciprocalFactors;
        // The luminaire maintenance factor is the type's second factor, the
        // lamp maintenance factor its first.
        line(m_context->Text(reciprocal ? 165 : 163),
             FactorText(type.GetFluxFactor2(), reciprocal));
        line(m_context->Text(reciprocal ? 166 : 164),
             FactorText(type.GetFluxFactor1(), reciprocal));
    }
    // The order matters: data not from the database gets the first note even if modified;
    // unmodified database data gets none.
    const std::string note = !data                     ? std::string()
                             : !data->IsFromDatabase() ? m_context->Text(192)
                             : data->IsModified()      ? m_context->Text(193)
                                                       : std::string();
    if (!note.empty()) {
        // One blank line above the note.
        const int lh = SelectedLineHeight(dc);
        const int left = page->m_leftLimit;
        const int y = startY + total;
        m_sourceNote.SetText(note);
        m_sourceNote.SetHAlign(0);
        m_sourceNote.SetWordWrap(true);
        // Wraps at half the content width, which keeps the note on the left side of the block.
        m_sourceNote.SetRect(
            CRect(left, y, left + (page->m_rightLimit - left) / 2, page->m_bottomLimit));
        // Measured at its unshifted place, then moved down by the blank line; the total therefore
        // grows by that line plus the text height.
        CRect r = m_sourceNote.CalcRect(dc, true);
        r.OffsetRect(0, lh);
        m_sourceNote.SetRect(r);
        total += lh + r.Height();
        if (place) {
            // One note element serves all types and its text changes with each, so the page gets a
            // copy, unlike the figures, which are added themselves.
            page->AddElement(&m_sourceNote, true);
            page->m_curY = r.bottom;
        }
    }
    return total;
}

int CRepLumTypeInfo::PlacePicture(CDC*, bool place, CRect rect, CRepFigureElement& picture,
                                  CRepPage* page) {
    // Also set while measuring; Layout sets the rectangle again when it places the block. The
    // height returned is that of the given box, whatever the figure contains.
    picture.SetFigureRect(rect);
    if (place)
        page->AddElement(&picture, false);
    return rect.Height();
}

// Of the rectangle only the top counts; left and right come from the page. A diagram type other
// than the two handled gives 0 and places nothing.
int CRepLumTypeInfo::PlaceDiagram(CDC* dc, bool place, const CRect& rect,
                                  CRepFigureElement& diagram, CRepPage* page) {
    const int right = page->m_rightLimit;
    const int left = right - kDiagramWidth;
    const int t = rect.top;
    CRect box, measured;
    if (m_diagramType == kDiagramPolar) {
        box = CRect(left, t + kPolarTop, right, t + kPolarTop + kPolarHeight);
        measured = box;
    } else if (m_diagramType == kDiagramCartesian) {
        box = CRect(left, t + kCartesianTop, right, t + kCartesianBottom);
        // The height is measured with a box of 516, while the drawn box is 506 - 17 = 489 tall, so
        // the block reserves 27 more.
        measured = CRect(left, box.top, right, box.top + kCartesianHeight);
    } else {
        return 0;
    }
    const int height = diagram.GetHeight(dc, measured);
    if (place) {
        diagram.SetFigureRect(box);
        page->AddElement(&diagram, false);
    }
    return height;
}

// Must mirror the steps of Layout: a change in spacing there has to be repeated here, or blocks
// break at the wrong place.
int CRepLumTypeInfo::BlockHeight(CDC* dc, int i, CRepPage* page) {
    const CLumType& type = *m_types.GetAt(static_cast<int16_t>(i));
    const int lh = SelectedLineHeight(dc);
    const int third = (page->m_rightLimit - page->m_leftLimit) / 3;
    const int y = page->m_curY;
    const int heading = AddTypeHeading(dc, false, type, page);
    const int top = y + heading;
    const int picture = PlacePicture(dc, false,
                                     CRect(page->m_leftLimit, top + kPictureGap,
                                           page->m_rightLimit - third, top + kPictureLines * lh),
                                     *m_pictures[i], page);
    // At a line height of 40 the picture is 9 * 40 - 25 = 335 tall and takes 335 + 50 = 385 with
    // its gaps, just where Layout starts the data lines.
    const int left = heading + (picture > 0 ? picture + 2 * kPictureGap : kPictureGap) +
                     AddDataLines(dc, false, m_allFactorsOne != 0, type, page);
    // Counted from the block's top and not from below the heading, since the diagram stands beside
    // the heading.
    const int right = kDiagramGap + PlaceDiagram(dc, false, CRect(0, y + kDiagramGap, 0, 0),
                                                 *m_diagrams[i], page);
    return std::max(left, right);
}

CRepPage* CRepLumTypeInfo::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    const int lh = SelectedLineHeight(dc);
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    const int count = m_types.GetCount();
    for (int i = 0; i < count; ++i) {
        const CLumType& type = *m_types.GetAt(static_cast<int16_t>(i));
        // Worked out anew for each block, because the page may have changed.
        const int third = (page->m_rightLimit - page->m_leftLimit) / 3;
        // The block's top is kept for the diagram, as placing the heading moves the current
        // height.
        const int y0 = page->m_curY;
        AddTypeHeading(dc, true, type, page);
        const int y = page->m_curY;
        CRect box(page->m_leftLimit, y + kPictureGap, page->m_rightLimit - third,
                  y + kPictureLines * lh);
        const int picture = PlacePicture(dc, true, box, *m_pictures[i], page);
        page->m_curY =
            picture > 0 ? m_pictures[i]->GetFigureRect().bottom + kPictureGap : y + kPictureGap;
        AddDataLines(dc, true, m_allFactorsOne != 0, type, page);
        const int t = y0 + kDiagramGap;
        const int diagram = PlaceDiagram(dc, true, CRect(0, t, 0, 0), *m_diagrams[i], page);
        // The next block starts five lines below the longer of the two sides; at a line height of
        // 40 that is 200.
        page->m_curY = std::max(page->m_curY, t + diagram) + kBlockGapLines * lh;
        if (i + 1 < count) {
            // The next block goes on a new page when its heading and
            // diagram, or the picture and lines beside the diagram, would
            // not fit above the bottom limit.
            const int free = page->m_bottomLimit - page->m_curY - kBottomReserve;
            if (free < BlockHeight(dc, i + 1, page))
                page = m_context->NewPage();
        }
    }
    m_lastPage = page;
    return page;
}
