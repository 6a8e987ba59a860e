/*
 * Builds and lays out the report paragraph about a project's room. Prepare must run first, because
 * it fetches the project and room that the fill methods use without a test. Layout fills the text
 * sections, measures them and places them in two rows, then adds the luminance table, the glare
 * rating as a table or as a single title line, and the maintenance factor. The current page and
 * its m_curY carry the position from block to block, so a block that begins a new page passes that
 * page on to the next.
 */
#include "report/rep_room_summary.h"

#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"
#include "controls/message_format.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"
#include "report/rep_general_summary.h"

namespace {

constexpr int kSectionWidth = 750;
constexpr int kSectionGap = 200; // between sections side by side
constexpr int kRowGap = 25;      // between rows of sections

// Why a room UGR the room asks for was not computed ("%s" the luminaire
// type), after "not computed: ".
constexpr int kTextNoLuminousArea = 677;
constexpr int kTextMixedTypes = 678;
constexpr int kTextMixedHeights = 679;
constexpr int kTextNotUpright = 680;
constexpr int kTextAsymmetric = 681;
constexpr int kTextLowLuminaires = 682;
constexpr int kTextLowRoom = 683;
constexpr int kTextNoLuminaires = 684;

// Label at the left edge, decimal point of the number at 550, unit at 650. The stop count of 3
// given in AddValue belongs to this array.
const CRepTabStop kValueStops[] = {{0, kRepTabLeft}, {550, kRepTabDecimal}, {650, kRepTabLeft}};

// A line of the section directly under the lines before it.
void AddLine(CRepContext* context, CDC* dc, CRepTextSection& section, const std::string& text,
             const CRepTabStop* stops, int count) {
    // Top and bottom are both the section's current bottom, so lines stack in the order of the
    // calls.
    const int y = section.GetRect().bottom;
    section.AddTextInRect(context, dc, text, CRect(0, y, kSectionWidth, y), stops, count);
}

void AddHeading(CRepContext* context, CDC* dc, CRepTextSection& section, const std::string& text) {
    const int y = section.GetRect().bottom;
    section.AddTextLine(context, dc, text, CRect(0, y, kSectionWidth, y));
}

// "\t<label>\t<value>\t<unit>" lines.
void AddValue(CRepContext* context, CDC* dc, CRepTextSection& section, int label, double value) {
    // Each tab moves on to the next stop: 12.5 becomes "\t<label>\t12.50\t<unit>", with the point
    // of 12.50 at 550. Text 576 serves as the unit for every value printed this way.
    AddLine(context, dc, section,
            "\t" + context->Text(label) + StringPrintf("\t%5.2f\t", value) + context->Text(576),
            kValueStops, 3);
}

// A table cell with one tab stop at 110 for its value.
void SetTabbedValue(CRepTextElement* cell, const std::string& text, int kind) {
    const CRepTabStop stop{110, kind};
    cell->SetText(text);
    cell->SetTabbed(true);
    cell->SetTabStops(&stop, 1);
    cell->SetBorders(0);
}

} // namespace

// Both tables exist, empty, from construction on, so the getters have something to return before
// the first Layout.
CRepRoomSummary::CRepRoomSummary(const std::string& title, CRepChapter* chapter,
                                 CRepContext* context)
    : CRepParagraph(title, chapter, context),
      m_luminanceTable(std::make_unique<CRepTable>("", chapter, context)),
      m_glareTable(std::make_unique<CRepTable>("", chapter, context)) {}

CRepRoomSummary::~CRepRoomSummary() = default;

void CRepRoomSummary::Prepare() {
    m_project = &m_context->GetProject();
    m_room = m_project->GetRoom();
    // The project's flag and the pointer must both agree. Layout asks IsIncluded before it touches
    // m_room, which may be null here.
    m_included = m_project->HasRoom() && m_room ? 1 : 0;
}

void CRepRoomSummary::FillDimensionsSection(CDC* dc, CRepTextSection& section) {
    AddHeading(m_context, dc, section, m_context->Text(577));
    AddValue(m_context, dc, section, 578, m_room->GetWidth());
    AddValue(m_context, dc, section, 579, m_room->GetLength());
    AddValue(m_context, dc, section, 580, m_room->GetHeight());
    AddValue(m_context, dc, section, 581, m_room->GetWorkingPlaneHeight());
}

