//-----------------------------------------------------------------------------
// The observers table of the summary chapter: the observers the report's
// results depend on, in project order, with their code and position.
//-----------------------------------------------------------------------------
#pragma once

#include "report/rep_table.h"

class CRepObsInfo : public CRepTable {
public:
    CRepObsInfo(const std::string& title, CRepChapter* chapter, CReport* report);
    // Fills the rows; included when an observer is listed.
    void Prepare() override;
};
