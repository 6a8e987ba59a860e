/*
 * Fills a table with the observers that the reported results depend on. The constructor lays out
 * the columns through AddObserverColumns, and Prepare first collects observer pointers into a set,
 * then walks the project's observer list and writes a row through FillObserverRow for those found
 * in the set. The two free functions take the table as a parameter, so another table can use the
 * same columns and rows.
 */
#include "report/rep_obs_info.h"

#include <set>

#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "model/observer.h"
#include "model/rep_layout.h"
#include "project/mi_calculation.h"
#include "project/proj_data.h"
#include "project/ti_calculation.h"
#include "report/rep_context.h"
#include "road/pres_forms.h"

void AddObserverColumns(CRepTable& table, CRepContext* context) {
    table.AddColumn("", 150, 0);
    table.AddColumn("", 600, 0);
    for (int text : {139, 140, 141})
        table.AddColumn(context->Text(text), 250, 1);
    table.InsertRow(0);
    // The inserted row 0 pushes the column headings down to row 1. Code and name join both rows
    // into one heading, while the coordinates join columns 2 to 4 in row 0 only and keep their own
    // headings below.
    CRepTable::SetJoinedHeading(table.JoinCells(0, 0, 0, 1), context->Text(282), 0, false);
    CRepTable::SetJoinedHeading(table.JoinCells(1, 1, 0, 1), context->Text(283), 0, false);
    CRepTable::SetJoinedHeading(table.JoinCells(2, 4, 0, 0), context->Text(284), 2, true);
}

void FillObserverRow(CRepTable& table, int row, const CObserver* observer, CRepContext* context) {
    const CRepSources& sources = context->GetSources();
    table.GetCell(0, row)->SetText(sources.observerCode ? sources.observerCode(observer) : "");
    table.GetCell(1, row)->SetText(observer->GetName());
    const CVector3D& p = observer->GetPosition();
    table.GetCell(2, row)->Format("%5.2f", static_cast<double>(p.x));
    table.GetCell(3, row)->Format("%5.2f", static_cast<double>(p.y));
    table.GetCell(4, row)->Format("%5.2f", static_cast<double>(p.z));
}

CRepObsInfo::CRepObsInfo(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepTable(title, chapter, context) {
    AddObserverColumns(*this, context);
}

void CRepObsInfo::Prepare() {
    m_included = 0;
    const CProjData& project = m_context->GetProject();
    // The observers of valid, reported calculations that look from an
    // observer, and with obtrusive light shown those of its calculations.
    std::set<const CObserver*> reported;
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        const CCalc* calc = calcs.GetAt(i);
        const int kind = calc->GetDefinition().GetKind();
        // The test is a range over CalcKind, so it relies on the order of the enumerators between
        // these two.
        if (calc->GetResultsValid() && calc->GetReportForms().GetIncluded() &&
            kind >= static_cast<int>(CalcKind::IlluminanceToObserver) &&
            kind <= static_cast<int>(CalcKind::GlareRating))
            reported.insert(calc->GetDefinition().GetObserver());
    }
    if (project.GetRepLayout().GetShowObtrusiveLight()) {
        for (int16_t i = 0; i < project.GetMICalcs().GetCount(); ++i)
            reported.insert(project.GetMICalcs().GetAt(i)->GetObserver());
        for (int16_t i = 0; i < project.GetTICalcs().GetCount(); ++i)
            reported.insert(project.GetTICalcs().GetAt(i)->GetObserver());
    }
    const CListObs& observers = project.GetObservers();
    int row = 2;
    // Walking the project list gives project order, which the pointer-sorted set would not, and an
    // observer shared by several calculations still gets one row.
    for (int16_t i = 0; i < observers.GetCount(); ++i) {
        const CObserver* observer = observers.GetAt(i);
        if (!reported.count(observer))
            continue;
        FillObserverRow(*this, row++, observer, m_context);
        m_included = 1;
    }
}