void CRepRoomSummary::FillReflectancesSection(CDC* dc, CRepTextSection& section) {
    const CRepTabStop headingStops[] = {{0, kRepTabLeft}, {550, kRepTabCentre}};
    // AddHeading takes no tab stops, so this heading is built by hand: it needs a second title
    // centred at 550, above the numbers.
    auto* heading =
        new CRepTextElement(m_context, "\t" + m_context->Text(582) + "\t" + m_context->Text(583));
    heading->SetFont(m_context->GetFont("Arial", 10.0f, 700));
    heading->SetBorders(kRepBorderBottom);
    heading->SetTabStops(headingStops, 2);
    const int y = section.GetRect().bottom;
    heading->SetRect(CRect(0, y, kSectionWidth, y));
    section.AddElement(heading, dc);
    const CRepTabStop stops[] = {{0, kRepTabLeft}, {550, kRepTabDecimal}};
    const int labels[] = {584, 585, 586, 587, 588, 589};
    // Read in pairs with labels: texts 584 to 588 go with surfaces 1 to 5, and text 589 with
    // surface 0, which is printed last. Changing one array alone would put values under the wrong
    // label.
    const int surfaces[] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i)
        AddLine(
            m_context, dc, section,
            "\t" + m_context->Text(labels[i]) +
                StringPrintf("\t%5.2f", static_cast<double>(m_room->GetReflectance(surfaces[i]))),
            stops, 2);
}

void CRepRoomSummary::FillPositionSection(CDC* dc, CRepTextSection& section) {
    AddHeading(m_context, dc, section, m_context->Text(590));
    AddValue(m_context, dc, section, 591, m_room->GetPosition().x);
    AddValue(m_context, dc, section, 592, m_room->GetPosition().y);
}

void CRepRoomSummary::FillZonesSection(CDC* dc, CRepTextSection& section) {
    AddHeading(m_context, dc, section, m_context->Text(593));
    // Sides 0 to 3 take the consecutive texts 594 to 597. Layout calls this method only when the
    // room's border zones are switched on.
    for (int side = 0; side < 4; ++side)
        AddValue(m_context, dc, section, 594 + side, m_room->GetZone(side));
}

void CRepRoomSummary::FillLuminanceTable() {
    // A fresh table on each call keeps a repeated Layout from adding the columns and rows twice.
    // It also destroys the former table, so a pointer taken earlier from GetLuminanceTable is no
    // longer valid.
    m_luminanceTable = std::make_unique<CRepTable>("", GetChapter(), m_context);
    CRepTable& table = *m_luminanceTable;
    table.SetShowHeading(false);
    table.AddColumn(m_context->Text(599), 500, 0);
    // Texts 600 to 605 head the six value columns and must follow the order of the surfaces array
    // below, with surface 0 last.
    for (int text = 600; text <= 605; ++text)
        table.AddColumn(m_context->Text(text), 200, 2);
    for (int c = 0; c < table.GetColumnCount(); ++c)
        table.GetColumn(c)->GetHeading()->SetBorders(kRepBorderBottom);
    const CListSwiMod& modes = m_project->GetSwiMods();
    table.m_included = modes.GetCount() > 0 ? 1 : 0;
    const int surfaces[] = {1, 2, 3, 4, 5, 0};
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiMod* mode = modes.GetAt(i);
        const CRoomResults* results = mode->GetRoomResults();
        // The null test comes first, as a mode may have no results. Such a mode keeps its row and
        // shows a dash for each surface.
        const bool valid = results && results->AreSurfaceValuesValid();
        // Cells are addressed by column, then row, and the modes start at row 1: mode 0 fills row
        // 1, mode 1 row 2.
        table.GetCell(0, i + 1)->SetText(mode->GetName());
        table.GetCell(0, i + 1)->SetBorders(0);
        // Column 0 holds the mode name, so surfaces[k] goes into column k + 1.
        for (int k = 0; k < 6; ++k)
            SetTabbedValue(table.GetCell(k + 1, i + 1),
                           valid ? StringPrintf("\t%.1f", static_cast<double>(
                                                              results->GetLuminance(surfaces[k])))
                                 : "\t-",
                           kRepTabDecimal);
    }
    // With a single mode there is nothing to tell apart, so the name column is hidden.
    table.SetColumnVisible(0, modes.GetCount() > 1);
}

bool HasRoomUGR(const CSwiMod* mode) {
    // A null mode counts as one without results. A valid result can still be negative, which means
    // the rating was refused; RoomUGRText relies on that difference to decide whether to look for
    // a reason.
    const CRoomResults* results = mode ? mode->GetRoomResults() : nullptr;
    return results && results->IsUGRValid() && results->GetUGR() >= 0.0f;
}

