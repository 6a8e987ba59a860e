/*
 * Lays out a figure of the project in 2D or 3D, together with the name of the chosen switching
 * mode, a strip of room dimensions and a luminaire legend. Prepare copies what is needed from the
 * project and its options into members, and Layout relies on them, so Prepare has to run first.
 * Layout works from the bottom of the page upwards: strip and legend are placed against the bottom
 * limit, and the figure gets the height left between the current y and them.
 */
#include "report/rep_proj_overview.h"

#include <algorithm>

#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/luminaire.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"
#include "report/rep_lum_legend.h"

namespace {

// Room strip column widths: width, length, height, working plane.
constexpr int kStripColumns[] = {250, 250, 250, 500};
// Space between the legend and the figure above it.
constexpr int kLegendGap = 100;

// Measures the font selected in the device context at the time of the call, including the leading
// between lines.
int LineHeight(CDC* dc) {
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

} // namespace

CRepProjOverview::CRepProjOverview(const std::string& title, CRepChapter* chapter,
                                   CRepContext* context)
    : CRepFigure(title, chapter, context), m_lengthLabel(context, context->Text(618)),
      m_lengthValue(context, ""), m_widthLabel(context, context->Text(619)),
      m_widthValue(context, ""), m_heightLabel(context, context->Text(620)),
      m_heightValue(context, ""), m_planeLabel(context, context->Text(621)),
      m_planeValue(context, "") {
    // The values stay empty here; Prepare fills them when the project has a room, and Layout
    // places the strip only under the same condition.
    for (CRepTextElement* e : {&m_lengthLabel, &m_lengthValue, &m_widthLabel, &m_widthValue,
                               &m_heightLabel, &m_heightValue, &m_planeLabel, &m_planeValue}) {
        e->SetHAlign(2);
        e->SetBorders(0);
    }
}

CRepProjOverview::~CRepProjOverview() = default;

void CRepProjOverview::Prepare() {
    CRepFigure::Prepare();
    const CProjData& project = m_context->GetProject();
    const CProjOpt& options = project.GetProjOpt();

    // Cleared first so that preparing again does not list the modes twice.
    m_shownModes.clear();
    // A chosen mode stands alone; without one, every mode of the project counts towards the
    // legend.
    if (options.shownSwiMod) {
        m_shownModes.push_back(options.shownSwiMod);
    } else {
        const CListSwiMod& modes = project.GetSwiMods();
        for (int16_t i = 0; i < modes.GetCount(); ++i)
            m_shownModes.push_back(modes.GetAt(i));
    }

    if (project.HasRoom()) {
        const CRoom& room = *project.GetRoom();
        const std::string unit = m_context->Text(622);
        // The format pads to five characters, so 4.5 becomes " 4.50" and 12.5 becomes "12.50".
        m_lengthValue.Format("%5.2f", room.GetLength());
        m_lengthValue.AppendText(unit);
        m_widthValue.Format("%5.2f", room.GetWidth());
        m_widthValue.AppendText(unit);
        m_heightValue.Format("%5.2f", room.GetHeight());
        m_heightValue.AppendText(unit);
        m_planeValue.Format("%5.2f", room.GetWorkingPlaneHeight());
        m_planeValue.AppendText(unit);
    }

    // Any content other than 3D, and a missing element too, takes the 2D settings.
    const bool threeD = m_element && m_element->GetContent() == kFigureContent3D;
    const CCalcPresSettings& view = threeD ? options.view3D : options.view2D;
    m_aimingArrows = view.aimingArrows;
    m_lumCodes = view.luminaireCodes;
    m_legend = view.luminaireLegend;

    m_usedTypes = UsedLumTypes(project);
    m_included = 1;
}

// Puts the mode's name in the heading's row, flush with the right limit. It takes up no height of
// its own, as m_curY stays unchanged.
CRepPage* CRepProjOverview::AddSwitchingModeLine(CDC* dc, CRepPage* page, const CSwiMod& mode) {
    CRepTextElement line(m_context, mode.GetName());
    line.SetFont(m_context->GetFont("Arial", 12.0f, FW_NORMAL));
    line.SetHAlign(1);
    line.SetWordWrap(false);
    CRect rect = GetHeading().GetRect();
    const int right = page->m_rightLimit;
    rect.left = right / 2;
    rect.right = right;
    line.SetRect(rect);
    rect = line.CalcRect(dc, true);
    // The measured text is shifted right as a whole: with a limit of 2000 and text from 1000 to
    // 1400, it moves by 600 to end at 2000.
    rect.OffsetRect(right - rect.right, 0);
    line.SetRect(rect);
    // The line is a local object, so the page needs a copy that outlives this call.
    page->AddElement(&line, true);
    return page;
}

// Two rows ending at bottom, labels above values, both as high as the width label's text. Labels,
// values and kStripColumns share one index, so their orders must match. From a left limit of 100
// the columns start at 100, 350, 600 and 850.
void CRepProjOverview::LayoutRoomStrip(CDC* dc, CRepPage* page, int bottom) {
    const int h = m_widthLabel.GetTextExtent(dc, false).cy;
    CRepTextElement* labels[] = {&m_widthLabel, &m_lengthLabel, &m_heightLabel, &m_planeLabel};
    CRepTextElement* values[] = {&m_widthValue, &m_lengthValue, &m_heightValue, &m_planeValue};
    int x = page->m_leftLimit;
    for (int i = 0; i < 4; ++i) {
        labels[i]->SetRect(CRect(x, bottom - 2 * h, x + kStripColumns[i], bottom - h));
        values[i]->SetRect(CRect(x, bottom - h, x + kStripColumns[i], bottom));
        // The paragraph keeps them: the page shows them without owning them.
        page->AddElement(labels[i], false);
        page->AddElement(values[i], false);
        x += kStripColumns[i];
    }
}

// Returns the y above which the figure must stay, before the gap is taken off. With bottom 2900
// and a line height of 50 the legend starts at 2600, and Layout then ends the figure at 2500.
int CRepProjOverview::LayoutLegend(CDC* dc, CRepPage* page, int bottom, int lineHeight) {
    const std::vector<const CLumType*> met = LumLegendTypes(m_shownModes);
    // Too many types for the legend: a single note takes its place, and the page owns it.
    if (met.size() > static_cast<size_t>(kMaxLumLegendEntries)) {
        auto* note = new CRepTextElement(m_context, m_context->Text(323));
        note->SetRect(CRect(page->m_leftLimit + kLumLegendIndent, bottom - 4 * lineHeight,
                            page->m_rightLimit, bottom - 3 * lineHeight));
        note->CalcRect(dc, true);
        page->AddElementNoClone(note);
        return bottom - 2 * lineHeight;
    }
    const int top = bottom - 6 * lineHeight;
    PlaceLumLegend(dc, page, m_context, LumLegendEntries(met, m_usedTypes), top,
                   m_aimingArrows != 0, m_lumCodes != 0);
    return top;
}

CRepPage* CRepProjOverview::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    // The page returned replaces the one passed in, so all limits below are read from it.
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    const CProjData& project = m_context->GetProject();
    const CSwiMod* selected = project.GetProjOpt().shownSwiMod;
    // The name is shown only when a mode was chosen from several.
    if (selected && project.GetSwiMods().GetCount() > 1)
        page = AddSwitchingModeLine(dc, page, *selected);

    // Read before the legend lowers the limit, so strip and legend are both measured from the same
    // line.
    const int bottom = page->m_bottomLimit;
    if (project.HasRoom())
        LayoutRoomStrip(dc, page, bottom);
    const int lineHeight = LineHeight(dc);
    // Without a legend the figure and its scale block keep clear of the
    // room strip.
    int figureBottom = bottom - 2 * lineHeight;
    if (m_legend) {
        // The lowered limit stays on the page, so whatever is laid out there later also ends above
        // the legend.
        page->m_bottomLimit = LayoutLegend(dc, page, bottom, lineHeight) - kLegendGap;
        figureBottom = page->m_bottomLimit;
    }
    CRect rect(page->m_leftLimit, page->m_curY, page->m_rightLimit, figureBottom);
    m_element->SetRect(rect);
    m_element->SetFigureRect(rect);
    // The preset acts as a lower bound: a larger scale already set on the element is kept.
    m_element->SetScale(std::max(m_element->GetScale(), m_presetScale));
    return CRepFigure::Layout(dc, page);
}
