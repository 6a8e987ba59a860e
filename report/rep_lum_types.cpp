/*
 * Builds a report paragraph of up to three tables: the luminaire types in use, their numbers per
 * switching mode, and their numbers per arrangement, with a line for the total power and one for
 * the maintenance factor. Prepare must run before Layout: it picks the types once and passes the
 * same list to the filling methods, so a type keeps its place in all the tables. A table that gets
 * no content is never marked as included, and Layout passes over it. Layout puts texts and tables
 * down the page in a fixed order and hands back the page it ended on.
 */
#include "report/rep_lum_types.h"

#include "calc/switching_mode.h"
#include "model/arrangement.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"
#include "report/rep_general_summary.h"
#include "report/rep_page.h"
#include "road/road_scheme.h"

namespace {

// Type columns beyond this many get a second, blank joined heading.
constexpr int kTypesPerHeading = 8;

// A power column's cell: the power in kW, fitted to the column, or " - "
// when it is not known.
void SetPowerCell(CRepTextElement* cell, bool known, double watts) {
    // Power comes in watts: 250 is passed on as 0.25 and formatted with two decimals. An unknown
    // power must not reach SetFigure, or its placeholder value would print as a real one.
    if (known)
        cell->SetFigure(watts * 0.001, "%5.2f");
    else
        cell->SetText(" - ");
}

} // namespace

// Only a negative count becomes "-"; a count of 0 prints as it is. So -1 with "X" gives "- * X",
// and 2 with "X" gives "2 * X".
std::string LampCountText(int lamps, const std::string& text) {
    const std::string count = lamps < 0 ? "-" : StringPrintf("%i", lamps);
    return count + " * " + text;
}

// The count goes in as the figure's prefix, so the flux alone is treated as a number: 2 lamps of
// 12000 give the prefix "2 * " and the figure 12000. A data set without a flux gives "2 * -", no
// data set gives "2 * ".
void SetLampFluxCell(CRepTextElement* cell, int lamps, const CLumDat* data) {
    // A flux not given (-1) prints "-", as a lamp count not given does.
    if (data && data->HasLampFlux())
        cell->SetFigure(data->GetLampFlux(), "%5.0f", LampCountText(lamps, ""));
    else
        cell->SetText(LampCountText(lamps, data ? "-" : ""));
}

// Types are compared by address, so the pointer must come from the same project; a copy with equal
// data does not match.
bool UsedByRoadScheme(const CProjData& project, const CLumType* type) {
    const CListRoadScheme& schemes = project.GetRoadSchemes();
    for (int16_t s = 0; s < schemes.GetCount(); ++s)
        if (schemes.GetAt(s)->GetLumType() == type)
            return true;
    return false;
}