std::string RoomUGRText(CRepContext& context, const CRoom& room, const CSwiMod* mode) {
    // Printed without decimals: 21.6 gives "22".
    if (HasRoomUGR(mode))
        return StringPrintf("%.0f", static_cast<double>(mode->GetRoomResults()->GetUGR()));
    std::string text = context.Text(644);
    const CRoomResults* results = mode ? mode->GetRoomResults() : nullptr;
    // A rating not yet computed has no reason to give.
    if (!results || !results->IsUGRValid())
        return text;
    // Only a valid but negative rating gets this far. The mode cannot be null here, since its
    // results were just read through it.
    const RoomUGRCheck check = room.CheckRoomUGR(*mode);
    // Zero means no reason to print. None and Other leave it at zero, so the bare text 644 is
    // returned, which FillGlareTable recognises by comparison.
    int reason = 0;
    switch (check.refusal) {
    case RoomUGRRefusal::NoLuminousArea:
        reason = kTextNoLuminousArea;
        break;
    case RoomUGRRefusal::MixedTypes:
        reason = kTextMixedTypes;
        break;
    case RoomUGRRefusal::MixedHeights:
        reason = kTextMixedHeights;
        break;
    case RoomUGRRefusal::NotUpright:
        reason = kTextNotUpright;
        break;
    case RoomUGRRefusal::Asymmetric:
        reason = kTextAsymmetric;
        break;
    case RoomUGRRefusal::LowLuminaires:
        reason = kTextLowLuminaires;
        break;
    case RoomUGRRefusal::LowRoom:
        reason = kTextLowRoom;
        break;
    case RoomUGRRefusal::NoLuminaires:
        reason = kTextNoLuminaires;
        break;
    case RoomUGRRefusal::None:
    case RoomUGRRefusal::Other:
        break;
    }
    // The check may name no luminaire type; an empty string then takes the place of "%s".
    if (reason)
        text += ": " + FormatMessageText(context.Text(reason),
                                         {check.type ? check.type->GetName() : std::string()});
    return text;
}

void CRepRoomSummary::FillGlareTable() {
    m_glareTable = std::make_unique<CRepTable>("", GetChapter(), m_context);
    CRepTable& table = *m_glareTable;
    table.SetShowHeading(false);
    table.AddColumn(m_context->Text(631), 500, 0);
    table.AddColumn(m_context->Text(632), 200, 2);
    for (int c = 0; c < 2; ++c)
        table.GetColumn(c)->GetHeading()->SetBorders(kRepBorderBottom);
    const CListSwiMod& modes = m_project->GetSwiMods();
    // The flag only decides whether Layout prints the table. The rows below are filled in either
    // case.
    table.m_included = m_room->GetComputeUGR() && modes.GetCount() > 0 ? 1 : 0;
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiMod* mode = modes.GetAt(i);
        table.GetCell(0, i + 1)->SetText(mode->GetName());
        table.GetCell(0, i + 1)->SetBorders(0);
        // Three forms of cell: a rating aligned on its decimal point, the bare text 644 centred,
        // or that text with a reason. The second is told from the third by comparing with text
        // 644, so RoomUGRText must return it unaltered when it has no reason to add.
        if (HasRoomUGR(mode))
            SetTabbedValue(
                table.GetCell(1, i + 1),
                StringPrintf("\t%.0f", static_cast<double>(mode->GetRoomResults()->GetUGR())),
                kRepTabDecimal);
        else if (const std::string text = RoomUGRText(*m_context, *m_room, mode);
                 text == m_context->Text(644))
            SetTabbedValue(table.GetCell(1, i + 1), "\t" + text, kRepTabCentre);
        else // a reason: from the cell's left edge, clear of the names, on one line
            SetTabbedValue(table.GetCell(1, i + 1), text, kRepTabLeft);
    }
}

void CRepRoomSummary::Put(CDC* dc, CRepPage* page, CRepTextSection& section, int x, int y) {
    // MoveTo is given y before x, the reverse of this method's own parameters.
    section.MoveTo(y, x, dc);
    section.PutOnPage(page);
}

