/*
 * Builds the legend that explains the codes and numbers of the installation data, in three tables.
 * Prepare fills them and decides what is included, and Layout prints the included ones, so Prepare
 * has to run first and the switches for road luminaires and maintenance factors must be set before
 * it. The types table is the gate: without a listed type the paragraph is left out and the other
 * two tables are not filled. The free functions turn optional callbacks of the report's sources
 * into codes and numbers, and place a text across the page.
 */
#include "report/rep_installation_legend.h"

#include <set>

#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "model/luminaire.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "report/rep_context.h"
#include "report/rep_general_summary.h"
#include "report/rep_lum_types.h"

namespace {

// Gap above each table's title.
constexpr int kGap = 50;
// Columns of the types table; the luminaire maintenance factor is a type's
// second factor, the lamp maintenance factor its first.
constexpr int kColLuminaireFactor = 6;
constexpr int kColLampFactor = 7;

} // namespace

std::string LumTypeCodeText(const CRepSources& sources, const CLumType* type) {
    return sources.lumTypeCode ? std::string(1, sources.lumTypeCode(type)) : std::string();
}

int ArrNumber(const CRepSources& sources, const CArr* arr) {
    return sources.arrNumber ? sources.arrNumber(arr) : 0;
}

int SwiModNumber(const CRepSources& sources, const CSwiMod* mode) {
    return sources.swiModNumber ? sources.swiModNumber(mode) : 0;
}

int PlaceTextAcross(CDC* dc, CRepPage* page, CRepContext* context, const std::string& text, int y) {
    CRepTextElement element(context, text);
    element.SetRect(CRect(page->m_leftLimit, y, page->m_rightLimit, page->m_bottomLimit));
    element.SetHAlign(0);
    element.SetWordWrap(true);
    const int bottom = element.CalcRect(dc, true).bottom;
    // The element lives only in this function, so the page has to take a copy; a pointer to it
    // would dangle after the return.
    page->AddElement(&element, true);
    return bottom;
}

CRepInstallationDataLegend::CRepInstallationDataLegend(const std::string& title,
                                                       CRepChapter* chapter, CRepContext* context)
    : CRepParagraph(title, chapter, context),
      m_typesTable(std::make_unique<CRepTable>(context->Text(226), chapter, context)),
      m_modesTable(std::make_unique<CRepTable>(context->Text(232), chapter, context)),
      m_arrsTable(std::make_unique<CRepTable>(context->Text(235), chapter, context)) {
    // The position in this list is the column number that FillTypesTable and the two kCol
    // constants use, so an inserted column shifts them. Text 0 marks the narrow blank spacer,
    // column 2. The widths add up to 2070, or 1570 without the two factor columns.
    const struct {
        int text, width, alignment;
    } types[] = {{227, 150, 0}, {228, 100, 1}, {0, 20, 1},    {229, 600, 0},
                 {230, 500, 0}, {231, 200, 1}, {285, 250, 1}, {286, 250, 1}};
    for (const auto& c : types)
        m_typesTable->AddColumn(c.text ? context->Text(c.text) : " ", c.width, c.alignment);
    m_modesTable->AddColumn(context->Text(233), 150, 0);
    m_modesTable->AddColumn(context->Text(234), 600, 0);
    m_arrsTable->AddColumn(context->Text(236), 150, 0);
    m_arrsTable->AddColumn(context->Text(237), 600, 0);
    for (CRepTable* table : {m_typesTable.get(), m_modesTable.get(), m_arrsTable.get()})
        table->SetShowHeading(false);
}

CRepInstallationDataLegend::~CRepInstallationDataLegend() = default;