CRepLumTypes::CRepLumTypes(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepParagraph(title, chapter, context),
      m_totalPower(std::make_unique<CRepTextElement>(context, "")),
      m_factor(std::make_unique<CRepTextElement>(context, "")),
      m_typesTable(std::make_unique<CRepTable>(context->Text(38), chapter, context)),
      m_modeTable(std::make_unique<CRepTable>(context->Text(293), chapter, context)),
      m_arrTable(std::make_unique<CRepTable>(context->Text(294), chapter, context)) {
    // A text number of 0 stands for a column without a title, here the narrow spacer between the
    // count and the description. The column order is fixed by FillTypesTable, which addresses
    // cells by these indices.
    const struct {
        int text, width, alignment;
    } columns[] = {{287, 180, 0}, {288, 100, 1}, {0, 20, 0},    {289, 600, 0}, {290, 470, 0},
                   {291, 180, 1}, {292, 200, 1}, {285, 250, 1}, {286, 250, 1}};
    for (const auto& c : columns)
        m_typesTable->AddColumn(c.text ? context->Text(c.text) : "", c.width, c.alignment);
    // Both count tables start with just a name column and a power column. AddTypeColumns later
    // pushes the type columns in between, once the number of types is known.
    for (CRepTable* table : {m_modeTable.get(), m_arrTable.get()}) {
        table->AddColumn("", 450, 0);
        table->AddColumn("", 450, 1);
    }
    for (CRepTable* table : {m_typesTable.get(), m_modeTable.get(), m_arrTable.get()})
        table->SetShowHeading(false);
}

CRepLumTypes::~CRepLumTypes() = default;

// The flag is kept as well as applied, since FillTypesTable reads it again while filling.
void CRepLumTypes::SetShowCount(int on) {
    m_showCount = on;
    m_typesTable->SetColumnVisible(1, on != 0);
}

// Keeps the project's order, which gives the rows of the types table and the type columns of the
// other two. The pointers are borrowed from the project. A used type is still left out when no
// luminaire counts for it, or, with m_roadSchemeTypesOnly set, when no road scheme lights with it.
std::vector<const CLumType*> CRepLumTypes::ListedTypes() const {
    const CProjData& project = m_context->GetProject();
    std::vector<const CLumType*> listed;
    const CListLumType& types = project.GetLumTypes();
    for (int16_t i = 0; i < types.GetCount(); ++i) {
        const CLumType* type = types.GetAt(i);
        if (!project.IsLumTypeUsed(type))
            continue;
        bool counts = false;
        if (m_roadSchemeTypesOnly) {
            counts = UsedByRoadScheme(project, type);
        } else {
            counts = project.CountLumsOfType(type) != 0;
        }
        if (counts)
            listed.push_back(type);
    }
    return listed;
}

// Writes the type rows first and decides on the heading afterwards, because only the finished loop
// knows whether the two factor columns are needed.
void CRepLumTypes::FillTypesTable(const std::vector<const CLumType*>& types) {
    const CRepSources& sources = m_context->GetSources();
    const CProjData& project = m_context->GetProject();
    const bool reciprocal = sources.useReciprocalFactors;
    CRepTable& table = *m_typesTable;
    bool allOnes = true;
    int row = 1;
    for (const CLumType* type : types) {
        const CLumDat* dat = type->GetLumDat();
        // -1 marks a lamp count that is not given, for a missing data set too; LampCountText turns
        // it into "-".
        const int lamps = dat && dat->HasNrOfLamps() ? dat->GetNrOfLamps() : -1;
        table.GetCell(0, row)->SetText(
            sources.lumTypeCode ? std::string(1, sources.lumTypeCode(type)) : "");
        table.GetCell(1, row)->SetFigure(project.CountLumsOfType(type), "%.0f");
        table.GetCell(2, row)->SetText(" ");
        table.GetCell(3, row)->SetText(dat ? dat->GetDescription() : "");
        table.GetCell(4, row)->SetText(LampCountText(lamps, dat ? dat->GetLampName() : ""));
        if (dat && dat->HasPowerConsumption())
            table.GetCell(5, row)->SetFigure(dat->GetPowerConsumption(), "%6.1f");
        else
            table.GetCell(5, row)->SetText(" - ");
        SetLampFluxCell(table.GetCell(6, row), lamps, dat);
        // A type keeps its lamp maintenance factor first and its luminaire
        // maintenance factor second; the table shows the luminaire's first.
        table.GetCell(7, row)->SetText(FactorText(type->GetFluxFactor2(), reciprocal));
        table.GetCell(8, row)->SetText(FactorText(type->GetFluxFactor1(), reciprocal));
        // An exact comparison: a single factor of 0.99 in one type is enough to keep both factor
        // columns for the whole table.
        allOnes = allOnes && type->GetFluxFactor1() == 1.0f && type->GetFluxFactor2() == 1.0f;
        ++row;
    }
    if (!m_showCount)
        table.SetColumnVisible(1, false);
    // Without types the table stays out of the report, as m_included is set only below this point.
    if (types.empty())
        return;
    table.m_included = 1;
    // With nothing but ones the factor columns are hidden, and the table keeps its single heading
    // row, so the two-row heading below is not built.
    if (allOnes) {
        table.SetColumnVisible(7, false);
        table.SetColumnVisible(8, false);
        return;
    }
    // The new row 0 moves the type rows from row 1 on to row 2 on. Rows 0 and 1 then form the
    // heading: single columns are joined over both rows, while columns 7 and 8 share one title in
    // row 0 and keep their own in row 1.
    table.InsertRow(0);
    const struct {
        int column, text, alignment;
    } joined[] = {{0, 287, 0}, {1, 288, 1}, {3, 289, 0}, {4, 290, 0}, {5, 291, 1}, {6, 292, 1}};
    for (const auto& j : joined)
        CRepTable::SetJoinedHeading(table.JoinCells(j.column, j.column, 0, 1),
                                    m_context->Text(j.text), j.alignment, false);
    CRepTable::SetJoinedHeading(table.JoinCells(7, 8, 0, 0), m_context->Text(reciprocal ? 126 : 71),
                                2, true);
    table.GetCell(7, 1)->SetText(m_context->Text(285));
    table.GetCell(8, 1)->SetText(m_context->Text(286));
}

// Needs at least one type, which Prepare ensures; with none the joined heading would run from
// column 1 back to 0. With 3 types the name stays in column 0, the types take 1 to 3 and the power
// column moves from 1 to 4.
void CRepLumTypes::AddTypeColumns(CRepTable& table, const std::vector<const CLumType*>& types,
                                  int nameText) {
    const CRepSources& sources = m_context->GetSources();
    const int n = static_cast<int>(types.size());
    for (int j = 0; j < n; ++j)
        table.InsertColumn(j + 1,
                           sources.lumTypeCode ? std::string(1, sources.lumTypeCode(types[j])) : "",
                           150, 1);
    table.InsertRow(0);
    CRepTable::SetJoinedHeading(table.JoinCells(0, 0, 0, 1), m_context->Text(nameText), 0, false);
    CRepTable::SetJoinedHeading(table.JoinCells(1, std::min(n, kTypesPerHeading), 0, 0),
                                m_context->Text(299), 2, true);
    // With 10 types the titled heading spans columns 1 to 8 and the blank one columns 9 and 10.
    if (n > kTypesPerHeading)
        CRepTable::SetJoinedHeading(table.JoinCells(kTypesPerHeading + 1, n, 0, 0), " ", 2, true);
    CRepTable::SetJoinedHeading(table.JoinCells(n + 1, n + 1, 0, 1), m_context->Text(300), 1,
                                false);
}

// A project with fewer than two switching modes gets no mode table, whatever the flag says.
void CRepLumTypes::FillModeTable(const std::vector<const CLumType*>& types) {
    const CProjData& project = m_context->GetProject();
    const CListSwiMod& modes = project.GetSwiMods();
    if (!m_showModeTable || modes.GetCount() < 2)
        return;
    CRepTable& table = *m_modeTable;
    const int n = static_cast<int>(types.size());
    for (int16_t i = 0; i < modes.GetCount(); ++i) {
        const CSwiMod& mode = *modes.GetAt(i);
        // Rows 0 and 1 are the two heading rows made by AddTypeColumns, so the first mode goes
        // into row 2.
        const int row = i + 2;
        table.GetCell(0, row)->SetText(mode.GetName());
        for (int j = 0; j < n; ++j)
            table.GetCell(j + 1, row)
                ->SetFigure(project.CountLumsOfTypeInSwiMod(types[j], mode), "%.0f");
        SetPowerCell(table.GetCell(n + 1, row), mode.IsPowerKnown(), mode.GetTotalPower());
    }
    table.m_included = 1;
}

void CRepLumTypes::FillArrTable(const std::vector<const CLumType*>& types) {
    const CProjData& project = m_context->GetProject();
    const CListArr& arrs = project.GetArrs();
    if (!m_showArrTable || arrs.GetCount() < 1)
        return;
    // Sorted by name, byte by byte; equal names keep their project order.
    std::vector<const CArr*> sorted;
    for (int16_t i = 0; i < arrs.GetCount(); ++i) {
        const CArr* arr = arrs.GetAt(i);
        auto at = sorted.begin();
        // Going past equal names too is what keeps the order stable: B, A, B comes out as A, first
        // B, second B.
        while (at != sorted.end() && (*at)->GetName().compare(arr->GetName()) <= 0)
            ++at;
        sorted.insert(at, arr);
    }
    CRepTable& table = *m_arrTable;
    const int n = static_cast<int>(types.size());
    int row = 2;
    for (const CArr* arr : sorted) {
        table.GetCell(0, row)->SetText(arr->GetName());
        for (int j = 0; j < n; ++j)
            table.GetCell(j + 1, row)
                ->SetFigure(project.CountLumsOfTypeInArr(types[j], arr), "%.0f");
        SetPowerCell(table.GetCell(n + 1, row), project.IsArrPowerKnown(arr) != 0,
                     project.GetArrPower(arr));
        ++row;
    }
    // Luminaires outside the arrangements are summed over the listed types only and get one
    // closing row, after the last arrangement: with two arrangements in rows 2 and 3 it is row 4.
    // A null arrangement asks the project for their power. Without an arrangement the method has
    // already returned, so they alone make no table.
    int32_t individual = 0;
    for (const CLumType* type : types)
        individual += project.CountIndividualLumsOfType(type);
    if (individual > 0) {
        table.GetCell(0, row)->SetText(m_context->Text(302));
        for (int j = 0; j < n; ++j)
            table.GetCell(j + 1, row)
                ->SetFigure(project.CountIndividualLumsOfType(types[j]), "%.0f");
        SetPowerCell(table.GetCell(n + 1, row), project.IsArrPowerKnown(nullptr) != 0,
                     project.GetArrPower(nullptr));
    }
    table.m_included = 1;
}

// Clears m_included first, so an early return for an empty type list leaves the whole paragraph
// out.
void CRepLumTypes::Prepare() {
    m_included = 0;
    const std::vector<const CLumType*> types = ListedTypes();
    FillTypesTable(types);
    if (types.empty())
        return;
    const CProjData& project = m_context->GetProject();
    const bool reciprocal = m_context->GetSources().useReciprocalFactors;
    m_totalPower->SetText(m_context->Text(296) + " " +
                          (project.IsTotalPowerKnown()
                               ? StringPrintf("%5.2f", project.GetTotalPower() * 0.001)
                               : std::string(" - ")) +
                          m_context->Text(297));
    m_factor->SetText(MaintenanceFactorText(m_context->Text(reciprocal ? 188 : 187),
                                            project.GetProjOpt().maintenanceFactor, reciprocal));
    // The type columns must be in place before the tables are filled, because the filling methods
    // write the power to column n + 1 and start at row 2.
    AddTypeColumns(*m_modeTable, types, 298);
    AddTypeColumns(*m_arrTable, types, 301);
    FillModeTable(types);
    FillArrTable(types);
    m_included =
        m_typesTable->IsIncluded() || m_modeTable->IsIncluded() || m_arrTable->IsIncluded();
}

// The text gets all the room down to the bottom limit to wrap in; the measured bottom tells the
// caller where to go on.
int CRepLumTypes::PlaceText(CDC* dc, CRepPage* page, CRepTextElement& text, int y) {
    text.SetRect(CRect(page->m_leftLimit, y, page->m_rightLimit, page->m_bottomLimit));
    text.SetHAlign(0);
    text.SetWordWrap(true);
    const CRect r = text.CalcRect(dc, true);
    return r.bottom;
}

CRepPage* CRepLumTypes::Layout(CDC* dc, CRepPage* page) {
    if (!IsIncluded())
        return page;
    page = CRepParagraph::Layout(dc, page);
    if (!m_firstPage)
        m_firstPage = page;
    // Each step moves m_curY before the next one reads it, so the order of these blocks is the
    // order on the page. A table may end on another page, which is why page is taken over from its
    // Layout.
    if (m_showMaintenanceFactor) {
        page->m_curY = PlaceText(dc, page, *m_factor, page->m_curY + 50) + 50;
        page->AddElement(m_factor.get(), false);
    }
    if (m_typesTable->IsIncluded())
        page = m_typesTable->Layout(dc, page);
    if (m_showTotalPower) {
        page->m_curY = PlaceText(dc, page, *m_totalPower, page->m_curY + 50);
        page->AddElement(m_totalPower.get(), false);
    }
    if (page->m_bottomLimit - page->m_curY <= 100)
        page = m_context->NewPage();
    for (CRepTable* table : {m_modeTable.get(), m_arrTable.get()}) {
        if (!table->IsIncluded())
            continue;
        // The 50 above the title can itself use up the room: with 140 left the check before the
        // loop passes, but only 90 remain below the gap, so the title moves to a new page and
        // starts there without the gap.
        int y = page->m_curY + 50;
        if (page->m_bottomLimit - y <= 100) {
            page = m_context->NewPage();
            y = page->m_curY;
        }
        // The title lives only for this pass of the loop and is added with true, unlike the member
        // texts above, which the paragraph goes on owning.
        CRepTextElement title(m_context, table->GetTitle());
        page->m_curY = PlaceText(dc, page, title, y);
        page->AddElement(&title, true);
        page = table->Layout(dc, page);
    }
    m_lastPage = page;
    return page;
}
