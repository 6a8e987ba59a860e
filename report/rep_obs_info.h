//-----------------------------------------------------------------------------
// The observers table of the summary chapter: the observers the report's
// results depend on, in project order, with their code and position.
//-----------------------------------------------------------------------------
#pragma once

#include "report/rep_table.h"

class CObserver;

// The observer columns with their two heading rows: code, name and the
// three coordinates under one joined heading. Data starts at row 2.
void AddObserverColumns(CRepTable& table, CRepContext* context);
// Row `row` of those columns for the observer.
void FillObserverRow(CRepTable& table, int row, const CObserver* observer, CRepContext* context);

class CRepObsInfo : public CRepTable {
public:
    CRepObsInfo(const std::string& title, CRepChapter* chapter, CRepContext* context);
    // Fills the rows; included when an observer is listed.
    void Prepare() override;
};