int CRepRoomSummary::PlaceTitle(CDC* dc, CRepPage* page, const std::string& text) {
    CRepTextElement title(m_context, text);
    title.SetFont(m_context->GetFont("Arial", 10.0f, 700));
    title.SetHAlign(0);
    title.SetWordWrap(true);
    // The rectangle offers all the room left on the page. CalcRect then gives the height the
    // wrapped text really takes, and its bottom becomes the caller's next m_curY.
    title.SetRect(CRect(page->m_leftLimit, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
    const CRect r = title.CalcRect(dc, true);
    // The title is a local that ends with this method, so the page has to keep a copy. The
    // maintenance factor in Layout is allocated instead and handed over without one.
    page->AddElement(&title, true);
    return r.bottom;
}

CRepPage* CRepRoomSummary::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    // Taken once and used for later pages too, which relies on them having the same side limits.
    const int left = page->m_leftLimit;
    const int width = page->m_rightLimit - page->m_leftLimit;
    // Places `second` beside `first` when the page is wide enough, else
    // below it (on a new page when it would run past the bottom limit:
    // the test is made at the y where it would actually go). Returns its y.
    auto besideOrBelow = [&](CRepTextSection& first, int y, CRepTextSection& second,
                             int* rowHeight) {
        if (width - first.GetWidth() >= second.GetWidth() + kRowGap) {
            Put(dc, page, second, left + first.GetWidth() + kSectionGap, y);
            *rowHeight = std::max(*rowHeight, second.GetHeight());
            return y;
        }
        int target = y + first.GetHeight() + kRowGap;
        if (page->m_bottomLimit - target < second.GetHeight()) {
            // The lambda captures page by reference, so Layout also continues on the new page.
            page = m_context->NewPage();
            target = page->m_curY;
        }
        Put(dc, page, second, left, target);
        *rowHeight = second.GetHeight();
        return target;
    };

    CRepTextSection dimensions, reflectances, position, zones;
    FillDimensionsSection(dc, dimensions);
    FillReflectancesSection(dc, reflectances);
    FillPositionSection(dc, position);
    const bool withZones = m_room->GetBorderZones() != 0;
    if (withZones)
        FillZonesSection(dc, zones);
    // All four sections get their width before the first fit test reads a width or height. An
    // unfilled zones section is included but never placed.
    for (CRepTextSection* section : {&dimensions, &reflectances, &position, &zones})
        section->SetWidth(kSectionWidth, dc);

    // The first section, too, starts a new page rather than run past the
    // bottom limit.
    if (page->m_bottomLimit - page->m_curY < dimensions.GetHeight())
        page = m_context->NewPage();
    const int y0 = page->m_curY;
    Put(dc, page, dimensions, left, y0);
    int rowHeight = dimensions.GetHeight();
    const int y1 = besideOrBelow(dimensions, y0, reflectances, &rowHeight);
    // The returned y and rowHeight together give the bottom of the row in both arrangements. With
    // y0 = 500 and heights 300 and 400, side by side gives 500 + 400 + 25 = 925; stacked, the
    // second section starts at 825 and y2 is 825 + 400 + 25 = 1250.
    int y2 = y1 + rowHeight + kRowGap;
    if (page->m_bottomLimit - y2 < position.GetHeight()) {
        page = m_context->NewPage();
        y2 = page->m_curY;
    }
    Put(dc, page, position, left, y2);
    int rowHeight2 = position.GetHeight();
    // When zones goes below, y2 and rowHeight2 both change to its values, so the line after this
    // one ends under the lower section.
    if (withZones)
        y2 = besideOrBelow(position, y2, zones, &rowHeight2);
    page->m_curY = y2 + rowHeight2 + kRowGap;

    // The fill has to come before the IsIncluded test, because it sets the flag on the new table.
    FillLuminanceTable();
    if (m_luminanceTable->IsIncluded()) {
        page->m_curY = PlaceTitle(dc, page, m_context->Text(598));
        page = m_luminanceTable->Layout(dc, page);
    }
    FillGlareTable();
    if (m_glareTable->IsIncluded()) {
        std::string title = m_context->Text(630);
        const CListSwiMod& modes = m_project->GetSwiMods();
        // A single mode needs no table: its rating or refusal is appended to the title, and only a
        // row gap follows. From two modes on, the table lists them by name.
        if (modes.GetCount() == 1)
            title += "  " + RoomUGRText(*m_context, *m_room, modes.GetAt(0));
        page->m_curY = PlaceTitle(dc, page, title);
        if (modes.GetCount() < 2)
            page->m_curY += kRowGap;
        else
            page = m_glareTable->Layout(dc, page);
    }

    // The same flag picks the label and is passed on with the value, so the two cannot disagree
    // about which form of the factor is shown.
    const bool reciprocal = m_context->GetSources().useReciprocalFactors;
    auto* factor = new CRepTextElement(
        m_context, MaintenanceFactorText(m_context->Text(reciprocal ? 606 : 607),
                                         m_project->GetProjOpt().maintenanceFactor, reciprocal));
    factor->SetHAlign(0);
    factor->SetWordWrap(true);
    factor->SetRect(CRect(left, page->m_curY, page->m_rightLimit, page->m_bottomLimit));
    // Measured before the element is given to the page; its bottom is where the next paragraph may
    // start.
    const CRect r = factor->CalcRect(dc, true);
    page->AddElementNoClone(factor);
    page->m_curY = r.bottom;
    // Recorded last, after every step that can change the page.
    m_lastPage = page;
    return page;
}