bool CRepInstallationDataLegend::FillTypesTable() {
    const CProjData& project = m_context->GetProject();
    const CRepSources& sources = m_context->GetSources();
    CRepTable& table = *m_typesTable;
    // The types of the luminaires shown, from the last luminaire to the
    // first, listed in the project's type order.
    std::set<const CLumType*> shown;
    const CListLum& lums = project.GetLums();
    for (int i = lums.GetCount() - 1; i >= 0; --i) {
        const CLum& lum = *lums.GetAt(static_cast<int16_t>(i));
        if (lum.GetQuantity() > 0 && (m_includeRoadLums || !lum.IsRoadGenerated()) &&
            project.IsLumTypeUsed(lum.GetLumType()))
            shown.insert(lum.GetLumType());
    }
    const bool reciprocal = sources.useReciprocalFactors;
    bool allOnes = true;
    // Row 0 holds the column headings, so row - 1 is the number of types listed so far.
    int row = 1;
    const CListLumType& types = project.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        const CLumType* type = types.GetAt(i);
        if (!shown.count(type))
            continue;
        const CLumDat* dat = type->GetLumDat();
        // -1 means that no lamp count is known, either because the type has no data or because the
        // data gives no count.
        const int lamps = dat && dat->HasNrOfLamps() ? dat->GetNrOfLamps() : -1;
        table.GetCell(0, row)->SetText(LumTypeCodeText(sources, type));
        table.GetCell(1, row)->SetFigure(project.CountLumsOfType(type), "%.0f");
        table.GetCell(2, row)->SetText(" ");
        table.GetCell(3, row)->SetText(dat ? dat->GetDescription() : "");
        table.GetCell(4, row)->SetText(LampCountText(lamps, dat ? dat->GetLampName() : ""));
        SetLampFluxCell(table.GetCell(5, row), lamps, dat);
        if (m_showMaintenanceFactors) {
            table.GetCell(kColLuminaireFactor, row)
                ->SetText(FactorText(type->GetFluxFactor2(), reciprocal));
            table.GetCell(kColLampFactor, row)
                ->SetText(FactorText(type->GetFluxFactor1(), reciprocal));
            // The comparison is with exactly 1.0: a single type with a factor of 0.8 keeps both
            // columns for the whole table.
            allOnes = allOnes && type->GetFluxFactor1() == 1.0f && type->GetFluxFactor2() == 1.0f;
        }
        ++row;
    }
    // Without factors to show, the table keeps its single heading row. The result tells Prepare
    // whether a type was listed.
    if (row == 1 || !m_showMaintenanceFactors || allOnes) {
        table.SetColumnVisible(kColLuminaireFactor, false);
        table.SetColumnVisible(kColLampFactor, false);
        return row > 1;
    }
    // The second heading row goes in after the data, because it pushes the old headings to row 1
    // and the first type to row 2. The plain columns join rows 0 and 1 into one heading; the
    // factor columns keep their own headings in row 1 under a shared one in row 0.
    table.InsertRow(0);
    const struct {
        int column, text, alignment;
    } joined[] = {{0, 227, 0}, {1, 228, 1}, {3, 229, 0}, {4, 230, 0}, {5, 231, 1}};
    for (const auto& j : joined)
        CRepTable::SetJoinedHeading(table.JoinCells(j.column, j.column, 0, 1),
                                    m_context->Text(j.text), j.alignment, false);
    CRepTable::SetJoinedHeading(table.JoinCells(kColLuminaireFactor, kColLampFactor, 0, 0),
                                m_context->Text(reciprocal ? 126 : 71), 2, true);
    return true;
}

void CRepInstallationDataLegend::FillModesTable() {
    const CListSwiMod& modes = m_context->GetProject().GetSwiMods();
    // With a single mode there is nothing to tell apart, so the table is left as it was.
    if (modes.GetCount() < 2)
        return;
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiMod* mode = modes.GetAt(i);
        m_modesTable->GetCell(0, i + 1)->Format("%i", SwiModNumber(m_context->GetSources(), mode));
        m_modesTable->GetCell(1, i + 1)->SetText(mode->GetName());
    }
    m_modesTable->m_included = 1;
}

void CRepInstallationDataLegend::FillArrsTable() {
    const CProjData& project = m_context->GetProject();
    const CListArr& arrs = project.GetArrs();
    if (arrs.GetCount() < 1 || !m_context->GetSettings().GetSortByArrangement())
        return;
    CRepTable& table = *m_arrsTable;
    int row = 1;
    const CListLum& lums = project.GetLums();
    // One luminaire without an arrangement is enough for the row numbered 0, which stands for all
    // individual ones; the break keeps that row single.
    for (int16_t i = 0; i < lums.GetCount(); ++i)
        if (!lums.GetAt(i)->GetArrangement()) {
            table.GetCell(0, row)->Format("%i", 0);
            table.GetCell(1, row)->SetText(m_context->Text(302));
            ++row;
            break;
        }
    for (int16_t i = 0; i < arrs.GetCount(); ++i) {
        const CArr* arr = arrs.GetAt(i);
        if (!m_includeRoadLums && arr->IsRoadGenerated())
            continue;
        table.GetCell(0, row)->Format("%i", ArrNumber(m_context->GetSources(), arr));
        table.GetCell(1, row)->SetText(arr->GetName());
        ++row;
    }
    // If the arrangements are all skipped as road-generated and no individual luminaire exists,
    // row is still 1 and the table is left out.
    table.m_included = row > 1 ? 1 : 0;
}

void CRepInstallationDataLegend::Prepare() {
    // Cleared first, so that the early return leaves the paragraph out even if an earlier Prepare
    // had included it.
    m_included = 0;
    if (!FillTypesTable())
        return;
    m_typesTable->m_included = 1;
    m_included = 1;
    FillModesTable();
    FillArrsTable();
}

CRepPage* CRepInstallationDataLegend::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    // Arrangements are printed before modes, unlike the filling order. A table may end on another
    // page, so its result replaces page and the next title is placed from that page's m_curY.
    for (CRepTable* table : {m_typesTable.get(), m_arrsTable.get(), m_modesTable.get()}) {
        if (!table->IsIncluded())
            continue;
        // The table starts right at the title's bottom: from m_curY 400 the title begins at 450
        // and, if it is 40 high, the table at 490.
        page->m_curY = PlaceTextAcross(dc, page, m_context, table->GetTitle(), page->m_curY + kGap);
        page = table->Layout(dc, page);
    }
    m_lastPage = page;
    return page;
}
